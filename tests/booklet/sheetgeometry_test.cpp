// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/sheetgeometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "booklet/bookletprinter.h"
#include "booklet/marks.h"
#include "booklet/spreadprinter.h"
#include "support/books.h"
#include "support/recordingprinter.h"

namespace quillory::booklet {
namespace {

constexpr float kCharacter = 99;  // twips: Courier New at 8.25 points
constexpr float kMm = static_cast<float>(kTwipsPerMm);

// Paper as the program's PDF files have it: landscape, margins of 10 points (200 twips).
PaperGeometry PdfPaper(double width_mm, double height_mm) {
  const auto across = static_cast<float>(std::max(width_mm, height_mm) * kTwipsPerMm);
  const auto down = static_cast<float>(std::min(width_mm, height_mm) * kTwipsPerMm);
  return {across - 400, across / 2 - 200, down - 400, across, down};
}

struct GeometryCase {
  const char* name;
  PaperGeometry paper;
  double gutter_mm;
  float scale;        // of the grid and the font
  int rows_that_fit;  // negative: all
  // Where each page's rows begin and are cut off, in twips (negative: not cut).
  float left_column, left_clip, right_column, right_clip;
  std::int64_t wrap_width;  // in characters of Courier New at 8.25 points
  // A left and a right row of this many characters are cut, and one shorter is not (0: none is).
  int left_cut_from, right_cut_from;
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

class SheetGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(SheetGeometryTest, ColumnsClipsWrapAndCutRows) {
  const GeometryCase& c = GetParam();
  SheetLayout layout;
  layout.gutter_mm = c.gutter_mm;
  const SheetGeometry geometry = GeometryOfSheet(c.paper, layout);
  EXPECT_NEAR(geometry.scale, c.scale, 1e-4);
  EXPECT_NEAR(geometry.pitch, kGridTwips * c.scale, 0.05);
  EXPECT_EQ(geometry.rows_that_fit, c.rows_that_fit);
  EXPECT_NEAR(geometry.left.column, c.left_column, 0.5);
  EXPECT_NEAR(geometry.left.clip, c.left_clip, 0.5);
  EXPECT_NEAR(geometry.right.column, c.right_column, 0.5);
  EXPECT_NEAR(geometry.right.clip, c.right_clip, 0.5);
  // The print font is scaled with the grid.
  const float character = kCharacter * c.scale;
  EXPECT_EQ(WrapWidth(geometry, character), c.wrap_width);

