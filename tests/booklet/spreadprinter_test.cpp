// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/spreadprinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/recordingprinter.h"

namespace quillory::booklet {
namespace {

using ::testing::ElementsAreArray;

using support::RecordingPrinter;
using support::Str;

// The six steps of one row (PrtText's), as the recording printer writes them down.
std::vector<std::string> Row(const char* text, int x_twips, int y_twips, const char* font = "Mono",
                             const char* size = "10.5") {
  // The tests compare the whole call list in order, so these steps must stay in the order the
  // printer receives them. The default font and size match the PrintSettings the tests pass.
  return {Str("size ", size), Str("font ", font), "bold true",
          Str("x ", x_twips), Str("y ", y_twips), Str("print [", text, "]")};
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// Page 4 of four on the left, page 1 on the right: rows print in row order, left before right,
// empty rows not at all, the blank row under each header like any other; one document at the end.
TEST(PrintSpreadTest, PrintsEveryNonEmptyRowOnceThenEndsTheDocument) {
  Spread spread;
  spread.in_booklet = true;
  spread.left[0] = "Page  4";
  spread.left[1] = " ";
  spread.right[0] = "Page  1";
  spread.right[1] = " ";
  spread.right[2] = "text";
  spread.right[35] = "last row";

  RecordingPrinter printer;
  // The row callback writes into the printer's own list, which shows that it runs before anything
  // of its row is printed, and also for rows with nothing to print.
  const bool printed = PrintSpread(
      printer, spread, booklet::Encoding::kWindows1252, PrintSettings{"Mono", 10.5f},
      [&](int row) { printer.calls.push_back(Str("row ", row)); }, nullptr);
  EXPECT_TRUE(printed);

  std::vector<std::string> expected{"windows-1252", "row 0", "clip 8750"};
  // The left column starts at 250 twips and the right at 8750. Row r stands at 250 * (r + 1), so
  // row 2 is at 750 and row 35 at 9000.
  Append(expected, Row("Page  4", 250, 250));
  expected.push_back("clip -1");
  Append(expected, Row("Page  1", 8750, 250));
  Append(expected, {"row 1", "clip 8750"});
  Append(expected, Row(" ", 250, 500));
  expected.push_back("clip -1");
  Append(expected, Row(" ", 8750, 500));
  // The left cell of row 2 is empty, so its clip is not set either.
  Append(expected, {"row 2", "clip -1"});
  Append(expected, Row("text", 8750, 750));
  for (int row = 3; row <= 35; ++row) expected.push_back(Str("row ", row));
  expected.push_back("clip -1");
  Append(expected, Row("last row", 8750, 9000));
  // The clip is set back to -1 before the document ends, whatever the last column used.
  Append(expected, {"clip -1", "end"});
  EXPECT_THAT(printer.calls, ElementsAreArray(expected));
}

TEST(SheetSideNameTest, BookNameThenLeftPageThenRightPage) {
  // Either page of a side gives the same name, so pages 1 and 8 of eight agree.
  EXPECT_EQ(SheetSideName("book.txt", 1, 8), "book.txt, pages 8 and 1");
  EXPECT_EQ(SheetSideName("book.txt", 8, 8), "book.txt, pages 8 and 1");
  EXPECT_EQ(SheetSideName("my book.txt", 3, 4), "my book.txt, pages 2 and 3");
}

// Twips of the printable area on landscape paper with 10-point margins.
TEST(ClipsForTest, LeftPageEndsAtTheFoldOrTheRightPageRightPageAtThePrintableEdge) {
  struct Case {
    const char* paper;
    booklet::PaperGeometry geometry;
    float left, right;
  };
  // Each geometry gives the printable right edge, then the fold. The left clip is the smallest of
  // the edge, the fold and the right column's start at 8750: 8220 for A4, 8750 when the fold is at
  // 9000, 8000 when the edge comes first. The right clip is the edge itself, or -1 when the paper
  // is unknown.
  const Case cases[] = {
      {"unknown", {}, 8750, -1},
      {"A4", {16440, 8220}, 8220, 16440},
      {"Letter", {15440, 7720}, 7720, 15440},
      {"fold past the right page", {18000, 9000}, 8750, 18000},
      {"narrower than the left page", {8000, 8100}, 8000, 8000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paper);
    const ColumnClips clips = ClipsFor(c.geometry);
    EXPECT_EQ(clips.left, c.left);
    EXPECT_EQ(clips.right, c.right);
  }
}

// Courier New 8.25 points is 99 twips a character.
TEST(WrapWidthTest, CharactersThatFitTheNarrowerPage) {
  struct Case {
    const char* paper;
    booklet::PaperGeometry geometry;
    float character;
    std::int64_t width;
  };
  // The width is the smaller whole number of characters that fit from 250 to the left clip and
  // from 8750 to the right one. On A4 that is 7970 / 99 = 80 against 7690 / 99 = 77, so 77. With
  // no room the result is held at 1, while a character width of 0 gives 0, which the load takes as
  // no wrapping.
  const Case cases[] = {
      {"A4: the right page is narrower", {16440, 8220}, 99, 77},
      {"Letter", {15440, 7720}, 99, 67},
      {"unknown paper: up to the right page's column", {}, 99, 85},
      {"the last character ends at the fold", {18000, 8220}, 7970.0f / 80, 80},
      {"no room at all still wraps", {8000, 8100}, 99, 1},
      {"no character width", {16440, 8220}, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WrapWidth(GeometryOfSheet(c.geometry, {}), c.character), c.width) << c.paper;
  }
}

TEST(PrintSpreadTest, EachColumnIsClippedToItsHalfOfThePaper) {
  Spread spread;
  spread.in_booklet = true;
  spread.left[0] = "Page  4";
  spread.right[0] = "Page  1";
  RecordingPrinter printer;
  printer.paper = {16440, 8220};
  ASSERT_TRUE(PrintSpread(printer, spread, booklet::Encoding::kUtf8, PrintSettings{"Mono", 10.5f},
                          nullptr, nullptr));
  std::vector<std::string> expected{"utf-8", "clip 8220"};
  Append(expected, Row("Page  4", 250, 250));
  expected.push_back("clip 16440");
  Append(expected, Row("Page  1", 8750, 250));
  Append(expected, {"clip -1", "end"});
  EXPECT_THAT(printer.calls, ElementsAreArray(expected));
}

TEST(PrintSpreadTest, PrinterFailureComesBackWithTheReason) {
  Spread spread;
  spread.in_booklet = true;
  spread.right[0] = "Page  1";
  RecordingPrinter printer;
  printer.failure =
      support::FailureOf(booklet::PrintFailure::Kind::kJobNotTaken, "", "out of paper");
  PrintFailure failure;
  EXPECT_FALSE(PrintSpread(printer, spread, booklet::Encoding::kUtf8, PrintSettings{"Mono", 10.5f},
                           nullptr, &failure));
  EXPECT_EQ(failure.kind, PrintFailure::Kind::kJobNotTaken);
  EXPECT_EQ(failure.reason, "out of paper");
  // The document is still ended although the call reports failure.
  EXPECT_EQ(printer.calls.back(), "end");
}

}  // namespace
}  // namespace quillory::booklet
