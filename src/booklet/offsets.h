// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace quillory::booklet {

// Numbers below 2^48 kept in chunks that never move once filled: no copying as a book grows, and
// a few large allocations rather than many small ones. A chunk keeps its first number whole and
// each of its numbers as four bytes above it; a chunk whose numbers span 4 GiB or more (rows of
// gigabytes) keeps them in six bytes each instead. Row ends of a book take four bytes a row.
class Offsets {
 public:
  static constexpr std::uint64_t kLimit = std::uint64_t{1} << 48;

  void push_back(std::uint64_t offset) {
    const std::size_t at = size_ % kChunk;
    if (at == 0) AddChunk(offset);
    Chunk& chunk = chunks_.back();
    const std::uint64_t above = offset - chunk.base;
    if (!chunk.wide && above > std::numeric_limits<std::uint32_t>::max()) Widen(chunk, at);
    if (chunk.wide) {
      // A whole word: the two bytes past this entry are the next one's, or the chunk's spare.
      std::memcpy(chunk.bytes.get() + at * kWideWidth, &offset, sizeof offset);
    } else {
      const auto narrow = static_cast<std::uint32_t>(above);
      std::memcpy(chunk.bytes.get() + at * kNarrowWidth, &narrow, sizeof narrow);
    }
    ++size_;
  }
  std::uint64_t operator[](std::size_t i) const {
    const Chunk& chunk = chunks_[i / kChunk];
    const std::size_t at = i % kChunk;
    if (chunk.wide) {
      // One whole word, its top two bytes masked off: each chunk ends in two spare bytes for it.
      std::uint64_t word;
      std::memcpy(&word, chunk.bytes.get() + at * kWideWidth, sizeof word);
      return word & (kLimit - 1);
    }
    std::uint32_t above;
    std::memcpy(&above, chunk.bytes.get() + at * kNarrowWidth, sizeof above);
    return chunk.base + above;
  }
  std::size_t size() const { return size_; }

 private:
  static_assert(std::endian::native == std::endian::little, "the low bytes come first");
  static constexpr std::size_t kNarrowWidth = 4;
  static constexpr std::size_t kWideWidth = 6;
  static constexpr std::size_t kChunk = std::size_t{1} << 14;

  struct Chunk {
    std::uint64_t base = 0;  // the chunk's first number; a narrow entry is the rest above it
    bool wide = false;
    std::unique_ptr<unsigned char[]> bytes;
  };

  // A new chunk, narrow, whose numbers count from `base`.
  void AddChunk(std::uint64_t base);
  // Rewrites the first `held` numbers of `chunk` in six bytes each.
  static void Widen(Chunk& chunk, std::size_t held);

  std::vector<Chunk> chunks_;
  std::size_t size_ = 0;
};

}  // namespace quillory::booklet