  // The count measures each row where it prints, as a fixed-pitch font would.
  support::RecordingPrinter printer;
  printer.paper = c.paper;
  printer.fits = [&](std::string_view text, float x, float clip) {
    return x + static_cast<float>(text.size()) * character <= clip + 0.01f;
  };
  PrintSettings settings{"Mono", 8.25f, layout};
  const auto cut = [&](std::int64_t page, int characters) {
    Spread spread;
    (IsLeftPage(page) ? spread.left : spread.right)[2] = std::string(characters, 'x');
    return CountCutRows(printer, spread, {4, 1}, Encoding::kUtf8, settings).count;
  };
  EXPECT_EQ(cut(4, c.left_cut_from - 1), 0);
  EXPECT_EQ(cut(4, c.left_cut_from), 1);
  // Printed where the geometry says, in the font scaled with the grid.
  Spread spread;
  spread.in_booklet = true;
  spread.left[3] = "left";
  spread.right[3] = "right";
  ASSERT_TRUE(PrintSpread(printer, spread, Encoding::kUtf8, settings, nullptr, nullptr));
  ASSERT_EQ(printer.printed.size(), 2u);
  EXPECT_NEAR(printer.printed[0].x, c.left_column, 0.5);
  EXPECT_NEAR(printer.printed[1].x, c.right_column, 0.5);
  EXPECT_NEAR(printer.printed[1].y, 4 * kGridTwips * c.scale, 0.5);
  EXPECT_NEAR(printer.printed[1].size, 8.25f * c.scale, 1e-3);
  if (c.right_cut_from > 0) {
    EXPECT_EQ(cut(1, c.right_cut_from - 1), 0);
    EXPECT_EQ(cut(1, c.right_cut_from), 1);
  } else {
    EXPECT_EQ(cut(1, 1000), 0);
  }
}

// A4's fold is 8218.9 twips from the printable edge, Letter's 7720.
INSTANTIATE_TEST_SUITE_P(
    Layouts, SheetGeometryTest,
    ::testing::Values(
        // Today's grid: the left page to the fold, the right page from step 35.
        GeometryCase{"A4", PdfPaper(210, 297), 0, 1, 45, 250, 8218.9f, 8750, 16437.8f, 77, 81, 78},
        GeometryCase{"Letter", PdfPaper(215.9, 279.4), 0, 1, 46, 250, 7720, 8750, 15440, 67, 76,
                     68},
        // A space narrower than the right page's place today cuts the left page only.
        GeometryCase{"A4 5 mm", PdfPaper(210, 297), 5, 1, 45, 250, 8218.9f - 5 * kMm, 8750,
                     16437.8f, 77, 78, 78},
        // A wider one moves the right page too.
        GeometryCase{"A4 20 mm", PdfPaper(210, 297), 20, 1, 45, 250, 8218.9f - 20 * kMm,
                     8218.9f + 20 * kMm, 16437.8f, 69, 70, 72},
        // Letter's right page stands 18 mm past the fold today.
        GeometryCase{"Letter 10 mm", PdfPaper(215.9, 279.4), 10, 1, 46, 250, 7720 - 10 * kMm, 8750,
                     15440, 67, 70, 68},
        GeometryCase{"Letter 25 mm", PdfPaper(215.9, 279.4), 25, 1, 46, 250, 7720 - 25 * kMm,
                     7720 + 25 * kMm, 15440, 61, 62, 64},
        // Other paper: the right page at the fold plus A4's 531 twips, each page on its half; too
        // short for 36 rows and the step above them, the grid shrinks until they fit.
        GeometryCase{"A5", PdfPaper(148, 210), 0, 0.86384f, 36, 216.0f, 5752.8f, 6211.5f, 11505.5f,
                     61, 65, 62},
        GeometryCase{"A5 10 mm", PdfPaper(148, 210), 10, 0.86384f, 36, 216.0f, 5185.8f, 6319.7f,
                     11505.5f, 58, 59, 61},
        GeometryCase{"A3", PdfPaper(297, 420), 0, 1, 64, 250, 11705.5f, 12236.6f, 23411, 112, 116,
                     113},
        GeometryCase{"Legal", PdfPaper(215.9, 355.6), 0, 1, 46, 250, 9880, 10411.1f, 19760, 94, 98,
                     95},
        GeometryCase{"100 x 150 mm", PdfPaper(100, 150), 0, 0.56965f, 36, 142.4f, 4052, 4354.5f,
                     8103.9f, 66, 70, 67},
        // Paper that tells nothing: no space can be kept, the left page ends at the right one.
        GeometryCase{"unknown", PaperGeometry{}, 10, 1, -1, 250, 8750, 8750, -1, 85, 86, 0}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// A printer's A4 keeps today's grid whatever its margins; rows below its printable area are
// counted as cut and not printed, however short.
TEST(SheetGeometryTest, RowsBelowThePrintableAreaAreCountedAndNotPrinted) {
  PaperGeometry paper = PdfPaper(210, 297);
  paper.printable_height = 250 * 30 + 10;  // rows 0 to 28 fit below the free step
  const SheetGeometry geometry = GeometryOfSheet(paper, {});
  EXPECT_EQ(geometry.scale, 1);
  EXPECT_EQ(geometry.rows_that_fit, 29);

  Spread spread;
  spread.in_booklet = true;
  spread.left[28] = "on the paper";
  spread.left[29] = "below it";
  spread.right[35] = "below too";
  support::RecordingPrinter printer;
  printer.paper = paper;
  const CutRows cut =
      CountCutRows(printer, spread, {4, 1}, Encoding::kUtf8, PrintSettings{"Mono", 8.25f});
  EXPECT_EQ(cut.count, 2);
  EXPECT_EQ(cut.first_page, 1);
  ASSERT_TRUE(PrintSpread(printer, spread, Encoding::kUtf8, PrintSettings{"Mono", 8.25f}, nullptr,
                          nullptr));
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0].text, "on the paper");
}

// On paper whose grid is scaled to its height, the marks' number keeps a strip under the rows:
// the sheet's number prints below the last row and above the edge, and the bottom fold mark too.
TEST(SheetGeometryTest, MarksKeepAStripUnderTheRowsOnScaledPaper) {
  const PaperGeometry paper = PdfPaper(148, 210);
  SheetLayout layout;
  layout.marks = true;
  const SheetGeometry geometry = GeometryOfSheet(paper, layout);
  EXPECT_LT(geometry.scale, GeometryOfSheet(paper, {}).scale);
  EXPECT_GE(geometry.rows_that_fit, 36);
  const float bottom = geometry.RowY(36);
  EXPECT_LE(bottom + kSheetNumberStripTwips, paper.printable_height + 1);
  support::RecordingPrinter printer;
  PlaceFrontMarks(printer, paper, {geometry.left.column, geometry.RowY(0), bottom}, {1, 2, 0, 0});
  EXPECT_THAT(printer.calls, ::testing::Contains(::testing::HasSubstr("sheet 1 of 2")));
  EXPECT_EQ(std::count_if(printer.calls.begin(), printer.calls.end(),
                          [](const std::string& call) { return call.starts_with("line"); }),
            2);
}

// A page of more rows than the default is laid out for its own count: on paper the grid is scaled
// to, every one of its rows prints and none is counted as cut.
TEST(SheetGeometryTest, PagesOfMoreRowsAreScaledForTheirCount) {
  Format format;
  format.rows_per_page = 40;
  Spread spread(format);
  spread.in_booklet = true;
  for (auto& row : spread.left) row = "x";
  support::RecordingPrinter printer;
  printer.paper = PdfPaper(148, 210);
  const PrintSettings settings{"Mono", 8.25f};
  EXPECT_EQ(CountCutRows(printer, spread, {4, 1}, Encoding::kUtf8, settings).count, 0);
  ASSERT_TRUE(PrintSpread(printer, spread, Encoding::kUtf8, settings, nullptr, nullptr));
  EXPECT_EQ(printer.printed.size(), 40u);
}

struct CreepCase {
  const char* name;
  PaperGeometry paper;
  double gutter_mm, creep_mm;
  std::int64_t sheet;                          // from the outside
  float left_column, right_column, held_back;  // twips
};

void PrintTo(const CreepCase& c, std::ostream* os) { *os << c.name; }

class CreepTest : public ::testing::TestWithParam<CreepCase> {};

// Sheet k's pages move toward the fold by (k - 1) times the thickness, as far as rows of the wrap
// width keep out of the space at the fold: on A4 without a space the left page has 281 twips for
// it (5 mm), the right one 531 (9.4 mm). The clips stay where they are.
TEST_P(CreepTest, MovesTowardTheFoldAndStopsAtTheSpace) {
  const CreepCase& c = GetParam();
  SheetLayout layout;
  layout.gutter_mm = c.gutter_mm;
  layout.creep_mm = c.creep_mm;
  const SheetGeometry outermost = GeometryOfSheet(c.paper, layout, 1);
  const SheetGeometry geometry = GeometryOfSheet(c.paper, layout, c.sheet);
  EXPECT_NEAR(geometry.left.column, c.left_column, 0.5);
  EXPECT_NEAR(geometry.right.column, c.right_column, 0.5);
  EXPECT_NEAR(geometry.creep_held_back, c.held_back, 0.5);
  EXPECT_EQ(geometry.left.clip, outermost.left.clip);
  EXPECT_EQ(geometry.right.clip, outermost.right.clip);
  // A row of the wrap width, which the outermost sheet gives, still fits each page.
  const float character = kCharacter * geometry.scale;
  const auto wrapped = static_cast<float>(WrapWidth(outermost, character)) * character;
  EXPECT_LE(geometry.left.column + wrapped, geometry.left.clip + 0.01f);
  EXPECT_LE(geometry.right.column + wrapped, geometry.right.clip + 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CreepTest,
    ::testing::Values(
        CreepCase{"A4 outermost", PdfPaper(210, 297), 0, 0.5, 1, 250, 8750, 0},
        CreepCase{"A4 sheet 5", PdfPaper(210, 297), 0, 0.5, 5, 250 + 4 * 0.5f * kMm,
                  8750 - 4 * 0.5f * kMm, 0},
        // The left page has no more room: it stops, and the held back is told.
        CreepCase{"A4 sheet 11", PdfPaper(210, 297), 0, 0.5, 11, 531.1f, 8750 - 10 * 0.5f * kMm,
                  2.36f},
        // Both stop: the right page at the fold itself.
        CreepCase{"A4 sheet 20 of 1 mm", PdfPaper(210, 297), 0, 1, 20, 531.1f, 8218.9f, 796.1f},
        // A space at the fold as wide as the left page's room leaves it none.
        CreepCase{"A4 5 mm", PdfPaper(210, 297), 5, 0.2, 3, 250, 8750 - 2 * 0.2f * kMm, 22.7f},
        CreepCase{"A5 sheet 4", PdfPaper(148, 210), 0, 0.3, 4, 216.0f + 3 * 0.3f * kMm,
                  6211.5f - 3 * 0.3f * kMm, 0}),
    [](const ::testing::TestParamInfo<CreepCase>& info) {
      std::string name = info.param.name;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// The sheet of a pair of pages counts from the outside of its section, in one booklet and in
// sections, the last of which may be shorter.
TEST(SheetFromOutsideTest, CountsFromTheOutsideOfEachSection) {
  struct Pair {
    std::int64_t sheets, left, right, sheet;
  };
  for (const Pair& p :
       {Pair{0, 8, 1, 1}, Pair{0, 2, 7, 1}, Pair{0, 6, 3, 2}, Pair{0, 4, 5, 2}, Pair{1, 4, 1, 1},
        Pair{1, 2, 3, 1}, Pair{1, 8, 5, 1}, Pair{1, 6, 7, 1}, Pair{2, 16, 9, 1}, Pair{2, 14, 11, 2},
        Pair{2, 12, 13, 2}, Pair{3, 20, 13, 1}, Pair{3, 16, 17, 2}, Pair{20, 6, 11, 3}}) {
    SCOPED_TRACE(std::to_string(p.sheets) + ": " + std::to_string(p.left) + ", " +
                 std::to_string(p.right));
    EXPECT_EQ(SheetFromOutside(p.sheets, p.left, p.right), p.sheet);
  }
}

// The count measures each side's rows where the creep puts them, on the sheet of its section,
// and tells the creep held back on the innermost sheet it measures, rounded up to a tenth of a
// millimetre.
TEST(CreepTest, TheCountMeasuresOnEachSheetAndTellsWhatWasHeldBack) {
  // Eight pages; page 6, a left page, holds a row of 80 characters: A4's left page holds 80.
  const Book book = support::BookOf("1\r\n#NP\r\n2\r\n#NP\r\n3\r\n#NP\r\n4\r\n#NP\r\n5\r\n#NP\r\n" +
                                    std::string(80, 'x') + "\r\n");
  ASSERT_EQ(PageTotal(book), 8);
  support::RecordingPrinter printer;
  printer.paper = PdfPaper(210, 297);
  printer.fits = [](std::string_view text, float x, float clip) {
    return x + static_cast<float>(text.size()) * kCharacter <= clip + 0.01f;
  };
  PrintSettings settings{"Mono", 8.25f};
  EXPECT_EQ(CountCutRows(printer, book.rows, {{6, 3}}, settings).count, 0);
  settings.layout.creep_mm = 1;
  // On sheet 2 of one booklet the row moves 1 mm toward the fold and no longer fits; on sheet 1
  // of the second section of one sheet it stays.
  CutRows cut = CountCutRows(printer, book.rows, {{8, 1}, {6, 3}}, settings);
  EXPECT_EQ(cut.count, 1);
  EXPECT_EQ(cut.first_page, 6);
  EXPECT_EQ(cut.creep_held_back_mm, 0);
  EXPECT_EQ(CountCutRows(printer, book.rows, {{8, 5}, {6, 7}}, settings, 1).count, 0);
  // A space of 5 mm leaves the left page no room to move: sheet 2's 1 mm is held back.
  settings.layout.gutter_mm = 5;
  cut = CountCutRows(printer, book.rows, {{8, 1}, {2, 7}, {6, 3}, {4, 5}}, settings);
  EXPECT_EQ(cut.creep_held_back_mm, 1.0);
  EXPECT_EQ(cut.gutter_mm, 5);
  EXPECT_EQ(CountCutRows(printer, book.rows, {{8, 5}, {6, 7}}, settings, 1).creep_held_back_mm, 0);
}

}  // namespace
}  // namespace quillory::booklet
