// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every pass that paginates a book's bytes shares: finding a byte in a block of 64, and the
// rule that makes a line a page-break marker.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillory::booklet {

// One bit for each byte of the 64 at `p` that is `c`, the first byte in the lowest bit. A line
// every few dozen bytes makes a search call per line cost more than the reading.
inline std::uint64_t ByteMask(const char* p, char c) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi8(c);
  std::uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    mask |= static_cast<std::uint64_t>(
                static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, wanted))))
            << (16 * i);
  }
  return mask;
#else
  std::uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(p[i] == c) << i;
  return mask;
#endif
}

// A line of `length` bytes that begins with `first` and ends in `before_last`, `last` is a
// page-break marker: it begins with "#" and ends in "NP" in either case (OR-ing 0x20 folds only N
// and P onto n and p).
inline bool IsPageBreak(char first, char before_last, char last, std::uint64_t length) {
  return length >= 2 && first == '#' && (before_last | 0x20) == 'n' && (last | 0x20) == 'p';
}

}  // namespace quillory::booklet
