// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "booklet/encoding.h"
#include "booklet/printer.h"
#include "booklet/sheetgeometry.h"
#include "booklet/sheetlayout.h"
#include "booklet/spread.h"

namespace quillory::booklet {

// The print font the main window starts with.
inline constexpr char kDefaultPrintFontName[] = "Courier New";
inline constexpr float kDefaultPrintFontSize = 8.25f;

// How the rows print: their font, and how the sheet is laid out for binding and the printer.
struct PrintSettings {
  PrintSettings(std::string name = {}, float size = 0, SheetLayout sheet_layout = {})
      : font_name(std::move(name)), font_size(size), layout(std::move(sheet_layout)) {}
  std::string font_name;
  float font_size = 0;
  SheetLayout layout;
};

// Places one row of text on the printer: font size, font name and bold first, then x and y in
// twips, then the text.
void PrtText(booklet::Printer& printer, std::string_view ThisText, float ThisX, float ThisY,
             const std::string& ThisFont, float ThisSize, bool ThisBold);

// The name a sheet side's print job carries in the print queue: the book's file name and the two
// pages, left (even) first: "book.txt, pages 8 and 1" for page 1 or 8 of eight.
std::string SheetSideName(std::string_view book_file_name, std::int64_t page,
                          std::int64_t page_total);

// Where the rows of each column are cut off, in twips (negative: nowhere).
struct ColumnClips {
  float left;
  float right;
};

// The clips of the sheet side on `paper` with no layout chosen (GeometryOfSheet).
ColumnClips ClipsFor(const booklet::PaperGeometry& paper);

// How many columns of characters `character_width` twips wide fit the narrower page of a sheet side
// laid out as `geometry` says, from each page's column to where its rows are cut off: the width
// long lines wrap at. At least 1; 0 when the character width is not known.
std::int64_t WrapWidth(const SheetGeometry& geometry, float character_width);

// The width long lines wrap at: the same for the sheet laid out as `settings` say on the paper
// `printer` knows without asking (Printer::KnownPaper), in their print font as `printer` measures
// it. The window, the tools and the printers all take it from here.
std::int64_t WrapWidth(booklet::Printer& printer, const PrintSettings& settings);

// Places a sheet side's rows on the printer's current page, as PrintSpread does, without ending
// the document.
void PlaceSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row);

// Prints a sheet side as one print document of one page: each page's rows where GeometryOfSheet
// puts them for the printer's paper and the layout of `settings`, bold, skipping empty rows. Rows
// are cut off at their page's clip, so that each page stays on its half of the sheet and out of
// the space at the fold. `on_row(r)` runs before row r prints, so that a
// window can follow the loop. False, with what failed in *failure (which may be null), when
// printing failed.
bool PrintSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row,
                 PrintFailure* failure);

}  // namespace quillory::booklet
