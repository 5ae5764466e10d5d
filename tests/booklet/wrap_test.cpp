// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/wrap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quillory::booklet {
namespace {

using ::testing::ElementsAreArray;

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
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> rows = WrapLine(c.line, c.encoding, c.width);
    EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.end()), ElementsAreArray(c.rows))
        << c.what;
  }
}

std::size_t Characters(std::string_view row, Encoding encoding) {
  if (encoding == Encoding::kWindows1252) return row.size();
  std::size_t n = 0;
  for (const char c : row) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// On random lines of words, spaces and multi-byte characters: no row is longer than W, and the
// rows joined with the spaces dropped between them give the line back.
TEST(WrapTest, RowsFitAndJoinBackIntoTheLine) {
  std::mt19937 random(21);
  const char* const pieces[] = {
      "a", "bc", " ", "  ", "defghijklmnop", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
      "#", "x"};
  for (int round = 0; round < 3000; ++round) {
    std::string line;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) line += pieces[random() % std::size(pieces)];
    const int width = 1 + static_cast<int>(random() % 12);
    for (const Encoding encoding : {Encoding::kUtf8, Encoding::kWindows1252}) {
      const std::vector<std::string_view> rows = WrapLine(line, encoding, width);
      // Rows are views into the line: what lies between two is nothing or one space.
      std::string joined;
      const char* at = line.data();
      for (const std::string_view row : rows) {
        EXPECT_LE(Characters(row, encoding), static_cast<std::size_t>(width)) << line;
        if (row.data() == at + 1 && *at == ' ') joined += ' ';
        ASSERT_TRUE(row.data() == at || (row.data() == at + 1 && *at == ' '))
            << line << " width " << width;
        joined += row;
        at = row.data() + row.size();
      }
      EXPECT_EQ(at, line.data() + line.size());
      EXPECT_EQ(joined, line) << "width " << width;
      if (Characters(line, encoding) <= static_cast<std::size_t>(width)) {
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
