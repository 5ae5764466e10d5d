// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "booklet/bookletprinter.h"

namespace quillory::booklet {

// A reprint takes whole sheets: a sheet printed again with one of its sides alone would put that
// side on a fresh sheet, or one sheet's back on another's front. Sheet s carries side 2s − 1 on its
// front and side 2s on its back, in one booklet and in sections alike (bookletprinter.h). Here
// `pages` is the page count the job prints (JobPages), which the order of its sides rests on.

// Sheets `first` to `last` (from 1, both included).
struct SheetSpan {
  std::int64_t first = 0;
  std::int64_t last = 0;
  std::int64_t Count() const { return last - first + 1; }
  bool operator==(const SheetSpan&) const = default;
};

// The sheet that holds the side at place `place` (from 1) of the order `sides`.
std::int64_t SheetOfPlace(std::int64_t pages, BookletSides sides, std::int64_t place);

// The sheets, from the lowest to the highest, that hold the sides at places `first` to `last` of
// the order `sides` (both within the booklet): what a reprint of those sides prints, fronts and
// backs.
SheetSpan SheetsOfPlaces(std::int64_t pages, BookletSides sides, std::int64_t first,
                         std::int64_t last);

// Whether places `first` to `last` of the order `sides` are every side of the sheets that hold
// them, and nothing else. The fronts alone and the backs alone are one side of each sheet: a
// range of them is whole sheets of that pass.
bool IsWholeSheets(std::int64_t pages, BookletSides sides, std::int64_t first, std::int64_t last);

}  // namespace quillory::booklet
