/*
 * Converts between Windows-1252 bytes and Unicode, and judges whether bytes are valid UTF-8. The
 * two conversions share the kHigh table, one indexing it and the other searching it; outside 0x80
 * to 0x9F a byte and its code point are the same number. IsValidUtf8 stands apart from them and
 * accepts empty input.
 */
#include "platform/encoding.h"

#include <cstring>

namespace quillory::platform {
namespace {

// 0x80 to 0x9F of Windows-1252; the undefined five map to the C1 control of the same value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

char32_t Windows1252ToUnicode(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
  return byte;
}

std::optional<std::uint8_t> UnicodeToWindows1252(char32_t c) {
  // U+0080 to U+009F are left to the table, as only five of them have a byte: U+0081 is found
  // there, U+0080 is not.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<std::uint8_t>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return static_cast<std::uint8_t>(0x80 + i);
  }
  return std::nullopt;
}

bool IsValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    // ASCII eight bytes at a time: most text is mostly ASCII.
    while (end - p >= 8) {
      std::uint64_t word;
      // The copy is needed because p may not be aligned for a 64-bit read.
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ULL) break;
      p += 8;
    }
    if (p == end) break;
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int length;
    // The range of the second byte, narrowed below for four lead bytes: E0 80 80 fails because 80
    // is under A0.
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

}  // namespace quillory::platform
