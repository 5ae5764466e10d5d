// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::booklet {

// A sheet of paper by its size in millimetres, upright (width <= height); a booklet's sheet is
// printed with its long side across.
struct PaperSize {
  std::string name;  // "A4", "Letter", ...; empty for a size given in millimetres
  double width_mm = 0;
  double height_mm = 0;
  bool operator==(const PaperSize&) const = default;
};

// The papers known by name, as the tools and the window offer them: A4, A5, A3, Letter, Legal.
const std::vector<PaperSize>& NamedPapers();

// The paper of that name, in any case ("a5", "LETTER"); nothing for a name not known.
std::optional<PaperSize> PaperNamed(std::string_view name);

// A paper as a command line gives it: a name PaperNamed knows, or a size in millimetres
// "WxHmm" ("100x150mm", "148.5x210mm"), which has no name and is kept upright whichever way it
// was given. Nothing for any other text, for a side that is not more than 0, and for one longer
// than kMostPaperMm.
std::optional<PaperSize> ParsePaperSize(std::string_view text);

// The longest side a sheet may have: what a PDF page holds, 200 inches.
inline constexpr double kMostPaperMm = 5080;

// How a booklet's sheet is laid out for binding and for the printer at hand. Every choice is off
// by default, and the default layout prints exactly the grid the program always printed: the
// sheet-side printing, the booklet printer, the cut-row count, the wrap width, the preview, the
// tools and the window all take their layout from one such value.
struct SheetLayout {
  static constexpr double kMostGutterMm = 50;
  static constexpr double kMostCreepMm = 1;
  static constexpr double kMostShiftMm = 10;

  // The paper to print on; no name and no size for the printer's own paper (or the place's usual
  // paper, for a file).
  PaperSize paper;
  bool HasPaper() const { return paper.width_mm > 0 && paper.height_mm > 0; }
  // Kept free of text on each side of the fold, 0 to kMostGutterMm.
  double gutter_mm = 0;
  // The paper's thickness, 0 to kMostCreepMm: sheet k from the outside of its section moves the
  // text of its pages toward the fold by (k - 1) times this, so that a thick fold lines up once
  // trimmed.
  double creep_mm = 0;
  // Every back drawn turned half a turn about the sheet's centre, for a printer that turns the
  // sheet on its long edge.
  bool turn_backs = false;
  // Every back's text moved by this much, x to the right and y downward as the printed back is
  // seen, each within kMostShiftMm: lines the backs up with the fronts.
  double back_shift_x_mm = 0;
  double back_shift_y_mm = 0;
  // Short marks at the fold and "sheet K of N" at the foot of each front.
  bool marks = false;

  bool operator==(const SheetLayout&) const = default;
};

}  // namespace quillory::booklet
