// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/linereader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "booklet/encoding.h"
#include "support/tempfolder.h"

// The largest array allocated while watched: what the line reader's buffer takes.
namespace {
std::atomic<bool> watching{false};
std::atomic<std::size_t> largest{0};
}  // namespace

void* operator new[](std::size_t size) {
  if (watching.load(std::memory_order_relaxed) && size > largest.load(std::memory_order_relaxed)) {
    largest.store(size, std::memory_order_relaxed);
  }
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace quillory::booklet {
namespace {

using Lines = std::vector<std::string>;

Lines ReadAll(LineReader& reader) {
  Lines lines;
  std::string_view line;
  while (!reader.AtEnd()) {
    EXPECT_TRUE(reader.ReadLine(line));
    lines.emplace_back(line);
  }
  EXPECT_FALSE(reader.ReadLine(line));
  EXPECT_FALSE(reader.Error());
  return lines;
}

struct LineCase {
  std::string bytes;
  Lines lines;
  bool lf_line_ends = false;
};

// Names the case by its bytes, with CR and LF spelled out.
void PrintTo(const LineCase& c, std::ostream* out) {
  for (const char b : c.bytes) {
    if (b == '\r') {
      *out << "<CR>";
    } else if (b == '\n') {
      *out << "<LF>";
    } else if (b >= 0x20 && b < 0x7F) {
      *out << b;
    } else {
      *out << "<" << static_cast<int>(static_cast<unsigned char>(b)) << ">";
    }
  }
}

class LineRuleTest : public ::testing::TestWithParam<LineCase> {};

// Every case is read with blocks of every small size, so that each CR, each LF after it and each
// line also straddles a block boundary somewhere.
TEST_P(LineRuleTest, SplitsAtCrAndCrLfOrAtLfWithoutCr) {
  const LineCase& c = GetParam();
  for (std::size_t block : {1, 2, 3, 5, 16, 1 << 16}) {
    MemorySource source(c.bytes, block);
    LineReader reader(source, block);
    EXPECT_EQ(ReadAll(reader), c.lines) << "block size " << block;
    EXPECT_EQ(reader.encoding() == Encoding::kUtf8, IsValidUtf8(c.bytes)) << "block size " << block;
    EXPECT_EQ(reader.encoding(), IsValidUtf8(c.bytes) ? Encoding::kUtf8 : Encoding::kWindows1252)
        << "block size " << block;
    EXPECT_EQ(reader.LfLineEnds(), c.lf_line_ends) << "block size " << block;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, LineRuleTest,
    ::testing::Values(
        LineCase{"", {}},                        // nothing, no line
        LineCase{"abc", {"abc"}},                // unterminated, whole
        LineCase{"abc\r\n", {"abc"}},            // no empty line after
        LineCase{"abc\r", {"abc"}},              //
        LineCase{"\r\n", {""}},                  //
        LineCase{"\r", {""}},                    //
        LineCase{"a\r\nb\rc", {"a", "b", "c"}},  //
        LineCase{"a\nb\r\n", {"a\nb"}},          // lone LF is text
        LineCase{"a\n\r\n", {"a\n"}},            //
        LineCase{"a\r\r\nb", {"a", "", "b"}},    // CR, then CR LF
        LineCase{"a\r\n\nb", {"a", "\nb"}},      // only one LF joins a CR
        LineCase{"\r\r", {"", ""}},              //
        LineCase{"\r\n\r\n\r\n", {"", "", ""}},  //
        LineCase{"caf\xC3\xA9\r\n\xE2\x82\xAC\r\xF0\x9F\x98\x80",
                 {"caf\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}},
        LineCase{"\xC3\r\xA9", {"\xC3", "\xA9"}},  // a sequence cut by CR
        LineCase{"ab\xE2\x82", {"ab\xE2\x82"}},    // cut by the end
        LineCase{std::string("a\0b\r\xff\x80", 6), {std::string("a\0b", 3), "\xff\x80"}},
        LineCase{std::string(40, 'x') + "\r\n" + std::string(33, 'y'),
                 {std::string(40, 'x'), std::string(33, 'y')}},
        // No CR at all: lines end at LF.
        LineCase{"a\nb\nc", {"a", "b", "c"}, true},  // no final LF
        LineCase{"a\nb\n", {"a", "b"}, true},        // no empty line after
        LineCase{"\n", {""}, true},                  // a single LF
        LineCase{"\n\na\n\n\nb\n", {"", "", "a", "", "", "b"}, true},
        LineCase{"a\n#NP\n#note\n\xC3\xA9\n", {"a", "#NP", "#note", "\xC3\xA9"}, true},
        LineCase{"\xC3\n\xA9", {"\xC3", "\xA9"}, true},
        // One CR anywhere keeps the rule of CRs, however late it comes.
        LineCase{"a\nb\n#NP\nc\r", {"a\nb\n#NP\nc"}}, LineCase{"a\nb\n\r\nc\n", {"a\nb\n", "c\n"}},
        LineCase{std::string(3000, 'x') + "\n\r", {std::string(3000, 'x') + "\n"}}));

class FileSourceTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    return folder_.Write(name, bytes);
  }

  support::TempFolder folder_;
};

TEST_F(FileSourceTest, ReadsLinesLongerThanItsBlock) {
  const std::string longer(3 << 20, 'q');  // several of the reader's blocks
  const auto path = Write("book.txt", "first\r\n" + longer + "\r\nlast");
  platform::FileError error;
  auto source = FileSource::Open(path, &error);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->SizeHint(), longer.size() + 13);
  LineReader reader(*source);
  EXPECT_EQ(ReadAll(reader), (Lines{"first", longer, "last"}));
}

// A line of a power of two of the reader's blocks, and one byte either side: the buffer grows to
// about the line's size, never to twice it.
TEST(LineReaderGrowthTest, HoldsALongLineInAboutItsSize) {
  constexpr std::size_t kBlock = 1 << 20;
  for (const std::size_t length : {4 * kBlock - 1, 4 * kBlock, 4 * kBlock + 1}) {
    for (const char* end : {"", "\r\n", "\r\nafter\r\n"}) {
      const std::string bytes = std::string(length, 'x') + end;
      MemorySource source(bytes, kBlock);
      LineReader reader(source, kBlock);
      std::string_view line;
      largest = 0;
      watching = true;
      const bool read = reader.ReadLine(line);
      watching = false;
      ASSERT_TRUE(read);
      EXPECT_EQ(line.size(), length);
      EXPECT_GE(largest, length);
      EXPECT_LE(largest, bytes.size() + kBlock / 16) << length << " " << end;
    }
  }
}

}  // namespace
}  // namespace quillory::booklet
