// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "booklet/encoding.h"
#include "booklet/numbers.h"

namespace quillory::booklet {

// Long lines wrapped into rows of at most `width` columns (width ≥ 1, columns as columns.h counts
// them, from each row's start), instead of rows cut off at the paper's edge. While a line takes
// more columns than the width: if a space or a tab begins at or before column `width` (the text
// before it fits), the row is the text before the last such one and the line goes on after it;
// otherwise the row is the most characters that fit, and at least one. A character of 0 columns is
// never parted from the character before it, a space or tab followed by one is no place to break,
// and the character after a zero width joiner stays with it. What remains is the last row. The
// characters are decoded by the encoding: UTF-8 code points (the bytes are valid UTF-8), or
// Windows-1252 bytes. A line without tabs or characters of 2 or 0 columns wraps after the same
// characters as when every character was counted as one.

// The next row of what is left of a line, `rest`: its length in bytes, and where the line goes on
// (past the row, or past the space or tab dropped after it). A rest of at most `width` columns is
// the last row, next == rest.size().
struct WrapCut {
  std::size_t row;
  std::size_t next;
};
WrapCut NextWrappedRow(std::string_view rest, Encoding encoding, std::int64_t width);

}  // namespace quillory::booklet
