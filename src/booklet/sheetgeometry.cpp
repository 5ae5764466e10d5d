// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/sheetgeometry.h"

#include <algorithm>
#include <cmath>

namespace quillory::booklet {
namespace {

bool Known(float value) { return value >= 0; }

}  // namespace

float SheetGeometry::PageWidth() const {
  float width = left.clip - left.column;
  if (right.clip >= 0) width = std::min(width, right.clip - right.column);
  return width;
}

SheetGeometry GeometryOfSheet(const PaperGeometry& paper, const SheetLayout& layout) {
  SheetGeometry geometry;
  const bool fold_known = Known(paper.middle);
  const auto gutter = static_cast<float>(std::max(layout.gutter_mm, 0.0) * kTwipsPerMm);
  geometry.left.column = geometry.pitch * kLeftColumn;
  geometry.right.column = geometry.pitch * kRightColumn;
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
  return geometry;
}

double MmOfTwips(float twips) { return std::round(twips / kTwipsPerMm * 10) / 10; }

}  // namespace quillory::booklet
