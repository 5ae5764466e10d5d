// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/textverdict.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory::booklet {
namespace {

using LineEnds = TextVerdict::LineEnds;

struct VerdictCase {
  std::string bytes;
  bool utf8;
  LineEnds ends;
  std::size_t first_cr;  // TextVerdict::kNoCr for none
};

// Every case is told in two blocks, split at every place: a sequence or the first CR cut by a
// block's end gives the verdict of the whole bytes, and the first CR is found where it lies.
TEST(TextVerdictTest, TheWholeDecidesWhereverTheBlocksEnd) {
  const VerdictCase cases[] = {
      {"", true, LineEnds::kCr, TextVerdict::kNoCr},
      {"plain", true, LineEnds::kCr, TextVerdict::kNoCr},
      {"a\nb", true, LineEnds::kLf, TextVerdict::kNoCr},
      {"a\nb\r\nc\r", true, LineEnds::kCr, 3},
      {"caf\xC3\xA9\r\xE2\x82\xAC \xF0\x9F\x98\x80", true, LineEnds::kCr, 5},
      {"\xE2\x82", false, LineEnds::kCr, TextVerdict::kNoCr},         // cut by the end
      {"\xE2\x82\rx", false, LineEnds::kCr, 2},                       // cut by a CR
      {"\xC3\xA9\xC3", false, LineEnds::kCr, TextVerdict::kNoCr},     // a lead byte last
      {"x\xF0\x9F\x98\n", false, LineEnds::kLf, TextVerdict::kNoCr},  // cut by an LF
      {"\xED\xA0\x80", false, LineEnds::kCr, TextVerdict::kNoCr},     // a surrogate
      {"\xC0\xAF", false, LineEnds::kCr, TextVerdict::kNoCr},         // overlong
      {"caf\xE9\n", false, LineEnds::kLf, TextVerdict::kNoCr},        // Windows-1252
  };
  for (const VerdictCase& c : cases) {
    for (std::size_t split = 0; split <= c.bytes.size(); ++split) {
      SCOPED_TRACE(c.bytes + " split at " + std::to_string(split));
      TextVerdict verdict;
      const std::string_view bytes(c.bytes);
      const std::size_t in_first = verdict.Take(bytes.substr(0, split));
      const std::size_t in_second = verdict.Take(bytes.substr(split));
      const std::size_t cr = in_first != TextVerdict::kNoCr    ? in_first
                             : in_second != TextVerdict::kNoCr ? split + in_second
                                                               : TextVerdict::kNoCr;
      EXPECT_EQ(cr, c.first_cr);
      verdict.Finish();
      EXPECT_EQ(verdict.utf8(), c.utf8);
      EXPECT_EQ(verdict.encoding(), c.utf8 ? Encoding::kUtf8 : Encoding::kWindows1252);
      EXPECT_EQ(verdict.line_ends(), c.ends);
    }
  }
}

// Byte by byte, the way the slowest source gives them.
TEST(TextVerdictTest, ASequenceSpreadOverManyBlocks) {
  for (const std::string bytes : {"\xF0\x9F\x98\x80", "\xF0\x9F\x98", "\xE2\x82\xAC"}) {
    TextVerdict verdict;
    for (const char b : bytes) verdict.Take(std::string_view(&b, 1));
    verdict.Finish();
    EXPECT_EQ(verdict.utf8(), bytes.size() != 3 || bytes[0] == '\xE2') << bytes;
  }
}

}  // namespace
}  // namespace quillory::booklet
