// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/sheetgeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "booklet/marks.h"

namespace quillory::booklet {
namespace {

bool Known(float value) { return value >= 0; }

// Paper within a millimetre of these sizes (either way up) keeps the grid the program always
// printed, every position where it was.
constexpr double kTodaysPapersMm[][2] = {{210, 297}, {215.9, 279.4}};  // A4, Letter
constexpr double kSizeToleranceMm = 1;

bool KeepsTodaysGrid(const PaperGeometry& paper) {
  if (!(paper.paper_width > 0) || !(paper.paper_height > 0)) return true;
  const double across = paper.paper_width / kTwipsPerMm;
  const double down = paper.paper_height / kTwipsPerMm;
  const double shorter = std::min(across, down);
  const double longer = std::max(across, down);
  return std::any_of(std::begin(kTodaysPapersMm), std::end(kTodaysPapersMm), [&](const auto& size) {
    return std::abs(shorter - size[0]) <= kSizeToleranceMm &&
           std::abs(longer - size[1]) <= kSizeToleranceMm;
  });
}

}  // namespace

float SheetGeometry::PageWidth() const {
  float width = left.clip - left.column;
  if (right.clip >= 0) width = std::min(width, right.clip - right.column);
  return width;
}

SheetGeometry GeometryOfSheet(const PaperGeometry& paper, const SheetLayout& layout,
                              std::int64_t sheet, int rows) {
  SheetGeometry geometry;
  const bool todays = KeepsTodaysGrid(paper);
  const bool fold_known = Known(paper.middle);
  const auto gutter = static_cast<float>(std::max(layout.gutter_mm, 0.0) * kTwipsPerMm);
  const auto steps = static_cast<float>(kVertOffset + std::max(rows, 0));
  if (!todays && paper.printable_height > 0) {
    // The marks' number needs a strip under the rows, which today's grid always leaves.
    const float height = paper.printable_height - (layout.marks ? kSheetNumberStripTwips : 0);
    geometry.scale = std::clamp(height / (kGridTwips * steps), 0.0f, 1.0f);
  }
  geometry.pitch = kGridTwips * geometry.scale;
  geometry.left.column = geometry.pitch * kLeftColumn;
  if (todays || !fold_known) {
    geometry.right.column = geometry.pitch * kRightColumn;
  } else {
    geometry.right.column = paper.middle + static_cast<float>(kA4FoldSpaceTwips) * geometry.scale;
  }
  if (fold_known && gutter > 0) {
    geometry.right.column = std::max(geometry.right.column, paper.middle + gutter);
  }
  // No character of the left page may stand on the right one, in the space at the fold, past the
  // fold, or off the paper.
  geometry.left.clip = geometry.right.column;
  if (fold_known) {
    geometry.left.clip = std::min(geometry.left.clip, std::max(paper.middle - gutter, 0.0f));
  }
  if (Known(paper.printable_width)) {
    geometry.left.clip = std::min(geometry.left.clip, paper.printable_width);
  }
  geometry.right.clip = paper.printable_width;
  if (Known(paper.printable_height)) {
    // A row fits when the step it stands on ends on the printable area.
    const auto steps_down =
        static_cast<int>(std::floor(paper.printable_height / geometry.pitch + 1e-4f));
    geometry.rows_that_fit = std::max(steps_down - kVertOffset, 0);
  }
  // Creep: the inner sheets' pages stick out at the fore-edge of the folded section, and their
  // text moves toward the fold by as much, so that it lines up once the section is trimmed.
  if (sheet > 1 && layout.creep_mm > 0) {
    const auto shift =
        static_cast<float>(static_cast<double>(sheet - 1) * layout.creep_mm * kTwipsPerMm);
    const float left_room =
        std::max(geometry.left.clip - geometry.left.column - geometry.PageWidth(), 0.0f);
    const float right_room =
        fold_known ? std::max(geometry.right.column - (paper.middle + gutter), 0.0f) : shift;
    geometry.left.column += std::min(shift, left_room);
    geometry.right.column -= std::min(shift, right_room);
    geometry.creep_held_back = shift - std::min({shift, left_room, right_room});
  }
  return geometry;
}

std::int64_t SheetFromOutside(std::int64_t sheets_per_section, std::int64_t left,
                              std::int64_t right) {
  // Within a section of pages a..b, sheet k holds a + 2(k - 1) and the page after it, each beside
  // its partner further in; the sections begin every 4S pages from page 1.
  const std::int64_t outer = std::max<std::int64_t>(std::min(left, right), 1) - 1;
  const std::int64_t in_section =
      sheets_per_section > 0 ? outer % (Format::kPagesPerSheet * sheets_per_section) : outer;
  return in_section / 2 + 1;
}

double MmOfTwips(float twips) {
  return twips > 0 ? std::ceil(twips / kTwipsPerMm * 10 - 1e-3) / 10 : 0;
}

}  // namespace quillory::booklet
