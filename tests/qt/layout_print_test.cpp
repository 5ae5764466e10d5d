// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's layout for binding, read back from the printed PDF files: the space at the fold,
// the paper and the creep, where every glyph's box lands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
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

}  // namespace
}  // namespace quillory::qt
