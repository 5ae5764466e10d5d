// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-print's command line, read without running the tool.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "booklet-print/options.h"

namespace quillory::tools {
namespace {

using Action = PrintOptions::Action;
using What = booklet::PrintRequest::What;
using booklet::BookletSides;
using ::testing::HasSubstr;

// Each row is a whole command line and the request it must become. Booklet rows expect page 0,
// because they give no PAGE operand, and a row without --pdf expects an empty optional.
TEST(PrintOptionsTest, ReadsWhatEachLineAsksFor) {
  struct Case {
    std::vector<std::string> args;
    std::string book;
    std::int64_t page;
    bool booklet;
    BookletSides sides;
    bool reverse;
    std::optional<std::string> pdf;
  };
  // The blanks around " 7 " do not keep it from being read as 7, and a separate --pdf value is
  // taken whole, so "a=b.pdf" keeps its equals sign. Options may stand before or after the
  // operands.
  const Case cases[] = {
      {{"book.txt", "3"}, "book.txt", 3, false, BookletSides::kAll, false, {}},
      {{"--pdf=out.pdf", "book.txt", " 7 "},
       "book.txt",
       7,
       false,
       BookletSides::kAll,
       false,
       "out.pdf"},
      {{"book.txt", "1", "--pdf", "a=b.pdf"},
       "book.txt",
       1,
       false,
       BookletSides::kAll,
       false,
       "a=b.pdf"},
      {{"book.txt", "--booklet"}, "book.txt", 0, true, BookletSides::kAll, false, {}},
      {{"--booklet", "--reverse", "--sides=backs", "b"},
       "b",
       0,
       true,
       BookletSides::kBacks,
       true,
       {}},
      {{"b", "--booklet", "--sides", "fronts", "--pdf", "o"},
       "b",
       0,
       true,
       BookletSides::kFronts,
       false,
       "o"},
      // After "--" everything is an operand, and a book may be named "-" or "--help".
      {{"--", "--help", "2"}, "--help", 2, false, BookletSides::kAll, false, {}},
      {{"-", "--booklet"}, "-", 0, true, BookletSides::kAll, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const PrintOptions options = ParsePrintOptions(c.args);
    // A row that does not parse ends the whole test here, since its request fields would say
    // nothing; the rows after it do not run.
    ASSERT_EQ(options.action, Action::kPrint) << options.error;
    EXPECT_EQ(options.request.book, c.book);
    EXPECT_EQ(options.request.page, c.page);
    // Only kBooklet is told apart here; a row for a page passes with whatever other value `what`
    // has.
    EXPECT_EQ(options.request.what == What::kBooklet, c.booklet);
    EXPECT_EQ(options.request.job.sides, c.sides);
    EXPECT_EQ(options.request.job.reverse, c.reverse);
    EXPECT_EQ(options.request.pdf, c.pdf);
    // A line that parses must leave no message behind.
    EXPECT_EQ(options.error, "");
  }
}

// The value 0 means one booklet without sections. It is what a line without --sections gives and
// may also be written out as --sections=0, so the two cannot be told apart in the request.
TEST(PrintOptionsTest, SectionsOfSSheetsOrOneBooklet) {
  const std::pair<std::vector<std::string>, std::int64_t> cases[] = {
      {{"b", "--booklet"}, 0},
      {{"b", "--booklet", "--sections", "19"}, 19},
      {{"--sections=0", "--booklet", "b"}, 0},
      {{"b", "--sections", "1", "--booklet", "--sides", "backs"}, 1},
  };
  for (const auto& [args, sheets] : cases) {
    const PrintOptions options = ParsePrintOptions(args);
    ASSERT_EQ(options.action, Action::kPrint) << options.error;
    EXPECT_EQ(options.request.job.sheets_per_section, sheets) << ::testing::PrintToString(args);
  }
  // The count is read strictly: no sign, fraction or leading blank, although PAGE does accept
  // blanks around it. The last value has 20 digits and exceeds the largest 64-bit integer,
  // 9223372036854775807, so it must be refused, not wrapped or cut to fit.
  for (const char* wrong : {"-3", "+3", "x", "1.5", " 2", "99999999999999999999"}) {
    const PrintOptions options = ParsePrintOptions({"b", "--booklet", "--sections", wrong});
    EXPECT_EQ(options.action, Action::kWrong) << wrong;
    EXPECT_EQ(options.error, std::string("--sections takes a whole number of sheets, 0 for one "
                                         "booklet, not ") +
                                 wrong);
  }
}

// --wrap takes a width, or alone the print font's (0 here: wrap_to_paper); a number right after it
// is the width.
TEST(PrintOptionsTest, WrapAtAWidthOrAtThePrintFonts) {
  // The expected value folds three outcomes into one: no value for no wrapping, 0 for the width of
  // the print font, and a positive number for a given width.
  const std::pair<std::vector<std::string>, std::optional<std::int64_t>> cases[] = {
      {{"b", "2"}, std::nullopt},
      {{"b", "2", "--wrap"}, 0},
      {{"b", "--wrap", "--booklet"}, 0},
      {{"b", "--wrap", "40", "--booklet"}, 40},
      {{"--wrap=7", "b", "2"}, 7},
      {{"b", "--wrap", "--", "3"}, 0},  // after "--" a number is an operand
  };
  for (const auto& [args, wrap] : cases) {
    const PrintOptions options = ParsePrintOptions(args);
    ASSERT_EQ(options.action, Action::kPrint) << options.error;
    // This brings wrap_to_paper and wrap_width into the form of the table: --wrap=7 gives 7,
    // --wrap alone gives 0, and no --wrap gives no value. The middle branch names the optional
    // type because a plain number and std::nullopt have no common type.
    const std::optional<std::int64_t> read =
        options.request.wrap_to_paper ? 0
        : options.request.format.wrap_width > 0
            ? std::optional<std::int64_t>(options.request.format.wrap_width)
            : std::nullopt;
    EXPECT_EQ(read, wrap) << ::testing::PrintToString(args);
    // The two fields must not both ask for a width: when the paper decides, wrap_width stays 0.
    if (options.request.wrap_to_paper) {
      EXPECT_EQ(options.request.format.wrap_width, 0);
    }
  }
  // A second --wrap is no number, so it is not taken as the width of the first but counted as a
  // repeat. With "--wrap 5" and nothing else even BOOK is missing, so the general message comes
  // instead of the one about PAGE.
  const std::pair<std::vector<std::string>, const char*> wrong[] = {
      {{"b", "2", "--wrap=0"}, "--wrap takes a whole number of characters, at least 1, not 0"},
      {{"b", "2", "--wrap", "0"}, "--wrap takes a whole number of characters, at least 1, not 0"},
      {{"b", "2", "--wrap=x"}, "--wrap takes a whole number of characters, at least 1, not x"},
      {{"b", "2", "--wrap="}, "--wrap= needs the width W"},
      {{"b", "2", "--wrap", "--wrap"}, "--wrap given twice"},
      // The number is the width, so the page is missing: said as that.
      {{"b", "--wrap", "3"},
       "PAGE is missing: 3 after --wrap was taken as the width W; give PAGE before --wrap, or "
       "write --wrap=W"},
      {{"--wrap", "5", "b"},
       "PAGE is missing: 5 after --wrap was taken as the width W; give PAGE before --wrap, or "
       "write --wrap=W"},
      {{"--wrap", "5"}, "expected BOOK and PAGE"},
  };
  for (const auto& [args, why] : wrong) {
    const PrintOptions options = ParsePrintOptions(args);
    EXPECT_EQ(options.action, Action::kWrong) << ::testing::PrintToString(args);
    EXPECT_EQ(options.error, why);
  }
}

// --header WORD gives each page's header its word; without it the core's "Page" stays.
TEST(PrintOptionsTest, HeaderWord) {
  // The field holds the word with a space after it, ready for the page number to follow, so
  // "Seite" is stored as "Seite ".
  EXPECT_EQ(ParsePrintOptions({"b", "2"}).request.format.header_text, "Page ");
  EXPECT_EQ(ParsePrintOptions({"b", "2", "--header", "Seite"}).request.format.header_text,
            "Seite ");
  EXPECT_EQ(ParsePrintOptions({"--header=Seite", "b", "--booklet"}).request.format.header_text,
            "Seite ");
  // An empty word and one with a tab in it are both refused. The first list spells out its type so
  // that the type of the second follows from it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"b", "2", "--header="}, {"b", "2", "--header", "a\tb"}}) {
    const PrintOptions options = ParsePrintOptions(args);
    EXPECT_EQ(options.action, Action::kWrong) << ::testing::PrintToString(args);
    EXPECT_TRUE(options.error.starts_with("--header")) << options.error;
  }
}

// Both ends are included and counting starts at 1. A single number is a range of one, so "2" gives
// first 2 and last 2.
TEST(PrintOptionsTest, RangeOfSidesFromAToB) {
  const struct {
    const char* value;
    std::int64_t first, last;
  } cases[] = {{"3-5", 3, 5}, {"2", 2, 2}, {"1-1", 1, 1}, {"7-12", 7, 12}};
  // Each front is one sheet, so any range of them is whole sheets.
  for (const auto& c : cases) {
    // No book is read here, so 7-12 passes; whether a range lies inside the booklet can only be
    // told once the number of its sides is known.
    const PrintOptions options =
        ParsePrintOptions({"b", "--booklet", "--sides", "fronts", "--range", c.value});
    ASSERT_EQ(options.action, Action::kPrint) << options.error;
    EXPECT_EQ(options.request.job.first, c.first) << c.value;
    EXPECT_EQ(options.request.job.last, c.last) << c.value;
  }
  // Sides are all by default here, yet these values must get the message about the form of a
  // range, not the one about whole sheets: 0-2 starts below 1, 3-2 runs backwards, and the others
  // are not one number or two joined by a dash.
  for (const char* wrong : {"0-2", "3-2", "-2", "2-", "a-b", "1-2-3", " 1-2", ""}) {
    const PrintOptions options = ParsePrintOptions({"b", "--booklet", "--range", wrong});
    EXPECT_EQ(options.action, Action::kWrong) << wrong;
    EXPECT_THAT(options.error, HasSubstr("--range takes the sides A-B")) << wrong;
  }
}

// Both sides in one order: a range from a front to a back is whole sheets; any other would put
// one sheet's back on another's front, and is refused with the whole sheets that hold it.
TEST(PrintOptionsTest, RangeOfAllSidesIsWholeSheets) {
  // These start at an odd side and end at an even one, so they pass for both sides, and they pass
  // for fronts or backs alone, where that rule does not apply.
  for (const char* whole : {"1-2", "3-6", "7-12"}) {
    for (const char* sides : {"all", "backs", "fronts"}) {
      const PrintOptions options =
          ParsePrintOptions({"b", "--booklet", "--range", whole, "--sides", sides});
      EXPECT_EQ(options.action, Action::kPrint) << whole << " " << sides << ": " << options.error;
    }
  }
  // Side s lies on sheet (s + 1) / 2, rounded down, and sheets a to b hold the sides 2a − 1 to 2b.
  // For 4-6 that is sheet 2 to sheet 3, so the range to suggest is 3-6; for 2-3 it is sheets 1 to
  // 2, or 1-4.
  const std::pair<const char*, const char*> parts[] = {
      {"2-3",
       "--range 2-3 with --sides all is not whole sheets: a range starts at a front (an odd "
       "side) and ends at a back (an even side); sheets 1 to 2 are --range 1-4"},
      {"2", "sheets 1 to 1 are --range 1-2"},
      {"3-5", "sheets 2 to 3 are --range 3-6"},
      {"4-6", "sheets 2 to 3 are --range 3-6"},
  };
  for (const auto& [range, why] : parts) {
    // The rule holds alike when all sides are the default and when --sides all is written out.
    for (const bool all_given : {false, true}) {
      std::vector<std::string> args{"b", "--booklet", "--range", range};
      // The pair goes in right after the book, which gives b --sides all --booklet --range 2-3 for
      // the first row.
      if (all_given) args.insert(args.begin() + 1, {"--sides", "all"});
      const PrintOptions options = ParsePrintOptions(args);
      EXPECT_EQ(options.action, Action::kWrong) << range;
      EXPECT_THAT(options.error, HasSubstr(why));
    }
    // The same ranges are accepted for the backs alone, since each back then counts as one side
    // and no sheet is split.
    const PrintOptions backs =
        ParsePrintOptions({"b", "--booklet", "--sides=backs", "--range", range});
    EXPECT_EQ(backs.action, Action::kPrint) << range;
  }
}

// The sheet-layout options, each read into the request's layout; every other field stays as
// without them.
TEST(PrintOptionsTest, SheetLayoutOptions) {
  using booklet::PaperSize;
  using booklet::SheetLayout;
  // Starts from a default layout and changes just the fields of the row. Comparing whole layouts
  // then also catches an option that disturbs a field of another. The parameter is `auto` because
  // each lambda has a type of its own.
  const auto layout = [](auto set) {
    SheetLayout expected;
    set(expected);
    return expected;
  };
  // Both ends of a range are accepted, as 50 for --gutter and -10 and 10 for --shift-backs show. A
  // number may begin with its point, as in .1, and --gutter=0 equals the default layout.
  const std::pair<std::vector<std::string>, SheetLayout> cases[] = {
      {{}, SheetLayout{}},
      {{"--gutter", "7.5"}, layout([](SheetLayout& l) { l.gutter_mm = 7.5; })},
      {{"--gutter=0"}, SheetLayout{}},
      {{"--gutter", "50"}, layout([](SheetLayout& l) { l.gutter_mm = 50; })},
      {{"--creep", ".1"}, layout([](SheetLayout& l) { l.creep_mm = 0.1; })},
      {{"--creep=1"}, layout([](SheetLayout& l) { l.creep_mm = 1; })},
      {{"--paper", "a5"}, layout([](SheetLayout& l) {
         // The name is matched without regard to case and stored in its usual spelling, so a5
         // becomes A5.
         l.paper = {"A5", 148, 210};
       })},
      {{"--paper=Letter"}, layout([](SheetLayout& l) {
         // 8.5 by 11 inches at 25.4 mm to the inch: 215.9 by 279.4.
         l.paper = {"Letter", 215.9, 279.4};
       })},
      {{"--paper", "150x100mm"}, layout([](SheetLayout& l) {
         // A size of one's own has no name, and its shorter side is stored first: 150x100mm
         // becomes 100 by 150.
         l.paper = {"", 100, 150};
       })},
      {{"--turn-backs"}, layout([](SheetLayout& l) { l.turn_backs = true; })},
      {{"--shift-backs", "0.5,-1"}, layout([](SheetLayout& l) {
         l.back_shift_x_mm = 0.5;
         l.back_shift_y_mm = -1;
       })},
      {{"--shift-backs=-10,10"}, layout([](SheetLayout& l) {
         l.back_shift_x_mm = -10;
         l.back_shift_y_mm = 10;
       })},
      {{"--marks"}, layout([](SheetLayout& l) { l.marks = true; })},
  };
  // The layout options work for a single page as well as for a booklet, so each row runs in both
  // modes.
  for (const bool booklet : {false, true}) {
    for (const auto& [given, expected] : cases) {
      std::vector<std::string> args =
          booklet ? std::vector<std::string>{"b", "--booklet"} : std::vector<std::string>{"b", "2"};
      args.insert(args.end(), given.begin(), given.end());
      SCOPED_TRACE(::testing::PrintToString(args));
      const PrintOptions options = ParsePrintOptions(args);
      ASSERT_EQ(options.action, Action::kPrint) << options.error;
      EXPECT_EQ(options.request.settings.layout, expected);
      EXPECT_FALSE(options.request.job.drop_empty_pages);
      EXPECT_EQ(options.request.settings.font_name, booklet::kDefaultPrintFontName);
    }
  }
  // This option sets a field of the job, not of the layout, and needs --booklet, so it stands
  // outside the table.
  EXPECT_TRUE(
      ParsePrintOptions({"b", "--booklet", "--drop-empty-pages"}).request.job.drop_empty_pages);
}

// A value outside its range, not a number or no paper is refused with what the option takes.
TEST(PrintOptionsTest, SheetLayoutValuesThatAreWrong) {
  // The prefixes end just before the refused value, which each row appends as it was typed. For
  // "--gutter=" the value is empty, so the prefix is the whole message.
  const char kGutter[] = "--gutter takes millimetres from 0 to 50, such as 5 or 7.5, not ";
  const char kCreep[] =
      "--creep takes the paper's thickness in millimetres from 0 to 1, such as 0.1, not ";
  const char kPaper[] =
      "--paper takes A4, A5, A3, Letter, Legal or a size WxHmm such as 100x150mm, each side "
      "more than 0 mm, not ";
  const char kShift[] =
      "--shift-backs takes X,Y in millimetres, each from -10 to 10, such as 0.5,-1, not ";
  // An option at the end of the line lacks its value and gets a "needs" message; a value that is
  // there but wrong gets a "takes" message. A value with a leading dash, such as -1 after
  // --gutter, is still read as the value and refused for its range, not taken for an option.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--gutter", "50.01"}, std::string(kGutter) + "50.01"},
      {{"--gutter", "-1"}, std::string(kGutter) + "-1"},
      {{"--gutter=2,5"}, std::string(kGutter) + "2,5"},
      {{"--gutter", "five"}, std::string(kGutter) + "five"},
      {{"--gutter="}, kGutter},
      {{"--gutter"}, "--gutter needs the space at the fold in millimetres, 0 to 50"},
      {{"--creep", "1.5"}, std::string(kCreep) + "1.5"},
      {{"--creep", "-0.1"}, std::string(kCreep) + "-0.1"},
      {{"--creep"}, "--creep needs the paper's thickness in millimetres, 0 to 1"},
      {{"--paper", "A6"}, std::string(kPaper) + "A6"},
      {{"--paper", "0x150mm"}, std::string(kPaper) + "0x150mm"},
      {{"--paper", "-100x150mm"}, std::string(kPaper) + "-100x150mm"},
      {{"--paper"}, "--paper needs the paper, A4, A5, A3, Letter, Legal or WxHmm"},
      {{"--shift-backs", "1"}, std::string(kShift) + "1"},
      {{"--shift-backs", "10.5,0"}, std::string(kShift) + "10.5,0"},
      {{"--shift-backs", "0,-11"}, std::string(kShift) + "0,-11"},
      {{"--shift-backs", "1,2,3"}, std::string(kShift) + "1,2,3"},
      {{"--shift-backs", "1;2"}, std::string(kShift) + "1;2"},
      {{"--marks=yes"}, "unknown option --marks=yes"},
      {{"--marks", "--marks"}, "--marks given twice"},
      {{"--drop-empty-pages"}, "--drop-empty-pages goes with --booklet"},
  };
  for (const auto& [given, why] : cases) {
    // The line asks for page 2, which is why --drop-empty-pages is refused in the last row.
    std::vector<std::string> args{"b", "2"};
    args.insert(args.end(), given.begin(), given.end());
    const PrintOptions options = ParsePrintOptions(args);
    EXPECT_EQ(options.action, Action::kWrong) << ::testing::PrintToString(args);
    EXPECT_EQ(options.error, why);
  }
}

TEST(PrintOptionsTest, AnswersTheTwoQuestionsWhereverTheyStand) {
  EXPECT_EQ(ParsePrintOptions({"--help"}).action, Action::kHelp);
  // The question wins even over an unknown option that stands before it.
  EXPECT_EQ(ParsePrintOptions({"book.txt", "--bogus", "--version"}).action, Action::kVersion);
  // After "--" the word is an operand, so it lands in the place of PAGE and is refused as no
  // number.
  EXPECT_EQ(ParsePrintOptions({"book.txt", "--", "--version"}).action, Action::kWrong);
}

TEST(PrintOptionsTest, SaysWhyWrongArgumentsAreWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* why;
  };
  // An option that goes with --booklet is refused without it even when it asks for the default, as
  // --sides=all does: what counts is that it was given. A missing and an empty --pdf path get the
  // same message.
  const Case cases[] = {
      {{}, "expected BOOK and PAGE"},
      {{"book.txt"}, "expected BOOK and PAGE"},
      {{"book.txt", "1", "2"}, "expected BOOK and PAGE"},
      {{"book.txt", "one"}, "PAGE is not a whole number: one"},
      {{"", "1"}, "BOOK is empty"},
      {{"book.txt", "1", "--landscape"}, "unknown option --landscape"},
      {{"book.txt", "--booklet=yes"}, "unknown option --booklet=yes"},
      {{"book.txt", "1", "--pdf"}, "--pdf needs the path of the PDF file"},
      {{"book.txt", "1", "--pdf="}, "--pdf needs the path of the PDF file"},
      {{"book.txt", "1", "--pdf", "a", "--pdf=b"}, "--pdf given twice"},
      {{"book.txt", "1", "--booklet"}, "expected BOOK and no PAGE with --booklet"},
      {{"book.txt", "--booklet", "--sides"}, "--sides needs all, fronts or backs"},
      {{"book.txt", "--booklet", "--sides", "odd"}, "--sides takes all, fronts or backs, not odd"},
      {{"book.txt", "1", "--reverse"}, "--reverse goes with --booklet"},
      {{"book.txt", "1", "--sides=all"}, "--sides goes with --booklet"},
      {{"book.txt", "1", "--sections=2"}, "--sections goes with --booklet"},
      {{"book.txt", "1", "--range=2"}, "--range goes with --booklet"},
      {{"book.txt", "--booklet", "--sections"},
       "--sections needs the number of sheets in a section"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const PrintOptions options = ParsePrintOptions(c.args);
    EXPECT_EQ(options.action, Action::kWrong);
    // The whole message is compared, so a change to its wording in the parser must be made here
    // too.
    EXPECT_EQ(options.error, c.why);
  }
}

}  // namespace
}  // namespace quillory::tools
