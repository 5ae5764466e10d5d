// SPDX-License-Identifier: GPL-3.0-or-later
// The option table's reading of a command line and the texts written from it, on a small table of
// the test's own.
#include "platform/commandline.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace quillory::platform {
namespace {

// Runs the option parser and the usage writers on one small table and checks the results. Parse
// hands the table to ParseOptions, whose row functions store what they are given in a Line, while
// operands, errors and flags come back in the ParsedLine. The tests compare both halves. The last
// test parses nothing: it turns the same table into descriptions and compares the texts built from
// them character by character.
struct Line {
  bool help = false;
  bool mode = false;
  // Tells an option left out from one given bare: without --width this stays "none", while a bare
  // --width stores an empty string.
  std::string width = "none";
  std::string out;
};

// Each row pairs a description with a function that stores the value and returns false to refuse
// it. The row order shows in the usage and the option list, so moving a row changes the texts
// expected in the last test.
constexpr Option<Line> kTable[] = {
    {{.name = "--mode", .help = "a mode"},
     [](Line& l, const std::string&) {
       l.mode = true;
       return true;
     }},
    {{.name = "--width",
      .argument = "W",
      .value = OptionValue::kOptionalNumber,
      .help = "the width",
      .takes = "a number",
      .needs = "the width W"},
     [](Line& l, const std::string& value) {
       l.width = value;
       // Refusing 0 gives the tests a value that is well formed yet wrong; the message is then
       // made from `takes`, as in "--width takes a number, not 0".
       return value != "0";
     }},
    {{.name = "--out",
      .argument = "OUT",
      .value = OptionValue::kRequired,
      .help = "where it goes, with a help long enough to be wrapped onto a second row of its own",
      .needs = "the path",
      .goes_with = "--mode"},
     [](Line& l, const std::string& value) {
       l.out = value;
       return !value.empty();
     }},
    {kHelpOption,
     [](Line& l, const std::string&) {
       l.help = true;
       return true;
     }},
};

ParsedLine Parse(const std::vector<std::string>& args, Line& line, LineStyle style = {}) {
  return ParseOptions<Line>(kTable, args, line, style);
}

TEST(CommandLineTest, ReadsEachFormOfAValue) {
  const struct {
    std::vector<std::string> args;
    std::string width, out;
    std::vector<std::string> operands;
  } cases[] = {
      {{"a", "--width"}, "", "", {"a"}},
      {{"--width", "7", "a"}, "7", "", {"a"}},  // digits after it are its value
      {{"--width", "x7", "a"}, "", "", {"x7", "a"}},
      {{"--width=x7"}, "x7", "", {}},
      {{"--mode", "--out", "--width"}, "none", "--width", {}},  // a required value is any word
      {{"--mode", "--out=a=b", "-1", "-"}, "none", "a=b", {"-1", "-"}},
      {{"--", "--width", "--out"}, "none", "", {"--width", "--out"}},
  };
  // An optional number takes the next word only if it is digits: "--width 7 a" stores 7, but
  // "--width x7 a" stores an empty string and leaves x7 as an operand. After "=" the text is taken
  // as it is.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    Line line;
    const ParsedLine parsed = Parse(c.args, line);
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(line.width, c.width);
    EXPECT_EQ(line.out, c.out);
    EXPECT_EQ(parsed.operands, c.operands);
  }
  Line line;
  const ParsedLine parsed = Parse({"--width", "3", "a"}, line);
  // Asserted, not merely expected, because the next line dereferences the result.
  ASSERT_TRUE(parsed.Find("--width"));
  EXPECT_TRUE(parsed.Find("--width")->value_apart);
  EXPECT_FALSE(parsed.Has("--mode"));
}

