// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "booklet/format.h"
#include "booklet/printer.h"
#include "booklet/sheetlayout.h"

namespace quillory::booklet {

// A sheet side is laid out on a grid of steps this many twips wide and high: its rows one step
// apart, the pages' columns a whole number of steps from the printable area's left edge.
inline constexpr int kGridTwips = 250;
inline constexpr int kVertOffset = 1;  // steps left free above the first row
inline constexpr int kLeftColumn = 1;
inline constexpr int kRightColumn = 35;

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kTwipsPerPoint = 20;
inline constexpr double kTwipsPerMm = kTwipsPerInch / 25.4;

// The right page's column stands this far past the fold on A4 (on the program's PDF files, whose
// margins are 10 points): on other paper the right page keeps this space at the fold, scaled.
inline constexpr double kA4FoldSpaceTwips =
    kGridTwips * kRightColumn - (297 / 2.0 * kTwipsPerMm - 10 * 20);

// Where one page's rows print on a sheet side, in twips from the printable area's left edge.
struct PageGeometry {
  float column = 0;  // where each row begins
  float clip = -1;   // where its rows are cut off; negative where no limit is known
};

// How one sheet side is laid out on its paper.
struct SheetGeometry {
  // The grid and the print font against the grid of A4: 1, or less where the paper is too short
  // for a page's rows.
  float scale = 1;
  float pitch = kGridTwips;  // twips from one row to the next
  PageGeometry left;
  PageGeometry right;
  // Rows of a page that stand on the printable area; negative for all.
  int rows_that_fit = -1;
  // How far, in twips, the creep of this sheet would have brought a page's text into the space at
  // the fold (or, with none, past the fold), and was held back.
  float creep_held_back = 0;

  // The top of row `row` (from 0), in twips from the printable area's top edge.
  float RowY(int row) const { return pitch * static_cast<float>(kVertOffset + row); }
  bool RowFits(int row) const { return rows_that_fit < 0 || row < rows_that_fit; }
  // The print font's size on this grid.
  float FontSize(float points) const { return points * scale; }
  // The width of the narrower page, from its column to its clip: the width long lines wrap at.
  float PageWidth() const;
};

// The layout of a sheet side of sheet `sheet` (from 1, the outermost of its section) on `paper`,
// with `rows` rows to a page:
// - on A4 and Letter, and on paper whose size is not known, the grid the program always printed:
//   the left page at step 1, the right one at step 35 or at the fold plus the space at the fold,
//   whichever is further;
// - on other paper the grid is scaled (never up) until a page's rows and the free step above them
//   fit the printable height; the left page begins one step from the printable edge, the right
//   one at the fold plus the A4 space at the fold (scaled) or the space at the fold, whichever is
//   larger;
// - a left row is cut at the right page's column, the space at the fold or the printable edge,
//   a right row at the printable edge; a row that falls below the printable area does not print;
// - the creep moves both pages' text toward the fold by (sheet - 1) × the paper's thickness, each
//   as far as a page of the narrower page's width keeps out of the space at the fold (rows of the
//   wrap width are never cut by it); the rest is held back.
// Limits the paper does not tell are not applied.
SheetGeometry GeometryOfSheet(const PaperGeometry& paper, const SheetLayout& layout,
                              std::int64_t sheet = 1, int rows = Format{}.rows_per_page);

// The sheet, from 1 for the outermost of its section, that holds pages `left` and `right` of a
// booklet in sections of `sheets_per_section` sheets (0: one booklet), as sections.h lays them.
std::int64_t SheetFromOutside(std::int64_t sheets_per_section, std::int64_t left,
                              std::int64_t right);

// Millimetres of twips for the user to be told, rounded up to a tenth: a length is never told as
// none.
double MmOfTwips(float twips);

}  // namespace quillory::booklet
