// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "booklet/encoding.h"

namespace quillory::booklet {

// How many columns of the fixed-pitch print font a row takes as it prints: the one rule that the
// wrap, the printed page, the count of cut rows and the lists on screen share.
//
// East Asian wide and fullwidth characters take 2 columns; nonspacing and enclosing marks, format
// characters and the other characters that print nothing of their own take 0 and stay with the
// character before them; every other character takes 1, the stand-in of a character held out of
// the editor (editorlines.h) among them. A tab advances to the next multiple of kTabColumns.

inline constexpr std::int64_t kTabColumns = 8;

// The columns of `c` (a tab aside): 0, 1 or 2.
int CharacterColumns(char32_t c);

// One character at the start of `bytes` (not empty) in `encoding`: what it is and how many bytes
// it takes. In UTF-8 a byte that begins no valid sequence is one character of its own, U+FFFD.
struct RowCharacter {
  char32_t c;
  std::size_t length;
};
RowCharacter FirstCharacter(std::string_view bytes, Encoding encoding);

// The column a character that begins at `column` ends at.
inline std::int64_t ColumnAfter(std::int64_t column, char32_t c) {
  return c == U'\t' ? (column / kTabColumns + 1) * kTabColumns : column + CharacterColumns(c);
}

// The columns of a row, printed from its first column; counting stops once past `most`, which
// is then exceeded by an unspecified amount.
std::int64_t RowColumns(std::string_view row, Encoding encoding,
                        std::int64_t most = std::numeric_limits<std::int64_t>::max());

// Whether `row` holds a character of 0 columns: a mark or the like, which prints only when the
// row is laid out with the characters around it.
bool HasZeroColumns(std::string_view row, Encoding encoding);

// The row with each tab replaced by the spaces up to the next tab stop, in the same encoding:
// what the printed page and the lists show for it.
std::string ExpandTabs(std::string_view row, Encoding encoding);

}  // namespace quillory::booklet
