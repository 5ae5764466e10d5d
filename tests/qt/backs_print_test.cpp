// SPDX-License-Identifier: GPL-3.0-or-later
// The backs of a booklet's sheets on paper, read back from the PDF by where their ink lies: turned
// half a turn about the sheet's centre for a printer that turns the sheet on its long edge, moved
// by the backs' shift as the printed back is seen, and the fronts as they always are; and the
// marks of the fronts, only when asked for.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/spreadprinter.h"
#include "qt/pagepainter.h"
#include "support/books.h"
#include "support/pdfpages.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

// Where the ink lies is read from pages rendered at 144 dots per inch: within a dot or two.
constexpr double kInkTolerancePoints = 1.0;

// A4 across, with margins that differ on every side: the sheet's centre is not the printable
// area's.
QPageLayout UnevenA4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(50, 20, 14, 36),
                     QPageLayout::Point);
}

// Eight pages, the text of five, with rows long enough to reach across each page.
booklet::Book EightPages() {
  std::string text;
  for (const char* page : {"first", "second", "third", "fourth", "fifth"}) {
    if (!text.empty()) text += "#NP\r\n";
    text += std::string(page) + " page, a row of the text that runs on and on\r\n";
    text += "and the row after it\r\n";
  }
  return support::BookOf(text);
}

class BacksPrintTest : public ::testing::Test {
 protected:
  // The ink box of each page of `job` printed with `layout` on uneven A4.
  std::vector<QRectF> Print(const booklet::SheetLayout& layout,
                            const booklet::BookletJob& job = {}) {
    std::optional<std::vector<QRectF>> boxes = pdf::InkBoxes(PrintPdf(layout, job));
    EXPECT_TRUE(boxes);
    return boxes.value_or(std::vector<QRectF>{});
  }

  // The PDF file of `job` printed with `layout` on uneven A4.
  QString PrintPdf(const booklet::SheetLayout& layout, const booklet::BookletJob& job = {}) {
    const QString path = QFile::decodeName((dir_.path() / "booklet.pdf").c_str());
    {
      QPdfWriter writer(path);
      writer.setPageLayout(UnevenA4());
      PagePainter painter(writer);
      const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                            booklet::kDefaultPrintFontSize, layout};
      EXPECT_EQ(booklet::PrintBooklet(painter, book_, job, settings, nullptr, nullptr),
                booklet::BookletStatus::kPrinted);
    }
    return path;
  }

  support::TempFolder dir_;
  const booklet::Book book_ = EightPages();
};

MATCHER_P(NearBox, expected, "") {
  return std::abs(arg.left() - expected.left()) <= kInkTolerancePoints &&
         std::abs(arg.top() - expected.top()) <= kInkTolerancePoints &&
         std::abs(arg.right() - expected.right()) <= kInkTolerancePoints &&
         std::abs(arg.bottom() - expected.bottom()) <= kInkTolerancePoints;
}

// The box a half turn about the sheet's centre makes of `box`.
QRectF Turned(const QRectF& box) {
  const QSizeF sheet = UnevenA4().fullRect(QPageLayout::Point).size();
  return QRectF(sheet.width() - box.right(), sheet.height() - box.bottom(), box.width(),
                box.height());
}

// Turned backs: every back's ink is where a half turn about the sheet's centre puts it, in the
// order of all sides and in the backs' own pass; the fronts' ink stays where it was.
TEST_F(BacksPrintTest, TurnedBacksLieWhereAHalfTurnAboutTheSheetsCentrePutsThem) {
  booklet::SheetLayout turned;
  turned.turn_backs = true;
  const std::vector<QRectF> plain = Print({});
  const std::vector<QRectF> all = Print(turned);
  ASSERT_EQ(plain.size(), 4U);
  ASSERT_EQ(all.size(), 4U);
  for (std::size_t i = 0; i < all.size(); ++i) {
    ASSERT_FALSE(plain[i].isEmpty());
    // The pages lie off the sheet's centre, so a turn shows.
    EXPECT_THAT(plain[i], ::testing::Not(NearBox(Turned(plain[i]))));
    EXPECT_THAT(all[i], NearBox(i % 2 == 0 ? plain[i] : Turned(plain[i]))) << "side " << i + 1;
  }
  const std::vector<QRectF> backs = Print(turned, {booklet::BookletSides::kBacks});
  ASSERT_EQ(backs.size(), 2U);
  EXPECT_THAT(backs, ::testing::ElementsAre(NearBox(all[1]), NearBox(all[3])));
  EXPECT_THAT(Print(turned, {booklet::BookletSides::kFronts}),
              ::testing::ElementsAre(NearBox(plain[0]), NearBox(plain[2])));
}

