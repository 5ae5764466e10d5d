// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/spreadprinter.h"

#include <algorithm>
#include <cmath>

namespace quillory::booklet {

void PrtText(booklet::Printer& printer, std::string_view ThisText, int ThisX, int ThisY,
             int VertOffset, int Fac, const std::string& ThisFont, float ThisSize, bool ThisBold) {
  printer.SetFontSize(ThisSize);
  printer.SetFontName(ThisFont);
  printer.SetFontBold(ThisBold);
  printer.SetCurrentX(static_cast<float>(Fac * ThisX));
  printer.SetCurrentY(static_cast<float>(Fac * (VertOffset + ThisY)));
  printer.Print(ThisText);
}

std::string SheetSideName(std::string_view book_file_name, std::int64_t page,
                          std::int64_t page_total) {
  const auto [left, right] = SheetSidePages(page, page_total);
  return std::string(book_file_name) + ", pages " + std::to_string(left) + " and " +
         std::to_string(right);
}

ColumnClips ClipsFor(const booklet::PaperGeometry& paper) {
  ColumnClips clips{static_cast<float>(kFac * kRightColumn), paper.printable_width};
  // No character of the left page may stand on the right one, past the fold, or off the paper.
  for (const float limit : {paper.middle, paper.printable_width}) {
    if (limit >= 0 && limit < clips.left) clips.left = limit;
  }
  return clips;
}

std::int64_t WrapWidth(const booklet::PaperGeometry& paper, float character_width) {
  if (!(character_width > 0)) return 0;
  const ColumnClips clips = ClipsFor(paper);
  float room = clips.left - static_cast<float>(kFac * kLeftColumn);
  if (clips.right >= 0) {
    room = std::min(room, clips.right - static_cast<float>(kFac * kRightColumn));
  }
  // A character that ends exactly at the limit still prints.
  const auto fits = static_cast<std::int64_t>(std::floor(room / character_width + 1e-4f));
  return std::max<std::int64_t>(fits, 1);
}

std::int64_t WrapWidth(booklet::Printer& printer, const PrintSettings& settings) {
  return WrapWidth(printer.KnownPaper(),
                   printer.CharacterWidth(settings.font_name, settings.font_size));
}

void PlaceSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row) {
  printer.SetEncoding(encoding);
  const ColumnClips clips = ClipsFor(printer.Paper());
  const auto rows = static_cast<int>(std::max(spread.left.size(), spread.right.size()));
  for (int row = 0; row < rows; ++row) {
    if (on_row) on_row(row);
    if (row < static_cast<int>(spread.left.size()) && !spread.left[row].empty()) {
      printer.SetClipRight(clips.left);
      PrtText(printer, spread.left[row], kLeftColumn, row, kVertOffset, kFac, settings.font_name,
              settings.font_size, true);
    }
    if (row < static_cast<int>(spread.right.size()) && !spread.right[row].empty()) {
      printer.SetClipRight(clips.right);
      PrtText(printer, spread.right[row], kRightColumn, row, kVertOffset, kFac, settings.font_name,
              settings.font_size, true);
    }
  }
  printer.SetClipRight(-1);
}

bool PrintSpread(booklet::Printer& printer, const Spread& spread, Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row,
                 PrintFailure* failure) {
  PlaceSpread(printer, spread, encoding, settings, on_row);
  return printer.EndDoc(failure);
}

}  // namespace quillory::booklet
