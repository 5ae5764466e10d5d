// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <map>

class QRawFont;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace quillory::qt {

// A face Qt lays glyphs out in, as cairo draws it at the size Qt gave it.
struct CairoFace {
  cairo_scaled_font_t* font = nullptr;
  // Qt draws a bold that the face lacks by printing the glyphs twice, the second a little to the
  // left: this is how far, in device units; 0 for a face of its own weight.
  double bold_offset = 0;
};

// The cairo faces of the fonts Qt chose for a printer's rows, each found once: by its file, as
// fontconfig found it for Qt, so that cairo draws the very glyphs Qt laid out.
class CairoFaces final {
 public:
  CairoFaces() = default;
  ~CairoFaces();

  CairoFaces(const CairoFaces&) = delete;
  CairoFaces& operator=(const CairoFaces&) = delete;

  // The face of `raw` at the pixel size Qt gave it, printed as `bold` asks; it lives as long as
  // this.
  const CairoFace& Of(const QRawFont& raw, bool bold);

 private:
  std::map<QString, CairoFace> faces_;  // by family, style name, pixel size and bold
};

}  // namespace quillory::qt
