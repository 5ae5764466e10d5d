// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/wholesheets.h"

#include <algorithm>

namespace quillory::booklet {

std::int64_t SheetOfPlace(std::int64_t pages, BookletSides sides, std::int64_t place) {
  switch (sides) {
    case BookletSides::kAll:
      return (place + 1) / 2;
    case BookletSides::kFronts:
    case BookletSides::kBacks:
      return place;
    case BookletSides::kFrontsThenBacks: {
      const std::int64_t fronts = OrderSideCount(pages, BookletSides::kFronts);
      return place <= fronts ? place : place - fronts;
    }
  }
  return 0;
}

SheetSpan SheetsOfPlaces(std::int64_t pages, BookletSides sides, std::int64_t first,
                         std::int64_t last) {
  const std::int64_t fronts = OrderSideCount(pages, BookletSides::kFronts);
  if (sides == BookletSides::kFrontsThenBacks && first <= fronts && last > fronts) {
    // From a front to a back: the fronts from `first` on to the last sheet, the backs from the
    // first sheet on.
    return {1, fronts};
  }
  const SheetSpan span{SheetOfPlace(pages, sides, first), SheetOfPlace(pages, sides, last)};
  return {std::min(span.first, span.last), std::max(span.first, span.last)};
}

bool IsWholeSheets(std::int64_t pages, BookletSides sides, std::int64_t first, std::int64_t last) {
  switch (sides) {
    case BookletSides::kAll:
      return first % 2 == 1 && last % 2 == 0;
    case BookletSides::kFronts:
    case BookletSides::kBacks:
      return true;
    case BookletSides::kFrontsThenBacks:
      // Both sides of a run of sheets stand together in this order only as the whole booklet.
      return first == 1 && last == OrderSideCount(pages, sides);
  }
  return false;
}

}  // namespace quillory::booklet
