// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's layout for binding, read back from the printed PDF files: the space at the fold,
// the paper and the creep, where every glyph's box lands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <cstdlib>
#include <string>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/sheetgeometry.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "qt/qtprinter.h"
#include "support/books.h"
#include "support/pdfpages.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

using pdf::PdfPages;
using pdf::PdfWord;

const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kTolerance = 0.3;  // points

// A book of eight pages whose every row is wider than a page, so that each row runs as far as
// its page lets it: the even pages' rows are L…, the odd pages' R…; page 7 holds 30 rows and page
// 8 none.
booklet::Book WideBook() {
  std::string text;
  for (int page = 1; page <= 7; ++page) {
    for (int row = 0; row < (page < 7 ? 34 : 30); ++row)
      text += std::string(120, page % 2 ? 'R' : 'L') + "\r\n";
  }
  booklet::Book book = support::BookOf(text);
  EXPECT_EQ(booklet::PageTotal(book), 8);
  return book;
}

class LayoutPrintTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kSpoolerUnreachable); }

  QString PdfPath(const char* name) const {
    return QFile::decodeName((dir_.path() / name).c_str());
  }

  support::TempFolder dir_;
  QtPrinter printer_;
};

// No glyph of either page comes closer to the fold than the space kept free there: a left row is
// cut before it, whole characters only, and the right page begins after it, or where it always
// began when that is further.
TEST_F(LayoutPrintTest, NoGlyphInsideTheSpaceAtTheFold) {
  const booklet::Book book = WideBook();
  const booklet::Spread spread = booklet::PagesShow(book, 3);  // pages 6 and 3
  for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
    for (const double gutter : {5.0, 12.5, 30.0}) {
      SCOPED_TRACE(QPageSize::name(paper).toStdString() + " " + std::to_string(gutter));
      const QString path = PdfPath("gutter.pdf");
      printer_.SetPdfOutput(path, QPageSize(paper));
      booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                      booklet::kDefaultPrintFontSize};
      settings.layout.gutter_mm = gutter;
      ASSERT_TRUE(
          booklet::PrintSpread(printer_, spread, book.rows.encoding(), settings, nullptr, nullptr));
      const PdfPages pages = pdf::ReadPdf(path).value_or(PdfPages{});
      const double fold = pages.first_page_size.width() / 2;
      const double space = gutter * kPointsPerMm;
      const double today_right = printer_.PageLayout().paintRect(QPageLayout::Point).left() +
                                 booklet::kGridTwips * booklet::kRightColumn / 20.0;
      int rows = 0;
      for (const PdfWord& word : pages.first_page) {
        if (word.text.size() < 20) continue;
        ++rows;
        const double character = word.box.width() / word.text.size();
        if (word.text.startsWith('L')) {
          EXPECT_LE(word.box.right(), fold - space + kTolerance);
          EXPECT_GT(word.box.right() + character, fold - space - kTolerance);  // cut no earlier
        } else {
          EXPECT_NEAR(word.box.left(), std::max(fold + space, today_right), kTolerance);
        }
      }
      EXPECT_EQ(rows, 2 * 34);
    }
  }
}

// On A5 the sheet is A5, long side across, and every row of every page stands on the printable
// area, each page on its own half: the grid and the font are scaled down until the rows fit.
TEST_F(LayoutPrintTest, OnA5EveryRowIsOnThePageAndEachPageOnItsHalf) {
  const booklet::Book book = WideBook();
  const QString path = PdfPath("a5.pdf");
  printer_.SetPdfOutput(path, QPageSize(QPageSize::A4));
  booklet::PrintSettings settings{booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize};
  settings.layout.paper = {"A5", 148, 210};
  ASSERT_EQ(booklet::PrintBooklet(printer_, book, {}, settings, nullptr, nullptr),
            booklet::BookletStatus::kPrinted);
  const auto pages = pdf::WordsAndBoxesOfEveryPage(path);
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 4u);
  const QSizeF size = pdf::ReadPdf(path)->first_page_size;
  EXPECT_NEAR(size.width(), 210 * kPointsPerMm, 1);
  EXPECT_NEAR(size.height(), 148 * kPointsPerMm, 1);
  const double fold = size.width() / 2;
  const double margin = 10;  // points, as every PDF file of the program has
  int rows = 0;
  for (const std::vector<PdfWord>& page : *pages) {
    for (const PdfWord& word : page) {
      SCOPED_TRACE(word.text.toStdString());
      EXPECT_GE(word.box.top(), margin);
      EXPECT_LE(word.box.bottom(), size.height() - margin + kTolerance);
      if (word.box.left() < fold) {
        EXPECT_LE(word.box.right(), fold + kTolerance);
      } else {
        EXPECT_LE(word.box.right(), size.width() - margin + kTolerance);
      }
      if (word.text.size() >= 20) ++rows;
    }
  }
  // Pages 1 to 6 hold 34 rows each, page 7 holds 30.
  EXPECT_EQ(rows, 6 * 34 + 30);
  // All of them are cut across, and told.
  const booklet::CutRows cut =
      booklet::CountCutRows(printer_, book.rows, booklet::JobSidePages(8, {}), settings);
  EXPECT_EQ(cut.count, 6 * 34 + 30);
}

