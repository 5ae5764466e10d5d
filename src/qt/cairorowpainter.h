// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <QString>
#include <string_view>
#include <vector>

#include "booklet/encoding.h"

class QFont;
class QFontMetricsF;
class QPaintDevice;

namespace quillory::qt {

class CairoFaces;
class CairoRowFont;
struct CairoFace;

// Draws rows of text onto a cairo page as Qt's printer shows them: every glyph where Qt puts it, in
// the faces Qt chose, whole (narrower where its columns fit but other fonts' glyphs do not) or cut
// within the room, a row placed by count as one run of glyphs.
class CairoRowPainter final {
 public:
  // Rows laid out on `device`, in faces found in `faces`; both outlive this.
  CairoRowPainter(QPaintDevice* device, CairoFaces& faces) : device_(device), faces_(faces) {}

  // The page drawn on; nullptr between documents.
  void SetContext(cairo_t* cr) { cr_ = cr; }

  // Draws the row `text` (in `encoding`) in `font` from `x`, with its top at `top` (device units):
  // whole, or when not `whole` as many characters as end within `room` (where the row is
  // `clipped`). The row's height, the font's line spacing.
  double DrawRow(CairoRowFont& font, std::string_view text, booklet::Encoding encoding, double x,
                 double top, bool whole, bool clipped, double room);
  // Draws `line` as Qt lays it out in `font`, fonts that stand in for missing glyphs and all, its
  // baseline at `y`, `squeeze` as narrow.
  void DrawLaidOut(const QFont& font, const QString& line, double x, double y, double squeeze);

 private:
  // Draws `line` (printable ASCII) in the print font's face, `squeeze` as narrow, from `x`, `y`.
  void DrawAscii(const CairoRowFont& font, std::string_view line, double x, double y,
                 double squeeze);
  // The glyphs of `line` into the run, where each is placed by count.
  bool CountedGlyphs(CairoRowFont& font, const QString& line);
  // Draws the run's glyphs in the print font's face, each one advance after the last.
  void DrawCounted(const CairoRowFont& font, double x, double y, double squeeze);
  // Draws a row that is not printable ASCII throughout (`text`, in `encoding`), whole or cut
  // within `room`.
  void DrawDecoded(CairoRowFont& font, std::string_view text, booklet::Encoding encoding,
                   bool shaped, const QFontMetricsF& metrics, double x, double y, bool whole,
                   bool clipped, double room);
  // Draws the run's glyphs in `face`, twice where the face lacks the bold asked for.
  void DrawRun(const CairoFace& face);

  QPaintDevice* device_;
  CairoFaces& faces_;
  cairo_t* cr_ = nullptr;
  // The glyphs of the run drawn now, kept for the next.
  std::vector<cairo_glyph_t> glyphs_;
};

}  // namespace quillory::qt
