// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "booklet/encoding.h"
#include "booklet/printer.h"
#include "booklet/sheetlayout.h"
#include "booklet/spread.h"

namespace quillory::booklet {

// Where a sheet side's rows go on the printed page, in layout units of kFac twips.
inline constexpr int kFac = 250;
inline constexpr int kVertOffset = 1;  // rows left free above the first
inline constexpr int kLeftColumn = 1;
inline constexpr int kRightColumn = 35;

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

// Places one row of text on the printer: font size, font name and bold first, then x = Fac·ThisX
// and y = Fac·(VertOffset + ThisY) in twips, then the text.
void PrtText(booklet::Printer& printer, std::string_view ThisText, int ThisX, int ThisY,
             int VertOffset, int Fac, const std::string& ThisFont, float ThisSize, bool ThisBold);

// The name a sheet side's print job carries in the print queue: the book's file name and the two
// pages, left (even) first: "book.txt, pages 8 and 1" for page 1 or 8 of eight.
std::string SheetSideName(std::string_view book_file_name, std::int64_t page,
                          std::int64_t page_total);

// Where the rows of each column are cut off, in twips (negative: nowhere).
struct ColumnClips {
  float left;
  float right;
};

// A left row ends at the right page's start, or before that at the fold (the paper's middle) or
// the printable edge; a right row ends at the printable edge. Limits the paper does not tell are
// not applied.
ColumnClips ClipsFor(const booklet::PaperGeometry& paper);

// How many columns of characters `character_width` twips wide fit the narrower page of a sheet side
// on `paper`, from each page's column to where its rows are cut off (ClipsFor): the width long
// lines wrap at. At least 1; 0 when the character width is not known.
std::int64_t WrapWidth(const booklet::PaperGeometry& paper, float character_width);

// The width long lines wrap at in the print font of `settings` on the paper `printer` knows
// without asking (Printer::KnownPaper).
std::int64_t WrapWidth(booklet::Printer& printer, const PrintSettings& settings);

// Places a sheet side's rows on the printer's current page, as PrintSpread does, without ending
// the document.
void PlaceSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row);

// Prints a sheet side as one print document of one page: row r of the left page at column 1 and
// of the right page at column 35, bold, skipping empty rows. Rows are cut off by ClipsFor(), so
// that each page stays on its half of the sheet. `on_row(r)` runs before row r prints, so that a
// window can follow the loop. False, with what failed in *failure (which may be null), when
// printing failed.
bool PrintSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row,
                 PrintFailure* failure);

}  // namespace quillory::booklet
