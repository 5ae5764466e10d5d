// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/columns.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory::booklet {
namespace {

TEST(ColumnsTest, CharactersTakeTheColumnsTheyPrintIn) {
  const std::pair<char32_t, int> cases[] = {
      {U'a', 1},    {U' ', 1},     {0x01, 1},    {0x7F, 1},   {0xE9, 1},  // é
      {0xAD, 0},                                                          // soft hyphen
      {0x0301, 0},  {0x20DD, 0},                               // combining acute, enclosing circle
      {0x200B, 0},  {0x200D, 0},   {0xFEFF, 0},  {0xFE0F, 0},  // format, variation selector
      {0xE0001, 0}, {0xE0100, 0},                              // tag, variation selector
      {0x0600, 1},                                             // an Arabic sign that prints
      {0x1160, 0},  {0x11A8, 0},                               // joining Hangul jamo
      {0x1100, 2},  {0xAC00, 2},                               // a leading jamo, a syllable
      {0x4E2D, 2},  {0x3000, 2},   {0xFF21, 2},  {0xFF61, 1},  // 中, ideographic space, Ａ, ｡
      {0x3041, 2},  {0x30A2, 2},                               // ぁ, ア
      {0x1F600, 2}, {0x1F468, 2},                              // emoji
      {0x2E80, 2},  {0x9FFF, 2},   {0x3FFFD, 2},  // radicals, ideographs unassigned yet
      {0x2193, 1},  {0x25A1, 1},   {0x2028, 1},  {0xFDD0, 1},  // the editor's stand-ins
      {0x0378, 1},  {0x10FFFF, 1},                             // unassigned elsewhere
      {0x0903, 1},                                             // a spacing mark
  };
  for (const auto& [c, columns] : cases) {
    EXPECT_EQ(CharacterColumns(c), columns) << std::hex << static_cast<std::uint32_t>(c);
  }
}

TEST(ColumnsTest, RowsCountTabsToTheNextStop) {
  struct Case {
    std::string row;
    Encoding encoding;
    std::int64_t columns;
    std::string expanded;
  };
  using enum Encoding;
  const Case cases[] = {
      {"", kUtf8, 0, ""},
      {"plain", kUtf8, 5, "plain"},
      {"\t", kUtf8, 8, "        "},
      {"a\tb", kUtf8, 9, "a       b"},
      {"abcdefg\tb", kUtf8, 9, "abcdefg b"},
      {"abcdefgh\tb", kUtf8, 17, "abcdefgh        b"},
      {"\t\t", kWindows1252, 16, std::string(16, ' ')},
      {"\xE4\xB8\xAD\t|", kUtf8, 9, "\xE4\xB8\xAD      |"},  // 中 takes two
      {"e\xCC\x81\t|", kUtf8, 9, "e\xCC\x81       |"},       // the accent none
      {"\xE9\xAD\t|", kWindows1252, 9, "\xE9\xAD       |"},  // é and a soft hyphen
      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", kUtf8, 4, "\xF0\x9F\x98\x80\xF0\x9F\x98\x80"},
      {"\xFF\xE4\xB8", kUtf8, 3, "\xFF\xE4\xB8"},  // bytes that are no UTF-8: one column each
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RowColumns(c.row, c.encoding), c.columns) << c.row;
    EXPECT_EQ(ExpandTabs(c.row, c.encoding), c.expanded) << c.row;
  }
  // Counting may stop once past the most asked for.
  EXPECT_GT(RowColumns(std::string(100000, '\t'), kUtf8, 40), 40);
  EXPECT_LT(RowColumns(std::string(100000, '\t'), kUtf8, 40), 100);
}

TEST(ColumnsTest, CharactersAreDecodedByTheEncoding) {
  using enum Encoding;
  const auto first = [](std::string_view bytes, Encoding encoding) {
    const RowCharacter c = FirstCharacter(bytes, encoding);
    return std::pair<std::uint32_t, std::size_t>(c.c, c.length);
  };
  using Pair = std::pair<std::uint32_t, std::size_t>;
  EXPECT_EQ(first("\xE4\xB8\xAD", kUtf8), Pair(0x4E2D, 3));
  EXPECT_EQ(first("\xE4\xB8\xAD", kWindows1252), Pair(0xE4, 1));
  EXPECT_EQ(first("\x80", kWindows1252), Pair(0x20AC, 1));
  EXPECT_EQ(first("\xF0\x9F\x98\x80", kUtf8), Pair(0x1F600, 4));
  // What is no UTF-8 is one character a byte, never read past the end.
  EXPECT_EQ(first("\xE4\xB8", kUtf8), Pair(0xFFFD, 1));
  EXPECT_EQ(first("\xC0\xAF", kUtf8), Pair(0xFFFD, 1));
  EXPECT_EQ(first("\xED\xA0\x80", kUtf8), Pair(0xFFFD, 1));
  EXPECT_EQ(first("\xF4\x90\x80\x80", kUtf8), Pair(0xFFFD, 1));
  EXPECT_TRUE(HasZeroColumns("e\xCC\x81", kUtf8));
  EXPECT_FALSE(HasZeroColumns("caf\xC3\xA9\t\xE4\xB8\xAD", kUtf8));
  EXPECT_TRUE(HasZeroColumns("\xAD", kWindows1252));
}

}  // namespace
}  // namespace quillory::booklet
