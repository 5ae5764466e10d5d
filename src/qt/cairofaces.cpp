// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/cairofaces.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <QRawFont>
#include <cmath>

namespace quillory::qt {

// Turns a Qt raw font into a cairo scaled font by asking fontconfig for its family and style, then
// handing cairo the matched file. Each result is kept in a map, so a repeated request skips the
// lookup. The map owns the scaled fonts, which are released here.
CairoFaces::~CairoFaces() {
  for (auto& [key, face] : faces_) cairo_scaled_font_destroy(face.font);
}

const CairoFace& CairoFaces::Of(const QRawFont& raw, bool bold) {
  const int pixels = qRound(raw.pixelSize());
  // Bold is part of the key because the same font file may need a different offset.
  const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n') +
                      QString::number(pixels) + QLatin1Char('\n') + QString::number(bold);
  if (const auto found = faces_.find(key); found != faces_.end()) return found->second;
  // The face's file, as fontconfig found it for Qt.
  FcPattern* asked = FcPatternCreate();
  FcPatternAddString(asked, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(raw.familyName().toUtf8().constData()));
  FcPatternAddString(asked, FC_STYLE,
                     reinterpret_cast<const FcChar8*>(raw.styleName().toUtf8().constData()));
  FcConfigSubstitute(nullptr, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, asked, &result);
  FcPatternDestroy(asked);
  // Only file and index are carried over, so the match's other settings, such as emboldening,
  // don't reach cairo.
  FcPattern* file = FcPatternCreate();
  // Stands when the match gives no weight, so a bold request then gets an offset: at 200 pixels,
  // 200 * 64 / 40 = 320, and 320 / 64 = 5 units.
  int weight = FC_WEIGHT_REGULAR;
  if (match) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternAddString(file, FC_FILE, path);
    }
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
      FcPatternAddInteger(file, FC_INDEX, index);
    }
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternDestroy(match);
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(file);
  FcPatternDestroy(file);
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, pixels, pixels);
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  // The glyphs go where Qt put them: no hinting moves them or their outlines.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  CairoFace made;
  made.font = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  // The scaled font holds its own reference to the face.
  cairo_font_face_destroy(face);
  // Qt's offset of the second print, a fortieth of the size in its fixed-point units.
  if (bold && weight < FC_WEIGHT_BOLD) made.bold_offset = std::floor(pixels * 64 / 40) / 64;
  // Map nodes don't move, so references handed out earlier survive later insertions.
  return faces_.emplace(key, made).first->second;
}

}  // namespace quillory::qt
