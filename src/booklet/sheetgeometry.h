// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "booklet/printer.h"
#include "booklet/sheetlayout.h"

namespace quillory::booklet {

// A sheet side is laid out on a grid of steps this many twips wide and high: its rows one step
// apart, the pages' columns a whole number of steps from the printable area's left edge.
inline constexpr int kGridTwips = 250;
inline constexpr int kVertOffset = 1;  // steps left free above the first row
inline constexpr int kLeftColumn = 1;
inline constexpr int kRightColumn = 35;

inline constexpr double kTwipsPerMm = 1440 / 25.4;

// Where one page's rows print on a sheet side, in twips from the printable area's left edge.
struct PageGeometry {
  float column = 0;  // where each row begins
  float clip = -1;   // where its rows are cut off; negative where no limit is known
};

// How one sheet side is laid out on its paper.
struct SheetGeometry {
  float pitch = kGridTwips;  // twips from one row to the next
  PageGeometry left;
  PageGeometry right;

  // The top of row `row` (from 0), in twips from the printable area's top edge.
  float RowY(int row) const { return pitch * static_cast<float>(kVertOffset + row); }
  // The width of the narrower page, from its column to its clip: the width long lines wrap at.
  float PageWidth() const;
};

// The layout of a sheet side on `paper`: the left page at step 1, the right one at step 35 or at
// the fold plus the space at the fold, whichever is further; a left row is cut at the right
// page's column, the space at the fold or the printable edge, a right row at the printable edge.
// Limits the paper does not tell are not applied.
SheetGeometry GeometryOfSheet(const PaperGeometry& paper, const SheetLayout& layout);

// Millimetres of twips, rounded to a tenth, for the user to be told.
double MmOfTwips(float twips);

}  // namespace quillory::booklet
