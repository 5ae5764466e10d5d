// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/glyphcoverage.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace quillory::glyphs {

Coverage Cover(const QString& text, const QFont& font) {
  // The views and the editor lay their rows out through QTextLayout, so it falls back as they do.
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  Coverage coverage;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QString family = run.rawFont().familyName();
    if (!coverage.families.contains(family)) coverage.families << family;
    // Glyph 0 of a font is its missing-glyph box.
    for (const quint32 glyph : run.glyphIndexes()) coverage.missing += glyph == 0 ? 1 : 0;
  }
  return coverage;
}

}  // namespace quillory::glyphs
