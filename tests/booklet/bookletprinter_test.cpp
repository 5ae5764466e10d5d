// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/bookletprinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "booklet/book.h"
#include "booklet/sections.h"
#include "booklet/spread.h"
#include "booklet/wholesheets.h"
#include "support/books.h"
#include "support/recordingprinter.h"

namespace quillory::booklet {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using support::RecordingPrinter;

// The left and right page number of each printed page, from the two headers at its top.
std::vector<std::pair<int, int>> Headers(const RecordingPrinter& printer) {
  std::vector<std::pair<int, int>> headers;
  for (const support::Printed& row : printer.printed) {
    if (!row.text.starts_with("Page ") || row.y != kGridTwips * kVertOffset) continue;
    if (headers.size() <= static_cast<std::size_t>(row.page)) headers.resize(row.page + 1);
    (row.x == kGridTwips * kLeftColumn ? headers[row.page].first : headers[row.page].second) =
        std::stoi(row.text.substr(5));
  }
  return headers;
}

const PrintSettings kSettings{kDefaultPrintFontName, kDefaultPrintFontSize};

// A book of `pages` pages, the last of them past the text: each page's text row names it, so rows
// differ from page to page; `extra` goes into page 2, to choose the encoding.
Book MakeBook(int pages, const std::string& extra = "") {
  std::string text;
  for (int p = 1; p < pages; ++p) {
    text += "text of page " + std::to_string(p) + (p == 2 ? extra : "") + "\r\n";
    if (p < pages - 1) text += "#NP\r\n";
  }
  Book book = support::BookOf(text);
  EXPECT_EQ(PageTotal(book), pages);
  return book;
}

std::vector<std::pair<int, int>> Print(const Book& book, const BookletJob& job) {
  RecordingPrinter printer;
  EXPECT_EQ(PrintBooklet(printer, book, job, kSettings, nullptr, nullptr), BookletStatus::kPrinted);
  EXPECT_EQ(printer.documents, 1);
  return Headers(printer);
}

// Each page of the booklet document is what Print This Page prints for that page number: the same
// calls, rows, columns, font and clipping, in both encodings.
// One section that holds every sheet, or a section larger than the booklet, is the same booklet.
TEST(BookletDocumentTest, SideKIsTheSpreadOfPageKAsPrintThisPagePrintsIt) {
  for (const int pages : {4, 8, 12}) {
    for (const std::string extra : {"", " caf\xE9"}) {
      for (const std::int64_t sheets : {0, pages / 4, pages / 4 + 1, 1000}) {
        const Book book = MakeBook(pages, extra);
        RecordingPrinter booklet;
        BookletJob job;
        job.sheets_per_section = sheets;
        ASSERT_EQ(PrintBooklet(booklet, book, job, kSettings, nullptr, nullptr),
                  BookletStatus::kPrinted);
        ASSERT_EQ(booklet.page_calls.size(), static_cast<std::size_t>(pages / 2));
        for (int k = 1; k <= pages / 2; ++k) {
          RecordingPrinter one;
          ASSERT_TRUE(PrintSpread(one, PagesShow(book, std::to_string(k)), book.rows.encoding(),
                                  kSettings, nullptr, nullptr));
          EXPECT_THAT(booklet.page_calls[k - 1], ElementsAreArray(one.page_calls[0]))
              << pages << " pages, side " << k << ", sections of " << sheets;
        }
        EXPECT_EQ(booklet.documents, 1);
      }
    }
  }
}

TEST(BookletDocumentTest, FrontsBacksAndReverse) {
  struct Case {
    int pages;
    BookletJob job;
    std::vector<std::pair<int, int>> printed;
  };
  using enum BookletSides;
  const Case cases[] = {
      {4, {kAll, false}, {{4, 1}, {2, 3}}},
      {4, {kFronts, false}, {{4, 1}}},
      {4, {kBacks, true}, {{2, 3}}},
      {12, {kAll, true}, {{6, 7}, {8, 5}, {4, 9}, {10, 3}, {2, 11}, {12, 1}}},
      {12, {kFronts, false}, {{12, 1}, {10, 3}, {8, 5}}},
      {12, {kAll, false, 2}, {{12, 1}, {2, 11}}},
      {12, {kFronts, true}, {{8, 5}, {10, 3}, {12, 1}}},
      {12, {kBacks, false}, {{2, 11}, {4, 9}, {6, 7}}},
      {12, {kBacks, true}, {{6, 7}, {4, 9}, {2, 11}}},
      // The fronts then the backs, as one side at a time prints them in its two passes.
      {12, {kFrontsThenBacks}, {{12, 1}, {10, 3}, {8, 5}, {2, 11}, {4, 9}, {6, 7}}},
      // A range picks places of the order, then reverse turns them round.
      {12, {kAll, false, -1, 0, 3, 4}, {{10, 3}, {4, 9}}},
      {12, {kAll, false, -1, 0, 6, 6}, {{6, 7}}},
      {12, {kBacks, true, -1, 0, 2, 3}, {{6, 7}, {4, 9}}},
      {12, {kFrontsThenBacks, false, -1, 0, 3, 4}, {{8, 5}, {2, 11}}},
      {12, {kAll, false, -1, 0, 5, -1}, {{8, 5}, {6, 7}}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(Print(MakeBook(c.pages), c.job), ElementsAreArray(c.printed))
        << c.pages << " pages, sides " << static_cast<int>(c.job.sides) << " reverse "
        << c.job.reverse;
  }
}

// Every back is laid out as the layout asks, turned half a turn, moved by the backs' shift (X to
// the right, Y down, in millimetres, given in twips), or both, in every order of the sides and in
// sections, and the fronts print as they are; both sides at once go on the long edge for turned
// backs. The default layout asks the printer for no transform at all.
TEST(BookletDocumentTest, BacksAreLaidOutAsTheLayoutAsksAndFrontsAsTheyAre) {
  using enum BookletSides;
  struct Case {
    bool turn;
    double x_mm, y_mm;
  };
  const Book book = MakeBook(16);
  for (const Case& c : {Case{true, 0, 0}, Case{false, 5, -3}, Case{true, -1.5, 10}}) {
    PrintSettings settings = kSettings;
    settings.layout.turn_backs = c.turn;
    settings.layout.back_shift_x_mm = c.x_mm;
    settings.layout.back_shift_y_mm = c.y_mm;
    const std::string transform = support::Str("side ", c.turn, " ", float(c.x_mm * 1440 / 25.4),
                                               " ", float(c.y_mm * 1440 / 25.4));
    for (const BookletJob& job : {BookletJob{kAll}, BookletJob{kFronts}, BookletJob{kBacks, true},
                                  BookletJob{kFrontsThenBacks}, BookletJob{kAll, false, -1, 1},
                                  BookletJob{kAll, false, -1, 0, 2, 5}}) {
      RecordingPrinter plain;
      ASSERT_EQ(PrintBooklet(plain, book, job, kSettings, nullptr, nullptr),
                BookletStatus::kPrinted);
      RecordingPrinter printer;
      ASSERT_EQ(PrintBooklet(printer, book, job, settings, nullptr, nullptr),
                BookletStatus::kPrinted);
      ASSERT_EQ(printer.page_calls.size(), plain.page_calls.size());
      for (std::size_t i = 0; i < printer.page_calls.size(); ++i) {
        const std::int64_t side = JobSide(16, job, static_cast<std::int64_t>(i));
        std::vector<std::string> expected = plain.page_calls[i];
        if (side % 2 == 0) expected.insert(expected.begin(), transform);
        EXPECT_THAT(printer.page_calls[i], ElementsAreArray(expected))
            << "side " << side << " of sides " << static_cast<int>(job.sides);
        EXPECT_THAT(plain.page_calls[i],
                    ::testing::Not(::testing::Contains(::testing::StartsWith("side "))));
      }
    }
    EXPECT_EQ(BothSides(settings.layout),
              c.turn ? PaperSides::kBothSidesLongEdge : PaperSides::kBothSidesShortEdge);
  }
  EXPECT_EQ(BothSides(kSettings.layout), PaperSides::kBothSidesShortEdge);
}

// The calls of each printed page that draw marks, in order.
std::vector<std::vector<std::string>> MarkCalls(const RecordingPrinter& printer) {
  std::vector<std::vector<std::string>> marks;
  for (const std::vector<std::string>& page : printer.page_calls) {
    marks.emplace_back();
    for (const std::string& call : page) {
      if (call.starts_with("line ") || call.starts_with("sheet ")) marks.back().push_back(call);
    }
  }
  return marks;
}

// With marks, each front gets a short line at the fold on its top edge, above the first row, and
// one on its bottom edge, under the last, and its sheet's number low in the strip under the rows:
// sheet K of the booklet's N, and in sections the section J of M; the backs get none, nor does
// any side without marks. Where the paper is not known, the number stands just under the rows.
TEST(BookletDocumentTest, MarksAreOnTheFrontsAtTheFoldAndUnderTheRows) {
  using enum BookletSides;
  PrintSettings marked = kSettings;
  marked.layout.marks = true;
  // A4 across, with margins of 10 points.
  const PaperGeometry a4{16437.8f, 8218.9f, 11505.6f, 16837.8f, 11905.6f};
  const float fold_mark = 3 * 1440 / 25.4f;
  const float rows_bottom = kGridTwips * (kVertOffset + 36);
  const std::string top = support::Str("line ", a4.middle, " 0 ", a4.middle, " ", fold_mark);
  const std::string bottom = support::Str("line ", a4.middle, " ", a4.printable_height - fold_mark,
                                          " ", a4.middle, " ", a4.printable_height);
  const float number_y = a4.printable_height - 4 * 1440 / 25.4f - 180;
  ASSERT_GT(number_y, rows_bottom);
  const auto number = [&](int sheet, int sheets, int section, int sections) {
    return support::Str("sheet ", sheet, " of ", sheets, " section ", section, " of ", sections,
                        " at ", kGridTwips * kLeftColumn, " ", number_y);
  };
  struct Case {
    BookletJob job;
    std::vector<std::vector<std::string>> marks;  // of each page
  };
  BookletJob dropped{kAll, false, -1, 1};
  dropped.drop_empty_pages = true;
  const Case cases[] = {
      {{kAll},
       {{top, bottom, number(1, 4, 0, 0)},
        {},
        {top, bottom, number(2, 4, 0, 0)},
        {},
        {top, bottom, number(3, 4, 0, 0)},
        {},
        {top, bottom, number(4, 4, 0, 0)},
        {}}},
      {{kFronts, true, -1, 2},
       {{top, bottom, number(4, 4, 2, 2)},
        {top, bottom, number(3, 4, 2, 2)},
        {top, bottom, number(2, 4, 1, 2)},
        {top, bottom, number(1, 4, 1, 2)}}},
      {{kBacks}, {{}, {}, {}, {}}},
      // A reprint of sheet 3 numbers it as the booklet does.
      {{kAll, false, -1, 0, 1, -1, 3, 3}, {{top, bottom, number(3, 4, 0, 0)}, {}}},
      {dropped,
       {{top, bottom, number(1, 3, 1, 3)},
        {},
        {top, bottom, number(2, 3, 2, 3)},
        {},
        {top, bottom, number(3, 3, 3, 3)},
        {}}},
  };
  const Book book = MakeBook(16);
  for (const Case& c : cases) {
    RecordingPrinter printer;
    printer.paper = a4;
    ASSERT_EQ(PrintBooklet(printer, book, c.job, marked, nullptr, nullptr),
              BookletStatus::kPrinted);
    EXPECT_THAT(MarkCalls(printer), ElementsAreArray(c.marks))
        << "sides " << static_cast<int>(c.job.sides);
    RecordingPrinter unmarked;
    unmarked.paper = a4;
    ASSERT_EQ(PrintBooklet(unmarked, book, c.job, kSettings, nullptr, nullptr),
              BookletStatus::kPrinted);
    for (const auto& page : MarkCalls(unmarked)) EXPECT_THAT(page, ::testing::IsEmpty());
  }
  // No rows printed under the number, nor over the top mark.
  RecordingPrinter printer;
  printer.paper = a4;
  ASSERT_EQ(PrintBooklet(printer, MakeBook(8), {}, marked, nullptr, nullptr),
            BookletStatus::kPrinted);
  for (const support::Printed& row : printer.printed) {
    EXPECT_GE(row.y, fold_mark);
    EXPECT_LT(row.y, rows_bottom);
  }
  // Paper not known: no fold marks, the number under the rows.
  RecordingPrinter unknown;
  ASSERT_EQ(PrintBooklet(unknown, MakeBook(4), {}, marked, nullptr, nullptr),
            BookletStatus::kPrinted);
  EXPECT_THAT(
      MarkCalls(unknown),
      ElementsAre(ElementsAre(support::Str("sheet 1 of 1 section 0 of 0 at ", kGridTwips * kLeftColumn,
                                           " ", rows_bottom + 1440 / 25.4f)),
                  ::testing::IsEmpty()));
}

TEST(BookletDocumentTest, CancelDropsTheDocumentAndFailureComesBack) {
  const Book book = MakeBook(12);
  PrintFailure failure;
  std::vector<std::int64_t> told;
  RecordingPrinter cancelled;
  EXPECT_EQ(PrintBooklet(
                cancelled, book, {}, kSettings,
                [&](std::int64_t done, std::int64_t total) {
                  told.push_back(done);
                  EXPECT_EQ(total, 6);
                  return done < 2;
                },
                &failure),
            BookletStatus::kCancelled);
  EXPECT_THAT(told, ElementsAre(0, 1, 2));
  EXPECT_EQ(cancelled.aborted, 1);
  EXPECT_EQ(cancelled.documents, 0);

  // Told once more when every page is placed, so that a bar reaches its end.
  told.clear();
  RecordingPrinter failing;
  failing.failure =
      support::FailureOf(booklet::PrintFailure::Kind::kJobNotTaken, "", "out of paper");
  EXPECT_EQ(PrintBooklet(
                failing, book, {BookletSides::kBacks, false}, kSettings,
                [&](std::int64_t done, std::int64_t) {
                  told.push_back(done);
                  return true;
                },
                &failure),
            BookletStatus::kFailed);
  EXPECT_EQ(failure.reason, "out of paper");
  EXPECT_THAT(told, ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(failing.aborted, 0);
}

// One side at a time over places of the fronts-then-backs order: the fronts among them, and the
// backs counted from the first back.
TEST(BookletDocumentTest, RangeSplitsIntoTheTwoPassesOfOneSideAtATime) {
  struct Case {
    std::int64_t first, last;
    std::int64_t fronts_first, fronts_last, backs_first, backs_last;  // 1, 0: an empty pass
  };
  const Case cases[] = {
      {1, -1, 1, -1, 1, -1},  // all: no range on either pass
      {1, 6, 1, -1, 1, -1},  {2, 3, 2, 3, 1, 0}, {3, 4, 3, 3, 1, 1},
      {4, 6, 1, 0, 1, -1},   {5, 5, 1, 0, 2, 2},
  };
  for (const Case& c : cases) {
    const TwoPasses passes =
        OneSideAtATime(12, {BookletSides::kFrontsThenBacks, false, -1, 0, c.first, c.last});
    EXPECT_EQ(passes.fronts.sides, BookletSides::kFronts);
    EXPECT_EQ(passes.backs.sides, BookletSides::kBacks);
    EXPECT_EQ(std::make_pair(passes.fronts.first, passes.fronts.last),
              std::make_pair(c.fronts_first, c.fronts_last))
        << c.first << "-" << c.last;
    EXPECT_EQ(std::make_pair(passes.backs.first, passes.backs.last),
              std::make_pair(c.backs_first, c.backs_last))
        << c.first << "-" << c.last;
  }
  EXPECT_EQ(JobSideCount(
                12, OneSideAtATime(12, {BookletSides::kFrontsThenBacks, false, -1, 0, 2, 3}).backs),
            0);
  // In sections the passes keep them.
  EXPECT_EQ(
      OneSideAtATime(12, {BookletSides::kFrontsThenBacks, false, -1, 1}).backs.sheets_per_section,
      1);
}

// A reprint takes whole sheets: the sides typed as the preview numbers them are widened to the
// sheets that hold them. 12 pages, 3 sheets: both sides in order 1..6; one side at a time the
// fronts of sheets 1..3, then their backs.
TEST(WholeSheetsTest, SidesAreWidenedToTheSheetsThatHoldThem) {
  using enum BookletSides;
  const struct {
    BookletSides sides;
    std::int64_t first, last;
    SheetSpan sheets;
    bool whole;
  } cases[] = {
      {kAll, 1, 2, {1, 1}, true},
      {kAll, 3, 6, {2, 3}, true},
      {kAll, 2, 3, {1, 2}, false},  // one sheet's back on another's front
      {kAll, 2, 2, {1, 1}, false},
      {kAll, 5, 5, {3, 3}, false},
      {kFronts, 2, 3, {2, 3}, true},
      {kBacks, 1, 1, {1, 1}, true},
      {kFrontsThenBacks, 1, 6, {1, 3}, true},
      {kFrontsThenBacks, 2, 3, {2, 3}, false},  // fronts alone
      {kFrontsThenBacks, 2, 4, {1, 3}, false},  // a front, then the first back
      {kFrontsThenBacks, 3, 4, {1, 3}, false},
      {kFrontsThenBacks, 5, 6, {2, 3}, false},  // backs alone
      {kFrontsThenBacks, 4, 4, {1, 1}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.sides)) + ": " + std::to_string(c.first) + "-" +
                 std::to_string(c.last));
    EXPECT_EQ(SheetsOfPlaces(12, c.sides, c.first, c.last), c.sheets);
    EXPECT_EQ(IsWholeSheets(12, c.sides, c.first, c.last), c.whole);
  }
  // The booklet of 8 pages: sides 2 to 4 one side at a time are sheet 2's front and both
  // backs, on sheets 1 and 2.
  EXPECT_EQ(SheetsOfPlaces(8, kFrontsThenBacks, 2, 4), (SheetSpan{1, 2}));
}

// A job of some sheets prints both sides of each of them and nothing else, in the order of its
// sides; the passes of one side at a time print the same sheets; the queue names them.
TEST(WholeSheetsTest, JobOfSheetsPrintsTheirFrontsAndBacks) {
  using enum BookletSides;
  const auto sides = [](BookletJob job) {
    std::vector<std::int64_t> all;
    for (std::int64_t i = 0; i < JobSideCount(12, job); ++i) all.push_back(JobSide(12, job, i));
    return all;
  };
  BookletJob job{kAll};
  job.first_sheet = 2;
  job.last_sheet = 3;
  EXPECT_THAT(sides(job), ElementsAre(3, 4, 5, 6));
  EXPECT_EQ(BookletDocumentName("x", job, 12), "x, booklet, sheets 2 to 3");
  job.reverse = true;
  EXPECT_THAT(sides(job), ElementsAre(6, 5, 4, 3));
  job = {kFrontsThenBacks};
  job.first_sheet = job.last_sheet = 2;
  EXPECT_THAT(sides(job), ElementsAre(3, 4));
  EXPECT_EQ(BookletDocumentName("x", job, 12), "x, booklet fronts then backs, sheet 2");
  job.last_sheet = 3;
  EXPECT_THAT(sides(job), ElementsAre(3, 5, 4, 6));
  const TwoPasses passes = OneSideAtATime(12, job);
  EXPECT_THAT(sides(passes.fronts), ElementsAre(3, 5));
  EXPECT_THAT(sides(passes.backs), ElementsAre(4, 6));
  EXPECT_EQ(BookletDocumentName("x", passes.backs, 12), "x, booklet backs, sheets 2 to 3");
  // In sections of one sheet, sheet 2 is section 2: its pages are 5 to 8.
  job = {kAll};
  job.sheets_per_section = 1;
  job.first_sheet = job.last_sheet = 2;
  EXPECT_THAT(JobSidePages(12, job), ElementsAre(std::pair<std::int64_t, std::int64_t>{8, 5},
                                                 std::pair<std::int64_t, std::int64_t>{6, 7}));
}

TEST(BookletDocumentTest, RangeMustNameSidesOfTheBooklet) {
  using enum BookletSides;
  EXPECT_TRUE(RangeInBooklet(12, {kAll}));
  EXPECT_TRUE(RangeInBooklet(12, {kAll, false, -1, 0, 1, 6}));
  EXPECT_TRUE(RangeInBooklet(12, {kBacks, false, -1, 0, 3, 3}));
  EXPECT_FALSE(RangeInBooklet(12, {kAll, false, -1, 0, 1, 7}));
  EXPECT_FALSE(RangeInBooklet(12, {kBacks, false, -1, 0, 2, 4}));
  EXPECT_FALSE(RangeInBooklet(12, {kAll, false, -1, 0, 0, 2}));
  EXPECT_FALSE(RangeInBooklet(12, {kAll, false, -1, 0, 4, 3}));
}

// Rows wider than their column, as the printer measures them: the left page (even) against the
// fold, the right one against the printable edge; empty rows and pages not printed are not counted.
TEST(BookletDocumentTest, CutRowsAreCountedByThePrintersMeasureInPageOrder) {
  const Book book = support::BookOf(
      "page 1 wide\r\n#NP\r\npage 2 wide\r\nnarrow\r\n"
      "also wide\r\n#NP\r\npage 3 wide\r\n");
  RecordingPrinter printer;
  printer.paper = {16000, 8000};
  std::vector<std::pair<float, float>> measured;  // x and limit of each row measured
  printer.fits = [&](std::string_view text, float x, float clip) {
    measured.emplace_back(x, clip);
    return text.find("wide") == std::string_view::npos;
  };
  const CutRows all = CountCutRows(printer, book.rows, {{4, 1}, {2, 3}}, kSettings);
  EXPECT_EQ(all.count, 4);
  EXPECT_EQ(all.first_page, 1);
  const CutRows some = CountCutRows(printer, book.rows, {{4, 3}}, kSettings);
  EXPECT_EQ(some.count, 1);
  EXPECT_EQ(some.first_page, 3);
  // Measured where Print This Page prints them: page 2 and 4 at the left column against the fold.
  EXPECT_THAT(measured,
              ::testing::Contains(std::make_pair(float{kGridTwips * kLeftColumn}, 8000.0f)));
  EXPECT_THAT(measured,
              ::testing::Contains(std::make_pair(float{kGridTwips * kRightColumn}, 16000.0f)));
  EXPECT_EQ(CountCutRows(printer, book.rows, {}, kSettings).count, 0);
}

TEST(BookletDocumentTest, JobSidePagesAreTheLeftAndRightPagesOfItsSides) {
  using Pages = std::pair<std::int64_t, std::int64_t>;
  EXPECT_THAT(JobSidePages(12, {BookletSides::kAll, false, -1, 0, 2, 3}),
              ElementsAre(Pages{2, 11}, Pages{10, 3}));
  EXPECT_THAT(JobSidePages(12, {BookletSides::kBacks, true}),
              ElementsAre(Pages{6, 7}, Pages{4, 9}, Pages{2, 11}));
  EXPECT_THAT(JobSidePages(12, {BookletSides::kFronts, false, -1, 1}),
              ElementsAre(Pages{4, 1}, Pages{8, 5}, Pages{12, 9}));
}

TEST(SectionsTest, PlaceOfASideAndTheEvenestSectionsTheLimitAllows) {
  struct Place {
    std::int64_t pages, sheets, side;
    SectionPlace place;
  };
  const Place places[] = {
      {12, 2, 1, {1, 1, 4}},      {12, 2, 4, {1, 4, 4}},     {12, 2, 5, {2, 1, 2}},
      {12, 2, 6, {2, 2, 2}},      {12, 0, 6, {1, 6, 6}},     {12, 9, 2, {1, 2, 6}},
      {836, 19, 38, {1, 38, 38}}, {836, 19, 39, {2, 1, 38}}, {836, 19, 418, {11, 38, 38}},
  };
  for (const Place& p : places) {
    const SectionPlace got = PlaceOfSide(p.pages, p.sheets, p.side);
    EXPECT_EQ(std::tuple(got.section, got.side_in_section, got.sides_in_section),
              std::tuple(p.place.section, p.place.side_in_section, p.place.sides_in_section))
        << p.pages << " pages, sections of " << p.sheets << ", side " << p.side;
  }
  EXPECT_EQ(SectionCount(836, 19), 11);
  EXPECT_EQ(SectionCount(836, 0), 1);
  EXPECT_EQ(SectionCount(840, 20), 11);  // the last section holds 10 sheets
  EXPECT_EQ(SectionCount(0, 5), 0);

  // Sheets, limit, sheets per section.
  const std::int64_t even[][3] = {{209, 20, 19}, {210, 20, 20}, {20, 20, 20}, {21, 20, 11},
                                  {41, 20, 14},  {1, 20, 1},    {7, 1, 1},    {0, 20, 0}};
  for (const auto& e : even) {
    EXPECT_EQ(EvenSectionSheets(e[0], e[1]), e[2]) << e[0] << " sheets, at most " << e[1];
  }
}

TEST(BookletDocumentTest, QueueNameSaysWhatIsPrinted) {
  EXPECT_EQ(BookletDocumentName("book.txt", {}), "book.txt, booklet");
  EXPECT_EQ(BookletDocumentName("a b.txt", {BookletSides::kFronts, false}),
            "a b.txt, booklet fronts");
  EXPECT_EQ(BookletDocumentName("x", {BookletSides::kBacks, true}),
            "x, booklet backs last to first");
  EXPECT_EQ(BookletDocumentName("x", {BookletSides::kAll, false, -1, 0, 3, 5}),
            "x, booklet, sides 3 to 5");
  EXPECT_EQ(BookletDocumentName("x", {BookletSides::kFronts, true, -1, 0, 2, 2}),
            "x, booklet fronts last to first, side 2");
  EXPECT_EQ(BookletDocumentName("book.txt", {BookletSides::kAll, false, -1, 19}, 836),
            "book.txt, booklet in 11 sections of 19 sheets");
  EXPECT_EQ(BookletDocumentName("x", {BookletSides::kBacks, true, -1, 1}, 12),
            "x, booklet backs in 3 sections of 1 sheet last to first");
  // Sections as large as the booklet are one booklet.
  EXPECT_EQ(BookletDocumentName("x", {BookletSides::kAll, false, -1, 3}, 12), "x, booklet");
}

// ---- A model of the paper: printing on sheets, turning them, nesting and folding ----

// Where a printed page lies on a sheet: the sheet has two halves, A (on the left when the first
// printed face is up and its top is at the top) and B, and two faces, the first printed and the
// second.
struct Placed {
  int page = 0;
  bool upright = true;  // its top is at the top edge of the first printed face
};

struct Sheet {
  std::array<std::optional<Placed>, 2> first;   // [0] half A, [1] half B
  std::array<std::optional<Placed>, 2> second;  // the face behind
  bool first_up = true;                         // which face is seen
  bool upside_down = false;                     // the first face's top is at the bottom

