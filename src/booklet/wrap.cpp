// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/wrap.h"

#include <algorithm>
#include <cstring>

#include "booklet/columns.h"

namespace quillory::booklet {
namespace {

// The last space in the first `length` bytes of `text`, or `length` when there is none.
std::size_t LastSpace(std::string_view text, std::size_t length) {
  const void* at = ::memrchr(text.data(), ' ', length);
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : length;
}

// Whether each of these bytes is a character of one column: ASCII but the tab (in either
// encoding), or a Windows-1252 byte but the soft hyphen.
bool OneColumnBytes(std::string_view bytes, Encoding encoding) {
  const bool windows = IsSingleByte(encoding);
  return std::all_of(bytes.begin(), bytes.end(), [windows](char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return b < 0x80 ? b != '\t' : windows && b != 0xAD;
  });
}

bool StartsWithZeroColumns(std::string_view bytes, Encoding encoding) {
  if (bytes.empty()) return false;
  const RowCharacter first = FirstCharacter(bytes, encoding);
  return first.c != U'\t' && CharacterColumns(first.c) == 0;
}

constexpr char32_t kZeroWidthJoiner = 0x200D;

// The cut of a rest that takes more columns than w, or none, found character by character.
WrapCut ColumnCut(std::string_view rest, Encoding encoding, std::size_t w) {
  const std::size_t size = rest.size();
  const auto width = static_cast<std::int64_t>(w);
  std::int64_t column = 0;
  std::size_t at = 0;
  std::size_t fits = 0;                        // the bytes of the whole characters that fit
  std::size_t space = std::string_view::npos;  // the last place to break found
  while (at < size) {
    // ASCII followed by ASCII is a piece of one byte: most text goes no further than this.
    const auto byte = static_cast<unsigned char>(rest[at]);
    if (byte < 0x80 && (at + 1 == size || static_cast<unsigned char>(rest[at + 1]) < 0x80)) {
      if ((byte == ' ' || byte == '\t') && column <= width) space = at;
      column = byte == '\t' ? ColumnAfter(column, U'\t') : column + 1;
      if (column > width) {
        if (space != std::string_view::npos) return {space, space + 1};
        const std::size_t row = fits > 0 ? fits : at + 1;
        return {row, row};
      }
      fits = ++at;
      continue;
    }
    // A character with the characters of 0 columns after it, and what a joiner joins to it.
    const RowCharacter first = FirstCharacter(rest.substr(at), encoding);
    std::size_t end = at + first.length;
    std::int64_t after = ColumnAfter(column, first.c);
    bool joined = first.c == kZeroWidthJoiner;
    while (end < size) {
      const RowCharacter next = FirstCharacter(rest.substr(end), encoding);
      const bool zero = next.c != U'\t' && CharacterColumns(next.c) == 0;
      if (!zero && !joined) break;
      if (!zero) after = ColumnAfter(after, next.c);
      joined = next.c == kZeroWidthJoiner;
      end += next.length;
    }
    const bool lone = end == at + 1;
    if (lone && (first.c == U' ' || first.c == U'\t') && column <= width) space = at;
    if (after > width) {
      if (space != std::string_view::npos) return {space, space + 1};
      const std::size_t row = fits > 0 ? fits : end;
      return {row, row};
    }
    fits = end;
    column = after;
    at = end;
  }
  return {size, size};
}

}  // namespace

WrapCut NextWrappedRow(std::string_view rest, Encoding encoding, std::int64_t width) {
  const std::size_t size = rest.size();
  if (width < 1) return {size, size};
  const auto w = static_cast<std::size_t>(width);
  // Without a tab no character takes more columns than bytes: a rest this short fits either way.
  if (size <= w && (size == 0 || !std::memchr(rest.data(), '\t', size))) return {size, size};
  // Where each character takes one column, as in most rows, the first w + 1 characters are w + 1
  // bytes and the cut is found without decoding them.
  const std::size_t window = std::min(size, w + 1);
  if (OneColumnBytes(rest.substr(0, window), encoding)) {
    if (size <= w) return {size, size};
    const std::size_t space = LastSpace(rest, window);
    if (space == window) return {w, w};
    // A space that a character of 0 columns follows is no place to break.
    if (space + 1 < window || !StartsWithZeroColumns(rest.substr(window), encoding)) {
      return {space, space + 1};
    }
  }
  return ColumnCut(rest, encoding, w);
}

}  // namespace quillory::booklet