// Shifted backs: every back's ink moves by X to the right and Y down as the printed page is seen,
// turned or not; the fronts stay.
TEST_F(BacksPrintTest, ShiftedBacksMoveRightAndDownAsThePrintedBackIsSeen) {
  const std::vector<QRectF> plain = Print({});
  ASSERT_EQ(plain.size(), 4U);
  constexpr double kPointsPerMm = 72 / 25.4;
  for (const bool turn : {false, true}) {
    booklet::SheetLayout shifted;
    shifted.turn_backs = turn;
    shifted.back_shift_x_mm = 7.5;
    shifted.back_shift_y_mm = -4;
    const std::vector<QRectF> printed = Print(shifted);
    ASSERT_EQ(printed.size(), 4U);
    for (std::size_t i = 0; i < printed.size(); ++i) {
      const QRectF back = turn ? Turned(plain[i]) : plain[i];
      EXPECT_THAT(
          printed[i],
          NearBox(i % 2 == 0 ? plain[i] : back.translated(7.5 * kPointsPerMm, -4 * kPointsPerMm)))
          << "side " << i + 1 << (turn ? ", turned" : "");
    }
  }
}

// The words of each page, joined by blanks.
std::vector<std::string> PageTexts(const QString& path) {
  std::vector<std::string> texts;
  const auto pages = pdf::WordsOfEveryPage(path);
  EXPECT_TRUE(pages);
  if (!pages) return texts;
  for (const std::vector<std::string>& words : *pages) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    texts.push_back(text);
  }
  return texts;
}

// Marks only when asked: each front names its sheet (and in sections its section) under its
// rows, with the fold marks reaching the top and bottom edges of the printable area; the backs,
// and every page without marks, carry nothing of it.
TEST_F(BacksPrintTest, MarksNameEachFrontsSheetUnderItsRowsOnlyWhenAsked) {
  using ::testing::HasSubstr;
  using ::testing::Not;
  booklet::SheetLayout marked;
  marked.marks = true;
  for (const std::string& text : PageTexts(PrintPdf({})))
    EXPECT_THAT(text, Not(HasSubstr("sheet")));
  const std::vector<std::string> texts = PageTexts(PrintPdf(marked));
  ASSERT_EQ(texts.size(), 4U);
  EXPECT_THAT(texts[0], HasSubstr("sheet 1 of 2"));
  EXPECT_THAT(texts[2], HasSubstr("sheet 2 of 2"));
  EXPECT_THAT(texts[1], Not(HasSubstr("sheet")));
  EXPECT_THAT(texts[3], Not(HasSubstr("sheet")));
  booklet::BookletJob sections;
  sections.sheets_per_section = 1;
  const std::vector<std::string> in_sections = PageTexts(PrintPdf(marked, sections));
  ASSERT_EQ(in_sections.size(), 4U);
  EXPECT_THAT(in_sections[2], HasSubstr("sheet 2 of 2 · section 2 of 2"));

  // Under every row: the number's words lie below all the others.
  const std::optional<pdf::PdfPages> front = pdf::ReadPdf(PrintPdf(marked));
  ASSERT_TRUE(front);
  const QRectF printable = UnevenA4().paintRect(QPageLayout::Point);
  const auto sheet_word =
      std::find_if(front->first_page.begin(), front->first_page.end(),
                   [](const pdf::PdfWord& word) { return word.text == "sheet"; });
  ASSERT_NE(sheet_word, front->first_page.end());
  const double number_top = sheet_word->box.top();
  double rows_bottom = 0;
  for (const pdf::PdfWord& word : front->first_page) {
    // The number's words stand on its line.
    if (std::abs(word.box.top() - number_top) > 1) {
      rows_bottom = std::max(rows_bottom, word.box.bottom());
    }
  }
  EXPECT_GT(number_top, rows_bottom);
  EXPECT_LT(number_top, printable.bottom());
  // The fold marks reach the printable area's top and bottom edges.
  const std::vector<QRectF> plain = Print({});
  const std::vector<QRectF> ink = Print(marked);
  ASSERT_EQ(ink.size(), 4U);
  EXPECT_NEAR(ink[0].top(), printable.top(), kInkTolerancePoints);
  EXPECT_NEAR(ink[0].bottom(), printable.bottom(), kInkTolerancePoints);
  EXPECT_GT(plain[0].top(), printable.top() + 5);
  EXPECT_THAT(ink[1], NearBox(plain[1]));
}

}  // namespace
}  // namespace quillory::qt