  // The half seen on the left.
  int LeftHalf() const { return first_up != upside_down ? 0 : 1; }

  // The printer prints a page of two pages on the face that is up, upright as it is seen.
  void Print(std::pair<int, int> page) {
    auto& face = first_up ? first : second;
    const int left = LeftHalf();
    EXPECT_FALSE(face[left] || face[1 - left]) << "printed twice on one face";
    face[left] = Placed{page.first, !upside_down};
    face[1 - left] = Placed{page.second, !upside_down};
  }

  // Turned over about the short edges, as a page of a book: the top stays at the top.
  void TurnOverShortEdge() { first_up = !first_up; }
  // Turned over about the long edges: the top comes to the bottom.
  void TurnOverLongEdge() {
    first_up = !first_up;
    upside_down = !upside_down;
  }
};

// Nests the sheets one inside the other, the first outermost, with the first printed faces
// outside, folds them so that half B of the outermost sheet is the cover, and reads the booklet
// leaf by leaf. A page that is upside down or missing reads as 0.
std::vector<int> FoldAndRead(const std::vector<Sheet>& nested) {
  std::vector<int> read;
  const auto take = [&](const std::optional<Placed>& placed) {
    read.push_back(placed && placed->upright ? placed->page : 0);
  };
  for (const Sheet& sheet : nested) {
    take(sheet.first[1]);
    take(sheet.second[1]);
  }
  for (auto sheet = nested.rbegin(); sheet != nested.rend(); ++sheet) {
    take(sheet->second[0]);
    take(sheet->first[0]);
  }
  return read;
}

std::vector<int> OneToT(int pages) {
  std::vector<int> all(static_cast<std::size_t>(pages));
  std::iota(all.begin(), all.end(), 1);
  return all;
}

// The sheets in the order the user nests them: the sheet whose first face shows page 1 outermost,
// then page 3, and so on, as "page 1 on the outside" asks.
std::vector<Sheet> NestByFirstFace(std::vector<Sheet> sheets) {
  std::sort(sheets.begin(), sheets.end(), [](const Sheet& a, const Sheet& b) {
    return std::min(a.first[0]->page, a.first[1]->page) <
           std::min(b.first[0]->page, b.first[1]->page);
  });
  return sheets;
}

// A duplex printer: each sheet gets two pages of the document, the second after turning it over
// the way `flip` does; the sheets come out in order.
template <class Flip>
std::vector<Sheet> Duplex(const std::vector<std::pair<int, int>>& document, Flip flip) {
  std::vector<Sheet> out;
  for (std::size_t i = 0; i < document.size(); i += 2) {
    Sheet sheet;
    sheet.Print(document[i]);
    if (i + 1 < document.size()) {
      (sheet.*flip)();
      sheet.Print(document[i + 1]);
    }
    out.push_back(sheet);
  }
  return out;
}

constexpr int kFoldSizes[] = {4, 8, 12, 400};

TEST(FoldModelTest, DuplexOnTheShortEdgeFoldsIntoPagesOneToT) {
  for (const int pages : kFoldSizes) {
    const auto document = Print(MakeBook(pages), {});
    const std::vector<Sheet> sheets = Duplex(document, &Sheet::TurnOverShortEdge);
    ASSERT_EQ(sheets.size(), static_cast<std::size_t>(pages / 4));
    // Out of the printer in order and nested so, sheet s holding sides 2s − 1 and 2s.
    EXPECT_THAT(FoldAndRead(sheets), ElementsAreArray(OneToT(pages))) << pages << " pages";
  }
  // The long edge would turn every back upside down, behind the wrong pages.
  const auto document = Print(MakeBook(8), {});
  EXPECT_THAT(FoldAndRead(Duplex(document, &Sheet::TurnOverLongEdge)),
              ElementsAre(1, 0, 3, 0, 0, 6, 0, 8));
}

// How a printer stacks what it prints: each sheet on top of the last, or under it.
enum class Output { kFirstAtBottom, kFirstOnTop };

// A printer without duplex takes sheets from the top of the tray and prints on the face that is
// up; the printed sheets land face up in the output tray.
std::deque<Sheet> PrintPass(std::deque<Sheet> tray, const std::vector<std::pair<int, int>>& job,
                            Output output) {
  std::deque<Sheet> out;
  for (const auto& page : job) {
    Sheet sheet = tray.front();
    tray.pop_front();
    sheet.Print(page);
    output == Output::kFirstAtBottom ? out.push_front(sheet) : out.push_back(sheet);
  }
  return out;  // top first
}

// The user turns the printed stack over, the top of the printed pages staying at the top, and puts
// it back into the tray: the order turns round and so does every sheet.
std::deque<Sheet> TurnStackOver(std::deque<Sheet> stack) {
  std::reverse(stack.begin(), stack.end());
  for (Sheet& sheet : stack) sheet.TurnOverShortEdge();
  return stack;
}

TEST(FoldModelTest, OneSideAtATimeFoldsIntoPagesOneToTWithTheBacksInTheOrderTheStackNeeds) {
  for (const int pages : kFoldSizes) {
    const Book book = MakeBook(pages);
    const auto fronts = Print(book, {BookletSides::kFronts, false});
    for (const Output output : {Output::kFirstAtBottom, Output::kFirstOnTop}) {
      const bool reverse = output == Output::kFirstOnTop;
      const std::deque<Sheet> blank(static_cast<std::size_t>(pages / 4));
      const std::deque<Sheet> printed = PrintPass(blank, fronts, output);
      const auto backs = Print(book, {BookletSides::kBacks, reverse});
      const std::deque<Sheet> done = PrintPass(TurnStackOver(printed), backs, output);
      const std::vector<Sheet> nested = NestByFirstFace({done.begin(), done.end()});
      EXPECT_THAT(FoldAndRead(nested), ElementsAreArray(OneToT(pages)))
          << pages << " pages, reverse " << reverse;

      // The other order puts the backs behind the wrong fronts, once there are two sheets.
      if (pages > 4) {
        const auto wrong = Print(book, {BookletSides::kBacks, !reverse});
        const std::deque<Sheet> mixed = PrintPass(TurnStackOver(printed), wrong, output);
        EXPECT_THAT(FoldAndRead(NestByFirstFace({mixed.begin(), mixed.end()})),
                    ::testing::Not(ElementsAreArray(OneToT(pages))));
      }
    }
  }
}

// ---- Sections: each folded on its own, then stacked ----

// The sides `job` prints, left and right page, by the rule alone: what PrintBooklet prints, as the
// test below checks, without laying out a book for every size.
std::vector<std::pair<int, int>> JobDocument(int pages, const BookletJob& job) {
  std::vector<std::pair<int, int>> document;
  for (std::int64_t i = 0; i < JobSideCount(pages, job); ++i) {
    const auto [left, right] = SidePages(pages, job, JobSide(pages, job, i));
    document.emplace_back(static_cast<int>(left), static_cast<int>(right));
  }
  return document;
}

// Folds each run of `per` sheets (in the order given, the first outermost) on its own and reads
// the folded sections stacked in order.
std::vector<int> FoldSectionsAndRead(const std::vector<Sheet>& sheets, std::size_t per) {
  std::vector<int> read;
  for (std::size_t i = 0; i < sheets.size(); i += per) {
    const auto end = sheets.begin() + static_cast<std::ptrdiff_t>(std::min(i + per, sheets.size()));
    const std::vector<int> section =
        FoldAndRead({sheets.begin() + static_cast<std::ptrdiff_t>(i), end});
    read.insert(read.end(), section.begin(), section.end());
  }
  return read;
}

TEST(FoldModelTest, SectionsFoldedOneByOneAndStackedReadPagesOneToT) {
  for (int pages = 4; pages <= 400; pages += 4) {
    for (const int sheets : {1, 2, 5, pages / 4, pages / 4 + 3}) {
      const auto per = static_cast<std::size_t>(SectionSheets(pages, sheets));
      BookletJob job;
      job.sheets_per_section = sheets;
      const std::vector<Sheet> duplex = Duplex(JobDocument(pages, job), &Sheet::TurnOverShortEdge);
      EXPECT_THAT(FoldSectionsAndRead(duplex, per), ElementsAreArray(OneToT(pages)))
          << pages << " pages in sections of " << sheets << ", duplex";

      for (const Output output : {Output::kFirstAtBottom, Output::kFirstOnTop}) {
        const bool reverse = output == Output::kFirstOnTop;
        const std::deque<Sheet> blank(static_cast<std::size_t>(pages / 4));
        const std::deque<Sheet> printed = PrintPass(
            blank, JobDocument(pages, {BookletSides::kFronts, false, -1, sheets}), output);
        const std::deque<Sheet> done =
            PrintPass(TurnStackOver(printed),
                      JobDocument(pages, {BookletSides::kBacks, reverse, -1, sheets}), output);
        EXPECT_THAT(FoldSectionsAndRead(NestByFirstFace({done.begin(), done.end()}), per),
                    ElementsAreArray(OneToT(pages)))
            << pages << " pages in sections of " << sheets << ", one side at a time, reverse "
            << reverse;
      }
    }
  }
}

// The booklet printed in sections is the rule's order of sides, page for page.
TEST(FoldModelTest, PrintedSectionsAreTheRulesSides) {
  const Book book = MakeBook(400);
  for (const BookletJob& job :
       {BookletJob{BookletSides::kAll, false, -1, 5}, BookletJob{BookletSides::kBacks, true, -1, 7},
        BookletJob{BookletSides::kFronts, false, -1, 1}}) {
    EXPECT_THAT(Print(book, job), ElementsAreArray(JobDocument(400, job)))
        << "sections of " << job.sheets_per_section;
  }
}

// Leaving the last four pages out prints the booklet of T′ = T − 4 pages: page p beside
// T′ + 1 − p, each page under its own header, the sections, the order and the range all counted
// on T′. A booklet of one sheet keeps its four pages.
TEST(BookletDocumentTest, DroppedEmptyPagesPairOnTheSmallerCount) {
  struct Case {
    int pages;
    BookletJob job;
    std::vector<std::pair<int, int>> printed;
  };
  using enum BookletSides;
  const auto dropped = [](BookletJob job) {
    job.drop_empty_pages = true;
    return job;
  };
  const Case cases[] = {
      {4, dropped({}), {{4, 1}, {2, 3}}},
      {8, dropped({}), {{4, 1}, {2, 3}}},
      {12, dropped({}), {{8, 1}, {2, 7}, {6, 3}, {4, 5}}},
      {12, dropped({kBacks, true}), {{4, 5}, {2, 7}}},
      {12, dropped({kFrontsThenBacks}), {{8, 1}, {6, 3}, {2, 7}, {4, 5}}},
      {16, dropped({kAll, false, -1, 1}), {{4, 1}, {2, 3}, {8, 5}, {6, 7}, {12, 9}, {10, 11}}},
      {16, dropped({kAll, false, -1, 0, 5, -1}), {{8, 5}, {6, 7}}},
      {16, dropped({kAll, false, -1, 0, 1, -1, 3, 3}), {{8, 5}, {6, 7}}},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(Print(MakeBook(c.pages), c.job), ElementsAreArray(c.printed))
        << c.pages << " pages, sides " << static_cast<int>(c.job.sides);
    EXPECT_THAT(JobDocument(c.pages, c.job), ElementsAreArray(c.printed));
  }

  const BookletJob job = dropped({});
  EXPECT_EQ(JobPages(12, job), 8);
  EXPECT_EQ(JobPages(12, {}), 12);
  EXPECT_EQ(JobPages(4, job), 4);
  EXPECT_TRUE(RangeInBooklet(12, dropped({kAll, false, -1, 0, 1, 4})));
  EXPECT_FALSE(RangeInBooklet(12, dropped({kAll, false, -1, 0, 1, 5})));
  EXPECT_TRUE(RangeInBooklet(12, {kAll, false, -1, 0, 1, 5}));
  const TwoPasses passes = OneSideAtATime(12, dropped({kFrontsThenBacks, false, -1, 0, 2, 3}));
  EXPECT_THAT(JobDocument(12, passes.fronts), ElementsAre(std::pair{6, 3}));
  EXPECT_THAT(JobDocument(12, passes.backs), ElementsAre(std::pair{2, 7}));
  EXPECT_EQ(BookletDocumentName("x", dropped({kAll, false, -1, 2}), 12), "x, booklet");
  EXPECT_EQ(BookletDocumentName("x", dropped({kAll, false, -1, 1}), 12),
            "x, booklet in 2 sections of 1 sheet");
  using Pages = std::pair<std::int64_t, std::int64_t>;
  EXPECT_THAT(JobSidePages(12, job),
              ElementsAre(Pages{8, 1}, Pages{2, 7}, Pages{6, 3}, Pages{4, 5}));
}

// Folded, the booklet without its empty pages reads pages 1 to T′, in one booklet and in
// sections, on both sides at once and one side at a time.
TEST(FoldModelTest, DroppedEmptyPagesFoldIntoPagesOneToTheSmallerCount) {
  for (const int pages : {8, 12, 40}) {
    for (const int sheets : {0, 1, 3}) {
      BookletJob job;
      job.sheets_per_section = sheets;
      job.drop_empty_pages = true;
      const auto per = static_cast<std::size_t>(SectionSheets(pages - 4, sheets));
      EXPECT_THAT(
          FoldSectionsAndRead(Duplex(JobDocument(pages, job), &Sheet::TurnOverShortEdge), per),
          ElementsAreArray(OneToT(pages - 4)))
          << pages << " pages in sections of " << sheets;
      BookletJob fronts = job;
      fronts.sides = BookletSides::kFronts;
      BookletJob backs = job;
      backs.sides = BookletSides::kBacks;
      const std::deque<Sheet> printed =
          PrintPass(std::deque<Sheet>(static_cast<std::size_t>((pages - 4) / 4)),
                    JobDocument(pages, fronts), Output::kFirstAtBottom);
      const std::deque<Sheet> done =
          PrintPass(TurnStackOver(printed), JobDocument(pages, backs), Output::kFirstAtBottom);
      EXPECT_THAT(FoldSectionsAndRead(NestByFirstFace({done.begin(), done.end()}), per),
                  ElementsAreArray(OneToT(pages - 4)));
    }
  }
}

}  // namespace
}  // namespace quillory::booklet
