// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/spreadprinter.h"

#include <algorithm>
#include <cmath>

namespace quillory::booklet {

// Puts the two pages of a spread on a printer row by row, and works out from the same sheet
// geometry how many characters a line may hold. PlaceSpread first sets the encoding and the
// layout's paper, then asks for the geometry, and sets a clip before each row it hands to PrtText.
// PrintSpread does the same and then ends the document.
void PrtText(booklet::Printer& printer, std::string_view ThisText, float ThisX, float ThisY,
             const std::string& ThisFont, float ThisSize, bool ThisBold) {
  printer.SetFontSize(ThisSize);
  printer.SetFontName(ThisFont);
  printer.SetFontBold(ThisBold);
  printer.SetCurrentX(ThisX);
  printer.SetCurrentY(ThisY);
  printer.Print(ThisText);
}

std::string SheetSideName(std::string_view book_file_name, std::int64_t page,
                          std::int64_t page_total) {
  const auto [left, right] = SheetSidePages(page, page_total);
  return std::string(book_file_name) + ", pages " + std::to_string(left) + " and " +
         std::to_string(right);
}

ColumnClips ClipsFor(const booklet::PaperGeometry& paper) {
  const SheetGeometry geometry = GeometryOfSheet(paper, {});
  return {geometry.left.clip, geometry.right.clip};
}

std::int64_t WrapWidth(const SheetGeometry& geometry, float character_width) {
  // Written as a negation so that a NaN width also counts as not known.
  if (!(character_width > 0)) return 0;
  // A character that ends exactly at the limit still prints.
  const auto fits =
      static_cast<std::int64_t>(std::floor(geometry.PageWidth() / character_width + 1e-4f));
  // A page narrower than one character still gives 1, since 0 means the character width is not
  // known.
  return std::max<std::int64_t>(fits, 1);
}

std::int64_t WrapWidth(booklet::Printer& printer, const PrintSettings& settings) {
  printer.SetSheetPaper(settings.layout.paper);
  // The layout is that of sheet 1 with the default rows, so creep does not change the wrap width.
  // The font is measured at its scaled size, as it will print.
  const SheetGeometry geometry = GeometryOfSheet(printer.KnownPaper(), settings.layout);
  return WrapWidth(
      geometry, printer.CharacterWidth(settings.font_name, geometry.FontSize(settings.font_size)));
}

void PlaceSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row) {
  printer.SetEncoding(encoding);
  printer.SetSheetPaper(settings.layout.paper);
  // The spread's own sheet number and row count go in here, so creep and scale follow the side
  // being printed.
  const SheetGeometry geometry =
      GeometryOfSheet(printer.Paper(), settings.layout, spread.sheet, RowsOf(spread));
  const float size = geometry.FontSize(settings.font_size);
  const auto rows = static_cast<int>(std::max(spread.left.size(), spread.right.size()));
  for (int row = 0; row < rows; ++row) {
    // Called before the skips below, so a follower also hears of rows that are empty or do not
    // fit.
    if (on_row) on_row(row);
    // A row below the printable area would be lost off the paper; the count of cut rows told it.
    if (!geometry.RowFits(row)) continue;
    const float y = geometry.RowY(row);
    if (row < static_cast<int>(spread.left.size()) && !spread.left[row].empty()) {
      printer.SetClipRight(geometry.left.clip);
      PrtText(printer, spread.left[row], geometry.left.column, y, settings.font_name, size, true);
    }
    if (row < static_cast<int>(spread.right.size()) && !spread.right[row].empty()) {
      // The clip is printer state shared by both columns; under the left page's limit the right
      // row would be cut off near its start.
      printer.SetClipRight(geometry.right.clip);
      PrtText(printer, spread.right[row], geometry.right.column, y, settings.font_name, size, true);
    }
  }
  // A negative clip lifts the limit, so the last row's clip does not cut text printed later.
  printer.SetClipRight(-1);
}

bool PrintSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row,
                 PrintFailure* failure) {
  PlaceSpread(printer, spread, encoding, settings, on_row);
  return printer.EndDoc(failure);
}

}  // namespace quillory::booklet
