// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/paper.h"

#include <QLocale>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>
#include <cstdint>

#ifdef __GLIBC__
#include <langinfo.h>
#endif

namespace quillory::qt {
namespace {

// Works out paper sizes, PDF page layouts and unit conversions without keeping state; the PDF
// layout builds on the locale's paper.
constexpr double kPdfMarginPoints = 10;
constexpr double kMetresPerInch = 0.0254;

}  // namespace

QPageSize LocalePaperSize() {
#ifdef __GLIBC__
  // glibc hands these numbers (millimetres) back in place of a string.
  const auto width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  const auto height =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  // Unless both sides are positive, the measurement system below decides: Letter for US imperial,
  // A4 otherwise.
  if (width > 0 && height > 0) {
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
  }
#endif
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                       ? QPageSize::Letter
                       : QPageSize::A4);
}

QPageLayout LocalePdfLayout() {
  return QPageLayout(
      LocalePaperSize(), QPageLayout::Landscape,
      QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints),
      QPageLayout::Point);
}

std::optional<QPageSize> SheetPaperOf(const booklet::PaperSize& paper) {
  if (paper.width_mm <= 0 || paper.height_mm <= 0) return std::nullopt;
  // The shorter side becomes the width, so 297 x 210 gives the same upright paper as 210 x 297;
  // turning it is left to a layout's orientation.
  return QPageSize(
      QSizeF(std::min(paper.width_mm, paper.height_mm), std::max(paper.width_mm, paper.height_mm)),
      QPageSize::Millimeter);
}

int DotsPerMetre(int dots_per_inch) {
  // The cast truncates, so 0.5 is added to round: 96 dpi is 3779.53 per metre and gives 3780, not
  // 3779.
  return static_cast<int>(dots_per_inch / kMetresPerInch + 0.5);
}

QPointF SheetCentreFromPrintable(const QPageLayout& layout) {
  const QRectF paper = layout.fullRect(QPageLayout::Point);
  const QRectF printable = layout.paintRect(QPageLayout::Point);
  // Subtracting the printable area's offset moves the origin: 842 x 595 points with 10-point
  // margins gives (411, 287.5).
  return {paper.width() / 2 - printable.left(), paper.height() / 2 - printable.top()};
}

}  // namespace quillory::qt
