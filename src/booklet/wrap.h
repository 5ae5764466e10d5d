// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "booklet/encoding.h"

namespace quillory::booklet {

// Long lines wrapped into rows of at most `width` characters (width ≥ 1), instead of rows cut off
// at the paper's edge. While a line is longer than the width: if one of its first width + 1
// characters is a space, the row is the text before the last such space and the line goes on
// after it; otherwise the row is the first `width` characters and the line goes on after them.
// What remains is the last row. Characters are counted as decoded: UTF-8 code points (the bytes
// are valid UTF-8), or Windows-1252 bytes.

// The next row of what is left of a line, `rest`: its length in bytes, and where the line goes on
// (past the row, or past the space dropped after it). A rest of at most `width` characters is the
// last row, next == rest.size().
struct WrapCut {
  std::size_t row;
  std::size_t next;
};
WrapCut NextWrappedRow(std::string_view rest, Encoding encoding, std::int64_t width);

// Every row of `line`, views into it.
std::vector<std::string_view> WrapLine(std::string_view line, Encoding encoding,
                                       std::int64_t width);

// A width typed on a command line: digits only (no sign, no blanks), at least 1, small enough to
// hold. Nothing for any other text.
std::optional<std::int64_t> ParseWrapWidth(std::string_view text);

}  // namespace quillory::booklet
