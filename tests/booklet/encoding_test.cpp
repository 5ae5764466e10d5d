// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory::booklet {
namespace {

TEST(Utf8Test, AcceptsOnlyWellFormedSequences) {
  struct Case {
    std::string bytes;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ASCII text, longer than one 8-byte word", true},
      {"caf\xC3\xA9", true},                    // 2 bytes
      {"\xE2\x82\xAC and \xEF\xBF\xBF", true},  // 3 bytes
      {"\xF0\x9F\x98\x80", true},               // 4 bytes
      {"\xF4\x8F\xBF\xBF", true},               // U+10FFFF, the last
      {"caf\xE9", false},                       // a Windows-1252 letter
      {"\x80", false},                          // lone continuation
      {"\xC0\xAF", false},                      // overlong
      {"\xE0\x80\xAF", false},                  // overlong
      {"\xF0\x80\x80\xAF", false},              // overlong
      {"\xED\xA0\x80", false},                  // surrogate
      {"\xF4\x90\x80\x80", false},              // past U+10FFFF
      {"\xF5\x80\x80\x80", false},              //
      {"abcdefgh\xC3", false},                  // cut short at the end
      {"\xE2\x82x", false},                     // cut short by ASCII
      {"abcdefghij\xE9", false},                // in the tail of a longer text
      {"\xC3\xA9"
       "abcdefg",
       true},  // a sequence just before the tail
      {"abcdefghijklmnopqrstuvwxyz0123456789\xC3\xA9", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Windows1252Test, EveryByteRoundTrips) {
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Windows1252ToUnicode(static_cast<std::uint8_t>(b));
    EXPECT_EQ(UnicodeToWindows1252(c), std::optional<std::uint8_t>(b)) << b;
  }
}

TEST(Windows1252Test, MapsTheCodePage) {
  EXPECT_EQ(Windows1252ToUnicode(0x41), U'A');
  EXPECT_EQ(Windows1252ToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(Windows1252ToUnicode(0x9F), U'\u0178');
  EXPECT_EQ(Windows1252ToUnicode(0xE9), U'\u00E9');
  for (std::uint8_t undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
    EXPECT_EQ(Windows1252ToUnicode(undefined), char32_t{undefined});
  }
  // Characters the code page has no byte for.
  EXPECT_FALSE(UnicodeToWindows1252(U'\u0080'));
  EXPECT_FALSE(UnicodeToWindows1252(U'\u0100'));
  EXPECT_FALSE(UnicodeToWindows1252(U'\U0001F600'));
}

// Bytes that more may follow are checked up to a last sequence the end may cut short.
TEST(CompleteUtf8LengthTest, HoldsBackOnlyASequenceTheEndCuts) {
  const struct {
    std::string_view bytes;
    std::size_t checkable;
  } cases[] = {
      {"", 0},
      {"abc", 3},
      {"a\xC3", 1},
      {"a\xC3\xA9", 3},
      {"\xE2\x82", 0},
      {"x\xE2\x82\xAC", 4},
      {"\xF0\x9F\x98", 0},
      {"\xF0\x9F\x98\x80", 4},
      {"a\x80", 2},             // a stray continuation byte is for the check to refuse
      {"\x80\x80\x80\x80", 4},  // more continuation bytes than any sequence holds
      {"\xE9", 0},              // a Windows-1252 letter at the end looks like a lead byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CompleteUtf8Length(c.bytes), c.checkable) << c.bytes;
  }
}

}  // namespace
}  // namespace quillory::booklet
