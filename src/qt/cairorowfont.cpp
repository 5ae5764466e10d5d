// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/cairorowfont.h"

#include <cairo.h>

#include <QGlyphRun>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "qt/cairofaces.h"
#include "qt/pagepainter.h"

namespace quillory::qt {
namespace {

constexpr char16_t kEndAscii = 0x7F;
constexpr char16_t kFirstLatin = 0xA0;
constexpr char16_t kSoftHyphen = 0xAD;

}  // namespace

QFont ShapedFont(QFont font) {
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

CairoRowFont::CairoRowFont(std::string_view name, float size, bool bold, const QFont& font,
                           QPaintDevice* device, CairoFaces& faces)
    : name_(name),
      size_(size),
      bold_(bold),
      font_(font),
      device_(device),
      metrics_(font, device),
      ascii_advance_(UniformAsciiAdvance(metrics_)) {
  if (ascii_advance_ <= 0) return;
  // Printable ASCII comes out of the print font itself, one glyph a character, each one advance
  // after the last: Qt lays it out once, and every row of it is placed by its count.
  QString all;
  for (char16_t c = kFirstCounted; c < kEndAscii; ++c) all.append(QChar(c));
  QTextLayout layout(all, font, device);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const QList<QGlyphRun> runs = line.glyphRuns();
  const QList<quint32> indexes = runs.size() == 1 ? runs[0].glyphIndexes() : QList<quint32>();
  if (indexes.size() != all.size()) {
    ascii_advance_ = 0;
    return;
  }
  raw_ = runs[0].rawFont();
  face_ = &faces.Of(raw_, bold);
  std::copy(indexes.begin(), indexes.end(), counted_glyphs_);
  // cairo writes a glyph's width in whole thousandths of the font size, and a reader advances each
  // glyph of a run by that; cairo itself counts with the font's exact advance and corrects only
  // what adds up to three thousandths. The difference is handed back glyph by glyph, so that a
  // long row ends where Qt's does, not a tenth of a point short.
  const cairo_glyph_t one{AsciiGlyph('M'), 0, 0};
  cairo_text_extents_t extents;
  cairo_scaled_font_glyph_extents(face_->font, &one, 1, &extents);
  const double pixels = std::round(raw_.pixelSize());
  width_rounding_ =
      extents.x_advance - std::round(extents.x_advance / pixels * 1000) / 1000 * pixels;
}

const QFontMetricsF& CairoRowFont::ShapedMetrics() {
  if (!shaped_metrics_) shaped_metrics_.emplace(ShapedFont(font_), device_);
  return *shaped_metrics_;
}

void CairoRowFont::FindCountedLatin() {
  latin_found_ = true;
  if (!face_) return;
  // The Latin letters the print font has glyphs of its ASCII's advance for are placed by count
  // too (a soft hyphen aside, which Qt does not show).
  for (char16_t c = kFirstLatin; c < kEndCounted; ++c) {
    if (c == kSoftHyphen || metrics_.horizontalAdvance(QChar(c)) != ascii_advance_) continue;
    QTextLayout alone(QString(QChar(c)), font_, device_);
    alone.beginLayout();
    const QTextLine alone_line = alone.createLine();
    alone.endLayout();
    const QList<QGlyphRun> alone_runs = alone_line.glyphRuns();
    if (alone_runs.size() == 1 && alone_runs[0].rawFont() == raw_ &&
        alone_runs[0].glyphIndexes().size() == 1) {
      counted_glyphs_[c - kFirstCounted] = alone_runs[0].glyphIndexes()[0];
    }
  }
}

}  // namespace quillory::qt
