// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/wrap.h"

#include <cstring>

#include "booklet/spread.h"

namespace quillory::booklet {
namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The last space in the first `length` bytes of `text`, or `length` when there is none.
std::size_t LastSpace(std::string_view text, std::size_t length) {
  const void* at = ::memrchr(text.data(), ' ', length);
  return at ? static_cast<std::size_t>(static_cast<const char*>(at) - text.data()) : length;
}

}  // namespace

WrapCut NextWrappedRow(std::string_view rest, Encoding encoding, std::int64_t width) {
  const std::size_t size = rest.size();
  // Never more characters than bytes: a rest this short fits either way.
  if (width < 1 || size <= static_cast<std::size_t>(width)) return {size, size};
  const auto w = static_cast<std::size_t>(width);
  std::size_t row_end = w;     // bytes of the first w characters
  std::size_t window = w + 1;  // bytes of the first w + 1 characters
  if (encoding == Encoding::kUtf8) {
    // Walk to the start of character w + 1, then past it.
    std::size_t i = 0;
    for (std::size_t chars = 0; chars < w; ++chars) {
      ++i;
      while (i < size && IsContinuation(rest[i])) ++i;
      if (i == size) return {size, size};
    }
    row_end = i;
    ++i;
    while (i < size && IsContinuation(rest[i])) ++i;
    window = i;
  }
  const std::size_t space = LastSpace(rest, window);
  if (space < window) return {space, space + 1};
  return {row_end, row_end};
}

std::vector<std::string_view> WrapLine(std::string_view line, Encoding encoding,
                                       std::int64_t width) {
  std::vector<std::string_view> rows;
  for (;;) {
    const WrapCut cut = NextWrappedRow(line, encoding, width);
    rows.push_back(line.substr(0, cut.row));
    if (cut.row == line.size()) return rows;
    line.remove_prefix(cut.next);
  }
}

std::optional<std::int64_t> ParseWrapWidth(std::string_view text) {
  const std::optional<std::int64_t> width = ParseWholeNumber(text);
  if (!width || *width < 1) return {};
  return width;
}

}  // namespace quillory::booklet