TEST(CommandLineTest, SaysWhatIsWrongWithTheFirstWrongArgument) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--bogus", "--width=0"}, "unknown option --bogus"},
      {{"--mode=on"}, "unknown option --mode=on"},  // an option without a value takes none
      {{"--width=0", "--bogus"}, "--width takes a number, not 0"},
      {{"--width="}, "--width= needs the width W"},
      {{"--width", "--width"}, "--width given twice"},
      {{"--mode", "--out"}, "--out needs the path"},
      {{"--mode", "--out="}, "--out needs the path"},  // refused, and no `takes` to say
      {{"--out", "a"}, "--out goes with --mode"},
  };
  // Checking stops at the first fault from the left, so swapping --bogus and --width=0 swaps the
  // message.
  for (const auto& [args, why] : cases) {
    Line line;
    EXPECT_EQ(Parse(args, line).error, why) << ::testing::PrintToString(args);
  }
  Line line;
  // Sets an option missing from the table apart from a known one whose value was refused.
  EXPECT_TRUE(Parse({"--bogus"}, line).unknown);
  EXPECT_FALSE(Parse({"--width=0"}, line).unknown);
}

// --help is answered wherever it stands before "--", even as another option's value or after a
// wrong argument; after "--" it is an operand.
TEST(CommandLineTest, AnswersAQuestionWhateverElseTheLineHolds) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--bogus", "--help"}, {"--mode", "--out", "--help"}}) {
    Line line;
    const ParsedLine parsed = Parse(args, line);
    EXPECT_TRUE(parsed.answered);
    EXPECT_TRUE(line.help);
    EXPECT_EQ(parsed.error, "");
    // --mode stands before --help in the second line, so its row function would have run had the
    // words been handled strictly from left to right.
    EXPECT_FALSE(line.mode);  // nothing else is read
  }
  Line line;
  const ParsedLine parsed = Parse({"a", "--", "--help"}, line);
  EXPECT_FALSE(line.help);
  EXPECT_EQ(parsed.operands, (std::vector<std::string>{"a", "--help"}));
  EXPECT_EQ(parsed.options_end, 1u);
}

// Another's options (Qt's) are passed over with their values; with one dash an unknown option is
// wrong, not an operand.
TEST(CommandLineTest, PassesOverForeignOptions) {
  // The function returns how many words the foreign option covers: 2 for -style and its value, 1
  // for -sync alone, 0 for a word that is not foreign. A trailing -style claims two words where
  // one is left, hence the error below.
  const LineStyle style{.one_dash = true, .foreign = [](std::string_view arg) -> std::size_t {
                          return arg == "-style" ? 2 : arg == "-sync" ? 1 : 0;
                        }};
  Line line;
  const ParsedLine parsed = Parse({"-style", "fusion", "a", "-sync", "-", "--mode"}, line, style);
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.operands, (std::vector<std::string>{"a", "-"}));
  EXPECT_TRUE(line.mode);
  EXPECT_EQ(Parse({"-x"}, line, style).error, "unknown option -x");
  EXPECT_EQ(Parse({"a", "-style"}, line, style).error, "-style needs a value");
  // Without one_dash the same word is an operand.
  EXPECT_EQ(Parse({"-x"}, line).operands, std::vector<std::string>{"-x"});
}

TEST(CommandLineTest, WritesTheUsageAndTheOptionListFromTheTable) {
  const std::vector<const OptionDescription*> descriptions = Descriptions<Line>(kTable);
  // A form is a text and a test choosing the options listed after it; the last has no test and
  // lists none. The first leaves out --out, which goes with --mode, and --help, which answers.
  const UsageForm forms[] = {
      {"A",
       [](const OptionDescription& option) { return option.goes_with.empty() && !option.answers; }},
      {"B --mode B B B B B B B B B B B B B B B B B B B B B B B B B B B B",
       [](const OptionDescription& option) { return option.name != "--mode" && !option.answers; }},
      {"--help"},
  };
  // Rows that wrap go on at column 12, under the text after "prog ".
  EXPECT_EQ(Usage("prog", forms, descriptions),
            "usage: prog A [--mode] [--width [W]]\n"
            "       prog B --mode B B B B B B B B B B B B B B B B B B B B B B B B B B B B\n"
            "            [--width [W]] [--out OUT]\n"
            "       prog --help\n");
  // The widest left part, "--width [W]", sets the help column: 2 + 11 + 2 = 15. The words "with
  // --mode:" come from `goes_with`.
  EXPECT_EQ(OptionList(descriptions),
            "  --mode       a mode\n"
            "  --width [W]  the width\n"
            "  --out OUT    with --mode: where it goes, with a help long enough to be\n"
            "               wrapped onto a second row of its own\n"
            "  --help       show this help and exit\n");
}

}  // namespace
}  // namespace quillory::platform