// Print to File takes the paper chosen in the print dialog, and the sheet is laid out on it.
TEST_F(LayoutPrintTest, PrintToFileLaysTheSheetOutOnTheDialogsPaper) {
  const QString path = PdfPath("dialog.pdf");
  ASSERT_NE(printer_.BeginSetup(
                [&](QPrinter& dialog) {
                  dialog.setOutputFileName(path);
                  dialog.setPageSize(QPageSize(QPageSize::A5));
                },
                nullptr),
            nullptr);
  printer_.EndSetup(true);
  ASSERT_TRUE(printer_.PrintsToPdf());
  const booklet::Book book = WideBook();
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  ASSERT_TRUE(booklet::PrintSpread(printer_, booklet::PagesShow(book, 3), book.rows.encoding(),
                                   settings, nullptr, nullptr));
  const PdfPages pages = pdf::ReadPdf(path).value_or(PdfPages{});
  const QSizeF size = pages.first_page_size;
  EXPECT_NEAR(size.width(), 210 * kPointsPerMm, 1);
  EXPECT_NEAR(size.height(), 148 * kPointsPerMm, 1);
  const QRectF printable = printer_.PageLayout().paintRect(QPageLayout::Point);
  int rows = 0;
  for (const PdfWord& word : pages.first_page) {
    EXPECT_LE(word.box.bottom(), printable.bottom() + kTolerance);
    if (word.text.size() >= 20) ++rows;
  }
  EXPECT_EQ(rows, 2 * 34);
}

// Each sheet's text moves toward the fold by (k - 1) × the paper's thickness, sheet k counted from
// the outside of its section: read back from the first glyph of each page of every side.
TEST_F(LayoutPrintTest, CreepMovesEachSheetOfEachSectionTowardTheFold) {
  // Sixteen pages of short rows: four sheets in one booklet, or two sections of two.
  std::string text;
  for (int row = 0; row < 34 * 14 + 10; ++row) text += "a short row\r\n";
  const booklet::Book book = support::BookOf(text);
  ASSERT_EQ(booklet::PageTotal(book), 16);
  constexpr double kCreepMm = 0.5;
  for (const std::int64_t sections : {0, 2}) {
    SCOPED_TRACE(sections ? "two sections" : "one booklet");
    const QString path = PdfPath("creep.pdf");
    printer_.SetPdfOutput(path, QPageSize(QPageSize::A4));
    booklet::PrintSettings settings{booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize};
    settings.layout.creep_mm = kCreepMm;
    booklet::BookletJob job;
    job.sheets_per_section = sections;
    ASSERT_EQ(booklet::PrintBooklet(printer_, book, job, settings, nullptr, nullptr),
              booklet::BookletStatus::kPrinted);
    const auto pages = pdf::WordsAndBoxesOfEveryPage(path);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 8u);
    const QPointF origin = printer_.PageLayout().paintRect(QPageLayout::Point).topLeft();
    const double fold = pdf::ReadPdf(path)->first_page_size.width() / 2;
    for (std::size_t side = 0; side < pages->size(); ++side) {
      // Sides 1 and 2 are the outermost sheet's front and back, 3 and 4 the next one's, …
      const std::size_t sheet = (sections ? side % 4 : side) / 2 + 1;
      SCOPED_TRACE("side " + std::to_string(side + 1) + ", sheet " + std::to_string(sheet));
      const double shift = static_cast<double>(sheet - 1) * kCreepMm * kPointsPerMm;
      double left = 1e9;
      double right = 1e9;
      for (const PdfWord& word : (*pages)[side]) {
        double& column = word.box.left() < fold ? left : right;
        column = std::min(column, word.box.left());
      }
      EXPECT_NEAR(left, origin.x() + booklet::kGridTwips * booklet::kLeftColumn / 20.0 + shift,
                  kTolerance);
      EXPECT_NEAR(right, origin.x() + booklet::kGridTwips * booklet::kRightColumn / 20.0 - shift,
                  kTolerance);
    }
  }
  // Print This Page moves a sheet side as the booklet does: pages 12 and 5 are on sheet 3.
  const QString path = PdfPath("side.pdf");
  printer_.SetPdfOutput(path, QPageSize(QPageSize::A4));
  booklet::PrintSettings settings{booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize};
  settings.layout.creep_mm = kCreepMm;
  ASSERT_TRUE(booklet::PrintSpread(printer_, booklet::PagesShow(book, 5), book.rows.encoding(),
                                   settings, nullptr, nullptr));
  const PdfPages side = pdf::ReadPdf(path).value_or(PdfPages{});
  ASSERT_FALSE(side.first_page.empty());
  EXPECT_NEAR(side.first_page.front().box.left(),
              printer_.PageLayout().paintRect(QPageLayout::Point).left() +
                  booklet::kGridTwips * booklet::kLeftColumn / 20.0 + 2 * kCreepMm * kPointsPerMm,
              kTolerance);
}

}  // namespace
}  // namespace quillory::qt
