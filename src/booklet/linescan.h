// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every pass that paginates a book's bytes shares: finding a byte in a block of 64, and the
// rule that makes a line a page-break marker.

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace quillory::booklet {

// The 64 bytes at `p`, compared a block of 16 at a time: the passes that look for several bytes in
// them load them once.
struct Bytes64 {
#if defined(__SSE2__)
  __m128i v[4];
  explicit Bytes64(const char* p)
      : v{_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)),
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48))} {}
  // One bit for each byte that is `c`, the first byte in the lowest bit.
  [[gnu::always_inline]] std::uint64_t Mask(char c) const {
    const __m128i wanted = _mm_set1_epi8(c);
    const auto m0 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[0], wanted)));
    const auto m1 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[1], wanted)));
    const auto m2 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[2], wanted)));
    const auto m3 = static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v[3], wanted)));
    return std::uint64_t{m0} | (std::uint64_t{m1} << 16) | (std::uint64_t{m2} << 32) |
           (std::uint64_t{m3} << 48);
  }
  // Whether any byte is `c`: cheaper than Mask() where that is mostly no.
  [[gnu::always_inline]] bool Any(char c) const {
    const __m128i wanted = _mm_set1_epi8(c);
    const __m128i found =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v[0], wanted), _mm_cmpeq_epi8(v[1], wanted)),
                     _mm_or_si128(_mm_cmpeq_epi8(v[2], wanted), _mm_cmpeq_epi8(v[3], wanted)));
    return _mm_movemask_epi8(found) != 0;
  }
  // Not 0 when any byte is not ASCII.
  [[gnu::always_inline]] unsigned High() const {
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]))));
  }
#else
  const char* p;
  explicit Bytes64(const char* bytes) : p(bytes) {}
  std::uint64_t Mask(char c) const {
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(p[i] == c) << i;
    return mask;
  }
  bool Any(char c) const { return Mask(c) != 0; }
  unsigned High() const {
    unsigned high = 0;
    for (int i = 0; i < 64; ++i) high |= static_cast<unsigned char>(p[i]) >> 7;
    return high;
  }
#endif
};

// One bit for each byte of the 64 at `p` that is `c`, the first byte in the lowest bit. A line
// every few dozen bytes makes a search call per line cost more than the reading.
[[gnu::always_inline]] inline std::uint64_t ByteMask(const char* p, char c) {
  return Bytes64(p).Mask(c);
}

// A line of `length` bytes that begins with `first` and ends in `before_last`, `last` is a
// page-break marker: it begins with "#" and ends in "NP" in either case (OR-ing 0x20 folds only N
// and P onto n and p).
inline bool IsPageBreak(char first, char before_last, char last, std::uint64_t length) {
  return length >= 2 && first == '#' && (before_last | 0x20) == 'n' && (last | 0x20) == 'p';
}

}  // namespace quillory::booklet
