// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quillory::booklet {

// How the bytes of a text file are turned into characters: UTF-8 when the whole file is valid
// UTF-8, otherwise Windows-1252 (every byte one character, so text read and written back unchanged
// keeps its bytes).
enum class Encoding { kUtf8, kWindows1252 };

// Whether every byte is a character of its own in `encoding`. A switch, so that a new encoding is
// a compile error here rather than taken silently for one of these.
constexpr bool IsSingleByte(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8:
      return false;
    case Encoding::kWindows1252:
      return true;
  }
  return false;
}

// The character a Windows-1252 byte stands for. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same value.
char32_t Windows1252ToUnicode(std::uint8_t byte);

// The byte for a character, or nothing when Windows-1252 cannot hold it.
std::optional<std::uint8_t> UnicodeToWindows1252(char32_t c);

// True when `bytes` is complete, valid UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF). Since CR and LF never occur inside a sequence, a file is valid exactly when each of
// its lines is.
bool IsValidUtf8(std::string_view bytes);

// For bytes that more may follow: how many of them can be checked for UTF-8 now, that is all but
// a last sequence that the end may cut short (its lead byte and up to two bytes after it).
std::size_t CompleteUtf8Length(std::string_view bytes);

}  // namespace quillory::booklet
