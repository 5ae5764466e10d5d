// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/marks.h"

#include <algorithm>

#include "booklet/format.h"
#include "booklet/sections.h"
#include "booklet/sheetgeometry.h"

namespace quillory::booklet {
namespace {

constexpr auto kTwipsPerMm = static_cast<float>(booklet::kTwipsPerMm);
// A fold mark is this long, or shorter where the rows begin closer to the edge.
constexpr float kFoldMarkTwips = 3 * kTwipsPerMm;
// The sheet's number in small type (7 points, a line of about this height) stands this far above
// the printable area's bottom edge, and at least this far under the last row.
constexpr float kNumberHeightTwips = 180;
constexpr float kNumberAboveEdgeTwips = 4 * kTwipsPerMm;
constexpr float kNumberUnderRowsTwips = 1 * kTwipsPerMm;
static_assert(kNumberHeightTwips + kNumberUnderRowsTwips < kSheetNumberStripTwips);
// A mark keeps this much of the room between the edge and the rows free.
constexpr float kMarkShare = 0.7f;

}  // namespace

SheetNumber SheetNumberOf(std::int64_t pages, std::int64_t sheets_per_section, std::int64_t side) {
  SheetNumber number;
  number.sheet = (side + 1) / 2;
  number.sheets = pages / Format::kPagesPerSheet;
  const std::int64_t sections = SectionCount(pages, sheets_per_section);
  if (sections > 1) {
    number.section = PlaceOfSide(pages, sheets_per_section, side).section;
    number.sections = sections;
  }
  return number;
}

void PlaceFrontMarks(booklet::Printer& printer, const PaperGeometry& paper, const RowsArea& rows,
                     const SheetNumber& number) {
  const float height = paper.printable_height;
  if (paper.middle >= 0) {
    printer.DrawLine(paper.middle, 0, paper.middle,
                     std::min(kFoldMarkTwips, kMarkShare * std::max(rows.top, 0.0f)));
    if (height > rows.bottom) {
      const float room = height - rows.bottom;
      printer.DrawLine(paper.middle, height - std::min(kFoldMarkTwips, kMarkShare * room),
                       paper.middle, height);
    }
  }
  // Low in the strip, by the bottom edge; where the height is not known, just under the rows.
  const float under_rows = rows.bottom + kNumberUnderRowsTwips;
  float y = under_rows;
  if (height >= 0) {
    y = std::max(under_rows, height - kNumberAboveEdgeTwips - kNumberHeightTwips);
    if (y + kNumberHeightTwips > height) return;
  }
  printer.PrintSheetNumber(number, rows.left, y);
}

}  // namespace quillory::booklet
