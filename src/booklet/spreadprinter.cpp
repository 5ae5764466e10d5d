#include "booklet/spreadprinter.h"

namespace quillory::booklet {

void PrtText(platform::Printer& printer, std::string_view ThisText, int ThisX, int ThisY,
             int VertOffset, int Fac, const std::string& ThisFont, float ThisSize, bool ThisBold) {
  printer.SetFontSize(ThisSize);
  printer.SetFontName(ThisFont);
  printer.SetFontBold(ThisBold);
  printer.SetCurrentX(static_cast<float>(Fac * ThisX));
  printer.SetCurrentY(static_cast<float>(Fac * (VertOffset + ThisY)));
  printer.Print(ThisText);
}

void PlaceSpread(platform::Printer& printer, const Spread& spread, platform::Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row) {
  printer.SetEncoding(encoding);
  for (int row = 0; row < kRowsPerPage; ++row) {
    if (on_row) on_row(row);
    if (!spread.left[row].empty()) {
      // A long left row would run into the right page.
      printer.SetClipRight(static_cast<float>(kFac * kRightColumn));
      PrtText(printer, spread.left[row], kLeftColumn, row, kVertOffset, kFac, settings.font_name,
              settings.font_size, true);
    }
    if (!spread.right[row].empty()) {
      printer.SetClipRight(-1);
      PrtText(printer, spread.right[row], kRightColumn, row, kVertOffset, kFac, settings.font_name,
              settings.font_size, true);
    }
  }
  printer.SetClipRight(-1);
}

bool PrintSpread(platform::Printer& printer, const Spread& spread, platform::Encoding encoding,
                 const PrintSettings& settings, const std::function<void(int row)>& on_row,
                 std::string* error) {
  PlaceSpread(printer, spread, encoding, settings, on_row);
  return printer.EndDoc(error);
}

}  // namespace quillory::booklet
