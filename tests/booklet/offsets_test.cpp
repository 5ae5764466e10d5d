// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/offsets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quillory::booklet {
namespace {

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::size_t kChunk = std::size_t{1} << 14;

// Every number pushed comes back as it was, whether its chunk keeps four bytes or six, read as the
// numbers are pushed and once all are in.
TEST(OffsetsTest, EveryNumberComesBackAsPushed) {
  struct Case {
    std::string name;
    std::vector<std::uint64_t> numbers;
  };
  std::vector<Case> cases;
  {
    Case rows{"row ends of short rows over three chunks", {}};
    for (std::uint64_t i = 0; i < 3 * kChunk; ++i) rows.numbers.push_back(i * 41 + i % 7);
    cases.push_back(rows);
  }
  {
    // A row of gigabytes part way through a chunk: the numbers before it were kept narrow.
    Case huge{"a chunk that comes to span 4 GiB part way", {}};
    for (std::uint64_t i = 0; i < kChunk + 10; ++i) {
      huge.numbers.push_back(i < 100 ? i * 80 : 5 * kGiB + i);
    }
    cases.push_back(huge);
  }
  {
    Case edge{"exactly 4 GiB - 1 above the chunk's first, then 4 GiB", {}};
    edge.numbers = {7, 7 + 0xffffffffu, 7 + 0xffffffffu, 7 + (std::uint64_t{1} << 32)};
    cases.push_back(edge);
  }
  {
    Case limits{"the largest numbers, and a chunk starting high", {}};
    for (std::uint64_t i = 0; i < kChunk; ++i) limits.numbers.push_back(i);
    limits.numbers.push_back(Offsets::kLimit - 1);
    limits.numbers.push_back(Offsets::kLimit - 1);
    cases.push_back(limits);
  }
  {
    Case down{"numbers that go down", {100, 50, 0, 3 * kGiB, 2}};
    cases.push_back(down);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Offsets offsets;
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
      offsets.push_back(c.numbers[i]);
      ASSERT_EQ(offsets[i], c.numbers[i]) << "pushed as number " << i;
    }
    ASSERT_EQ(offsets.size(), c.numbers.size());
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
      ASSERT_EQ(offsets[i], c.numbers[i]) << "number " << i;
    }
  }
}

}  // namespace
}  // namespace quillory::booklet
