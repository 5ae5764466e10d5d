// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "booklet/printer.h"

namespace quillory::booklet {

// The marks on each front of a booklet's sheets, when the layout asks for them: a short line at
// the fold on the top edge and on the bottom edge, so that the stack is folded straight, and the
// sheet's number in the empty strip under the rows, so that loose sheets and sections go back in
// order and a jammed sheet is found for the reprint. None of them stands on the rows.

// The number of the sheet that holds side `side` (from 1) of a booklet of `pages` pages (the
// job's count, JobPages) in sections of `sheets_per_section` sheets (0 for one booklet): the
// section is told only when there is more than one.
SheetNumber SheetNumberOf(std::int64_t pages, std::int64_t sheets_per_section, std::int64_t side);

// The strip under the rows that the sheet's number needs (7-point type, a millimetre above it and
// some to spare): paper whose grid is scaled to fit its height leaves it when the marks are asked
// for.
inline constexpr float kSheetNumberStripTwips = 180 + 1.5f * 1440 / 25.4f;

// Where a sheet side's rows stand, in twips of the printable area: the left page's column, the
// top of the first row and the bottom of the last.
struct RowsArea {
  float left = 0;
  float top = 0;
  float bottom = 0;
};

// Prints the marks of a front whose rows stand in `rows` on `paper`: the fold marks where the
// fold is known (the bottom one where the printable height is), the number where the strip under
// the rows has room for it.
void PlaceFrontMarks(booklet::Printer& printer, const PaperGeometry& paper, const RowsArea& rows,
                     const SheetNumber& number);

}  // namespace quillory::booklet
