// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/cairorowpainter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "booklet/columns.h"
#include "qt/cairofaces.h"
#include "qt/cairorowfont.h"
#include "qt/qttext.h"

namespace quillory::qt {
namespace {

// More bytes of a row than its shown characters can come from (DecodeShownText).
constexpr std::size_t kMaxShownBytes = 4 * static_cast<std::size_t>(kMaxShownChars);

bool IsPrintableAscii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// As Qt's printer counts how many characters of one advance end within `room`.
qsizetype CountFitting(qsizetype count, double advance, double room) {
  if (room <= 0) return 0;
  auto fitting = static_cast<qsizetype>(std::floor(room / advance));
  while (fitting > 0 && static_cast<double>(fitting) * advance > room) --fitting;
  while (static_cast<double>(fitting + 1) * advance <= room) ++fitting;
  return std::min(fitting, count);
}

// How many leading characters of `line` end within `room`: whole characters, as Qt's printer
// keeps them.
qsizetype FittingLength(const QString& line, const QFontMetricsF& metrics, double room) {
  if (room <= 0) return 0;
  std::vector<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
  for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
    ends.push_back(end);
  }
  const auto first_too_long = std::partition_point(ends.begin(), ends.end(), [&](qsizetype end) {
    return metrics.horizontalAdvance(line.left(end)) <= room;
  });
  return first_too_long == ends.begin() ? 0 : *(first_too_long - 1);
}

// Rows with marks are shaped, and their letters and marks composed, as Qt's printer does.
bool NeedsShaping(std::string_view row, booklet::Encoding encoding) {
  return booklet::HasZeroColumns(row.substr(0, std::min(row.size(), kMaxShownBytes)), encoding);
}

// Shows `count` glyphs that stand for no text of their own: a reader finds none for them.
void ShowWithoutText(cairo_t* cr, const cairo_glyph_t* glyphs, int count) {
  const cairo_text_cluster_t all{0, count};
  cairo_show_text_glyphs(cr, "", 0, glyphs, count, &all, 1, cairo_text_cluster_flags_t(0));
}

}  // namespace

double CairoRowPainter::DrawRow(CairoRowFont& font, std::string_view text,
                                booklet::Encoding encoding, double x, double top, bool whole,
                                bool clipped, double room) {
  const auto squeeze = [&](double width) { return clipped && width > room ? room / width : 1; };
  const bool ascii_bytes =
      font.Counted() && text.size() <= static_cast<std::size_t>(kMaxShownChars) &&
      std::all_of(text.begin(), text.end(),
                  [](char c) { return IsPrintableAscii(static_cast<unsigned char>(c)); });
  const bool shaped = !ascii_bytes && NeedsShaping(text, encoding);
  const QFontMetricsF& metrics = shaped ? font.ShapedMetrics() : font.Metrics();
  const double y = top + metrics.ascent();
  if (ascii_bytes) {
    // The bytes are the characters, in either encoding.
    const auto count = static_cast<qsizetype>(text.size());
    DrawAscii(font, whole ? text : text.substr(0, CountFitting(count, font.AsciiAdvance(), room)),
              x, y, whole ? squeeze(static_cast<double>(count) * font.AsciiAdvance()) : 1);
  } else {
    DrawDecoded(font, text, encoding, shaped, metrics, x, y, whole, clipped, room);
  }
  return metrics.lineSpacing();
}

void CairoRowPainter::DrawRun(const CairoFace& face) {
  if (glyphs_.empty()) return;
  cairo_set_scaled_font(cr_, face.font);
  const auto count = static_cast<int>(glyphs_.size());
  const cairo_glyph_t* glyphs = glyphs_.data();
  // The box of a character no font has stands for no text, as in Qt's PDF files.
  for (int from = 0; from < count;) {
    const bool missing = glyphs[from].index == 0;
    int to = from + 1;
    while (to < count && (glyphs[to].index == 0) == missing) ++to;
    if (missing) {
      ShowWithoutText(cr_, glyphs + from, to - from);
    } else {
      cairo_show_glyphs(cr_, glyphs + from, to - from);
    }
    from = to;
  }
  if (face.bold_offset > 0) {
    // The second print stands for no text of its own: a reader finds each character once.
    for (cairo_glyph_t& glyph : glyphs_) glyph.x -= face.bold_offset;
    ShowWithoutText(cr_, glyphs, count);
  }
}

