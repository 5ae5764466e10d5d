// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/wrap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "booklet/columns.h"
#include "support/wraprows.h"

namespace quillory::booklet {
namespace {

using support::WrapLine;
using ::testing::ElementsAreArray;

const std::string kZhong = "\xE4\xB8\xAD";   // 中
const std::string kWen = "\xE6\x96\x87";     // 文
const std::string kFullA = "\xEF\xBC\xA1";   // Ａ
const std::string kAcute = "\xCC\x81";       // a combining acute accent
const std::string kAcuteE = "e" + kAcute;    // é, as two characters
const std::string kJoiner = "\xE2\x80\x8D";  // zero width joiner
const std::string kMan = "\xF0\x9F\x91\xA8";
const std::string kWoman = "\xF0\x9F\x91\xA9";

TEST(WrapTest, RowsOfSmallLines) {
  struct Case {
    const char* what;
    std::string line;
    Encoding encoding;
    int width;
    std::vector<std::string> rows;
  };
  using enum Encoding;
  const Case cases[] = {
      {"fits", "short", kUtf8, 5, {"short"}},
      {"empty", "", kUtf8, 3, {""}},
      {"break at the last space of the first W + 1",
       "one two three",
       kUtf8,
       9,
       {"one two", "three"}},
      {"a space at exactly W + 1", "abcd efgh", kUtf8, 4, {"abcd", "efgh"}},
      {"a space at W + 2 is too far", "abcd efgh", kUtf8, 3, {"abc", "d", "efg", "h"}},
      {"a word longer than W", "abcdefghij k", kWindows1252, 4, {"abcd", "efgh", "ij k"}},
      {"only the last space goes", "ab  cd", kUtf8, 3, {"ab ", "cd"}},
      {"a leading space leaves an empty row", " abcdef", kUtf8, 3, {"", "abc", "def"}},
      {"a trailing space past W leaves an empty last row", "abcd ", kUtf8, 4, {"abcd", ""}},
      {"width 1", "a b", kUtf8, 1, {"a", "b"}},
      // "é" is two bytes and one character in UTF-8, and "\xE9" one byte in Windows-1252.
      {"UTF-8 counts code points",
       "caf\xC3\xA9 cr\xC3\xA8me",
       kUtf8,
       10,
       {"caf\xC3\xA9 cr\xC3\xA8me"}},
      {"Windows-1252 counts bytes",
       "caf\xC3\xA9 cr\xC3\xA8me",
       kWindows1252,
       10,
       {"caf\xC3\xA9", "cr\xC3\xA8me"}},
      {"UTF-8 cuts between characters",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       kUtf8,
       2,
       {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
      {"UTF-8 space at W + 1 after wide characters",
       "\xE2\x82\xAC\xE2\x82\xAC \xC3\xA9",
       kUtf8,
       2,
       {"\xE2\x82\xAC\xE2\x82\xAC", "\xC3\xA9"}},
      {"exactly W + 1 characters",
       "\xC3\xA9\xC3\xA9\xC3\xA9",
       kUtf8,
       2,
       {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
      {"Windows-1252 bytes above 0x7F",
       "caf\xE9 cr\xE8me",
       kWindows1252,
       9,
       {"caf\xE9", "cr\xE8me"}},
      // Columns: a tab runs to the next multiple of 8 and is a place to break; "中" and "Ａ" take
      // two columns, a combining accent and a zero width joiner none.
      {"a tab that ends at W is kept", "abcdefg\tx", kUtf8, 9, {"abcdefg\tx"}},
      {"a tab that ends past W breaks", "ab\tcdefg", kUtf8, 9, {"ab", "cdefg"}},
      {"a tab beginning at W breaks", "abcdefghi\tx", kWindows1252, 9, {"abcdefghi", "x"}},
      {"a tab past W is too far", "abcdefghij\tx", kUtf8, 9, {"abcdefghi", "j\tx"}},
      {"a row's tabs count from its own start", "abcdefgh ij\tk", kUtf8, 9, {"abcdefgh", "ij\tk"}},
      {"the last of spaces and tabs breaks", "a\tb c\td", kUtf8, 12, {"a\tb c", "d"}},
      {"wide characters",
       kZhong + kWen + kZhong + kWen + kZhong,
       kUtf8,
       4,
       {kZhong + kWen, kZhong + kWen, kZhong}},
      {"a wide character that would end past W",
       kZhong + kWen + kZhong,
       kUtf8,
       3,
       {kZhong, kWen, kZhong}},
      {"a wide character wider than W alone", kZhong + kWen, kUtf8, 1, {kZhong, kWen}},
      {"fullwidth letters and a space", kFullA + kFullA + " c", kUtf8, 4, {kFullA + kFullA, "c"}},
      {"an accent stays with its letter",
       kAcuteE + kAcuteE + kAcuteE,
       kUtf8,
       2,
       {kAcuteE + kAcuteE, kAcuteE}},
      {"a space with an accent is no place to break",
       "ab " + kAcute + "cd",
       kUtf8,
       3,
       {"ab " + kAcute, "cd"}},
      {"a line that begins with an accent", kAcute + "abcd", kUtf8, 2, {kAcute + "ab", "cd"}},
      {"a joiner keeps what it joins",
       "a" + kMan + kJoiner + kWoman,
       kUtf8,
       3,
       {"a", kMan + kJoiner + kWoman}},
      {"a Windows-1252 soft hyphen takes no column",
       "ab\xAD" + std::string("cd"),
       kWindows1252,
       2,
       {"ab\xAD", "cd"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> rows = WrapLine(c.line, c.encoding, c.width);
    EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.end()), ElementsAreArray(c.rows))
        << c.what;
  }
}

// The characters of `row` in one piece: a character and the characters of 0 columns after it
// (one piece with what a zero width joiner joins to it).
bool OnePiece(std::string_view row, Encoding encoding) {
  if (row.empty()) return false;
  RowCharacter c = FirstCharacter(row, encoding);
  for (std::size_t at = c.length; at < row.size(); at += c.length) {
    const bool joined = c.c == 0x200D;
    c = FirstCharacter(row.substr(at), encoding);
    if (!joined && (c.c == '\t' || CharacterColumns(c.c) != 0)) return false;
  }
  return true;
}

bool StartsWithZeroColumns(std::string_view row, Encoding encoding) {
  if (row.empty()) return false;
  const char32_t c = FirstCharacter(row, encoding).c;
  return c != '\t' && CharacterColumns(c) == 0;
}

// On random lines of words, spaces, tabs, wide characters and marks: no row takes more columns
// than W unless it is one character too wide alone, no row but the first starts with a mark, and
// the rows joined with the space or tab dropped between them give the line back.
TEST(WrapTest, RowsFitAndJoinBackIntoTheLine) {
  std::mt19937 random(21);
  const char* const pieces[] = {"a",
                                "bc",
                                " ",
                                "  ",
                                "defghijklmnop",
                                "\xC3\xA9",
                                "\xE2\x82\xAC",
                                "\xF0\x9F\x98\x80",
                                "#",
                                "x",
                                "\t",
                                "\xE4\xB8\xAD",
                                "\xCC\x81",
                                "\xE2\x80\x8D",
                                "\xAD",
                                "\xEF\xBC\xA1"};
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) line += pieces[random() % std::size(pieces)];
    const int width = 1 + static_cast<int>(random() % 12);
    for (const Encoding encoding : {Encoding::kUtf8, Encoding::kWindows1252}) {
      const std::vector<std::string_view> rows = WrapLine(line, encoding, width);
      // Rows are views into the line: what lies between two is nothing, one space or one tab.
      std::string joined;
      const char* at = line.data();
      for (const std::string_view row : rows) {
        if (RowColumns(row, encoding) > width) {
          EXPECT_TRUE(OnePiece(row, encoding)) << line;
        }
        const bool dropped = row.data() == at + 1 && (*at == ' ' || *at == '\t');
        ASSERT_TRUE(row.data() == at || dropped) << line << " width " << width;
        if (dropped) joined += *at;
        if (row.data() != line.data()) {
          EXPECT_FALSE(StartsWithZeroColumns(row, encoding)) << line;
        }
        joined += row;
        at = row.data() + row.size();
      }
      EXPECT_EQ(at, line.data() + line.size());
      EXPECT_EQ(joined, line) << "width " << width;
      if (RowColumns(line, encoding) <= width) {
        EXPECT_EQ(rows.size(), 1u) << line;
      }
    }
  }
}

// A typed width is digits alone, at least 1: what the page field forgives (blanks, a plus sign)
// is a wrong argument here, and a width too large to hold is none.
TEST(WrapTest, TypedWidths) {
  const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
      {"1", 1},
      {"77", 77},
      {"007", 7},
      {"0", std::nullopt},
      {"", std::nullopt},
      {"-3", std::nullopt},
      {"+3", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"ten", std::nullopt},
      {"99999999999999999999", std::nullopt}};
  for (const auto& [text, width] : cases) {
    EXPECT_EQ(ParseWrapWidth(text), width) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace quillory::booklet
