// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <optional>
#include <string>
#include <string_view>

class QPaintDevice;

namespace quillory::qt {

class CairoFaces;
struct CairoFace;

// The font rows print in, found once for every row in it: Qt's font and measures, and the glyphs
// of the characters a row of which is placed by its count, each one advance after the last.
class CairoRowFont final {
 public:
  // The first and the end of the characters that can be placed by count.
  static constexpr char16_t kFirstCounted = 0x20;
  static constexpr char16_t kEndCounted = 0x180;

  // The print font `font` (its name, size and bold as the printer was told) laid out on `device`,
  // its faces found in `faces`; both outlive this.
  CairoRowFont(std::string_view name, float size, bool bold, const QFont& font,
               QPaintDevice* device, CairoFaces& faces);

  bool IsFor(std::string_view name, float size, bool bold) const {
    return name_ == name && size_ == size && bold_ == bold;
  }

  const QFont& Font() const { return font_; }
  const QFontMetricsF& Metrics() const { return metrics_; }
  // Of the font shaped, for rows with marks.
  const QFontMetricsF& ShapedMetrics();

  // Whether printable ASCII is placed by count: then it is, in Face(), each glyph
  // AsciiAdvance() from the last as Qt measures and Step() as cairo is told.
  bool Counted() const { return ascii_advance_ > 0; }
  double AsciiAdvance() const { return ascii_advance_; }
  double Step() const { return ascii_advance_ + width_rounding_; }
  const CairoFace& Face() const { return *face_; }

  // The glyph of the printable ASCII `c`, when Counted().
  unsigned long AsciiGlyph(unsigned char c) const { return counted_glyphs_[c - kFirstCounted]; }
  // The glyph of `c` placed by count; 0 when it is not. The Latin letters beyond ASCII are looked
  // up at the first ask: a book of ASCII never needs them.
  unsigned long CountedGlyph(char16_t c) {
    if (c < kFirstCounted || c >= kEndCounted) return 0;
    if (!latin_found_ && c >= 0x7F) FindCountedLatin();
    return counted_glyphs_[c - kFirstCounted];
  }

 private:
  void FindCountedLatin();

  std::string name_;
  float size_ = 0;
  bool bold_ = false;
  QFont font_;
  QPaintDevice* device_;
  QFontMetricsF metrics_;
  std::optional<QFontMetricsF> shaped_metrics_;
  double ascii_advance_ = 0;         // UniformAsciiAdvance(metrics_)
  QRawFont raw_;                     // the print font's face, as Qt has it
  const CairoFace* face_ = nullptr;  // of the characters placed by count
  bool latin_found_ = false;         // FindCountedLatin() was called
  // The glyphs of the characters from kFirstCounted to kEndCounted that the print font has, each
  // one advance wide: a row of them is placed by its count. 0 for the others.
  unsigned long counted_glyphs_[kEndCounted - kFirstCounted] = {};
  // How much wider cairo takes each of them to be than a reader of its file does, in device units.
  double width_rounding_ = 0;
};

// `font` as rows with marks are shaped, their letters and marks composed, as Qt's printer does.
QFont ShapedFont(QFont font);

}  // namespace quillory::qt
