// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/encoding.h"

#include <cstring>

namespace quillory::booklet {
namespace {

// 0x80 to 0x9F of Windows-1252; the undefined five map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The first byte at or after `p` that is not ASCII, or `end`. Looks at whole words of eight bytes:
// most text is mostly ASCII, and most lines are short, so their tail is one overlapping word.
const unsigned char* SkipAscii(const unsigned char* begin, const unsigned char* p,
                               const unsigned char* end) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  while (end - p >= 32) {
    std::uint64_t words[4];
    std::memcpy(words, p, sizeof words);
    if ((words[0] | words[1] | words[2] | words[3]) & kHighBits) break;
    p += 32;
  }
  while (end - p >= 8) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    if (word & kHighBits) break;
    p += 8;
  }
  if (end - p < 8 && end - begin >= 8) {
    std::uint64_t word;
    std::memcpy(&word, end - 8, 8);
    if (!(word & kHighBits)) return end;
  }
  while (p < end && *p < 0x80) ++p;
  return p;
}

}  // namespace

char32_t Windows1252ToUnicode(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

std::optional<std::uint8_t> UnicodeToWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const auto* p = begin;
  while (p < end) {
    p = SkipAscii(begin, p, end);
    if (p == end) break;
    const unsigned char b = *p;
    int length;
    unsigned char lower = 0x80, upper = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      if (b == 0xE0) lower = 0xA0;  // overlong
      if (b == 0xED) upper = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      if (b == 0xF0) lower = 0x90;  // overlong
      if (b == 0xF4) upper = 0x8F;  // past U+10FFFF
    } else {
      return false;
    }
    if (end - p < length) return false;
    if (p[1] < lower || p[1] > upper) return false;
    for (int k = 2; k < length; ++k) {
      if (p[k] < 0x80 || p[k] > 0xBF) return false;
    }
    p += length;
  }
  return true;
}

std::size_t CompleteUtf8Length(std::string_view bytes) {
  const auto* const b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t end = bytes.size();
  std::size_t lead = end;
  while (lead > 0 && end - lead < 4 && (b[lead - 1] & 0xC0) == 0x80) --lead;
  if (lead > 0 && b[lead - 1] >= 0xC0) {
    const std::size_t length = b[lead - 1] >= 0xF0 ? 4 : b[lead - 1] >= 0xE0 ? 3 : 2;
    if (end - (lead - 1) < length) return lead - 1;
  }
  return end;
}

}  // namespace quillory::booklet
