// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/offsets.h"

namespace quillory::booklet {

// Holds the two rarer steps of push_back: opening a chunk of four-byte entries, and rewriting it
// in six-byte ones when a number lies too far above its base.
void Offsets::AddChunk(std::uint64_t base) {
  chunks_.push_back(
      {base, false, std::make_unique_for_overwrite<unsigned char[]>(kChunk * kNarrowWidth)});
}

void Offsets::Widen(Chunk& chunk, std::size_t held) {
  auto wide = std::make_unique_for_overwrite<unsigned char[]>(kChunk * kWideWidth +
                                                              sizeof(std::uint64_t) - kWideWidth);
  for (std::size_t at = 0; at < held; ++at) {
    std::uint32_t above;
    std::memcpy(&above, chunk.bytes.get() + at * kNarrowWidth, sizeof above);
    const std::uint64_t offset = chunk.base + above;
    // Each eight-byte write spills two bytes into the next entry, so the entries must be written
    // in ascending order.
    std::memcpy(wide.get() + at * kWideWidth, &offset, sizeof offset);
  }
  chunk.bytes = std::move(wide);
  chunk.wide = true;
}

}  // namespace quillory::booklet