void CairoRowPainter::DrawAscii(const CairoRowFont& font, std::string_view line, double x, double y,
                                double squeeze) {
  glyphs_.resize(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    glyphs_[i].index = font.AsciiGlyph(static_cast<unsigned char>(line[i]));
  }
  DrawCounted(font, x, y, squeeze);
}

bool CairoRowPainter::CountedGlyphs(CairoRowFont& font, const QString& line) {
  glyphs_.resize(static_cast<std::size_t>(line.size()));
  for (qsizetype i = 0; i < line.size(); ++i) {
    const unsigned long glyph = font.CountedGlyph(line[i].unicode());
    if (glyph == 0) return false;
    glyphs_[static_cast<std::size_t>(i)].index = glyph;
  }
  return true;
}

void CairoRowPainter::DrawCounted(const CairoRowFont& font, double x, double y, double squeeze) {
  // Narrower glyphs are drawn from the row's start in a narrower space, as Qt's printer draws.
  const bool narrower = squeeze != 1;
  if (narrower) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, squeeze, 1);
  }
  const double step = font.Step();
  for (std::size_t i = 0; i < glyphs_.size(); ++i) {
    glyphs_[i].x = (narrower ? 0 : x) + static_cast<double>(i) * step;
    glyphs_[i].y = narrower ? 0 : y;
  }
  DrawRun(font.Face());
  if (narrower) cairo_restore(cr_);
}

void CairoRowPainter::DrawLaidOut(const QFont& font, const QString& line, double x, double y,
                                  double squeeze) {
  QTextLayout layout(line, font, device_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine text_line = layout.createLine();
  layout.endLayout();
  if (!text_line.isValid()) return;
  const double ascent = text_line.ascent();
  if (squeeze != 1) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, squeeze, 1);
    x = 0;
    y = 0;
  }
  for (const QGlyphRun& run : text_line.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    glyphs_.resize(static_cast<std::size_t>(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      glyphs_[static_cast<std::size_t>(i)] = {indexes[i], x + positions[i].x(),
                                              y + positions[i].y() - ascent};
    }
    DrawRun(faces_.Of(run.rawFont(), font.bold()));
  }
  if (squeeze != 1) cairo_restore(cr_);
}

void CairoRowPainter::DrawDecoded(CairoRowFont& font, std::string_view text,
                                  booklet::Encoding encoding, bool shaped,
                                  const QFontMetricsF& metrics, double x, double y, bool whole,
                                  bool clipped, double room) {
  const auto squeeze = [&](double width) { return clipped && width > room ? room / width : 1; };
  QString line = DecodeShownText(text, encoding);
  if (shaped) line = line.normalized(QString::NormalizationForm_C);
  // Tabs become spaces, and Latin letters of the print font are as wide as its ASCII: such a row
  // is placed by its count too.
  if (!shaped && font.Counted() && CountedGlyphs(font, line)) {
    const auto count = line.size();
    if (!whole) {
      glyphs_.resize(static_cast<std::size_t>(CountFitting(count, font.AsciiAdvance(), room)));
    }
    DrawCounted(font, x, y, whole ? squeeze(static_cast<double>(count) * font.AsciiAdvance()) : 1);
  } else if (whole) {
    DrawLaidOut(shaped ? ShapedFont(font.Font()) : font.Font(), line, x, y,
                squeeze(metrics.horizontalAdvance(line)));
  } else {
    line.truncate(FittingLength(line, metrics, room));
    DrawLaidOut(shaped ? ShapedFont(font.Font()) : font.Font(), line, x, y, 1);
  }
}

}  // namespace quillory::qt
