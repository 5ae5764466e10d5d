// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/sheetminiature.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace quillory::windows {
namespace {

// The paper the sketch shows for the printer's own: A4, whose grid every paper's is drawn after.
constexpr double kUsualLongMm = 297;
constexpr double kUsualShortMm = 210;
// The grid as today's A4 sheet has it, in millimetres: the printable edge, the room before the
// right page's column, the rows' first line and the empty strip at the foot.
constexpr double kEdgeMm = 6;
constexpr double kRightPageStartMm = 9.3;
constexpr double kTopMm = 12;
constexpr double kFootMm = 44;
constexpr double kRowMm = 4.5;
constexpr double kMarkMm = 6;

// One page's column on the sheet, in millimetres.
struct Column {
  double left;
  double right;
};

}  // namespace

SheetMiniature::SheetMiniature(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("sheetMiniature"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(tr("Picture of a sheet side"));
}

void SheetMiniature::SetLayout(const booklet::SheetLayout& layout) {
  if (layout == layout_) return;
  layout_ = layout;
  update();
}

QSize SheetMiniature::sizeHint() const { return {340, 250}; }

QSize SheetMiniature::minimumSizeHint() const { return {220, 160}; }

void SheetMiniature::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().color(QPalette::Window));

  // The sheet with its long side across, as large as the widget allows.
  double across = kUsualLongMm;
  double down = kUsualShortMm;
  if (layout_.HasPaper()) {
    across = std::max(layout_.paper.width_mm, layout_.paper.height_mm);
    down = std::min(layout_.paper.width_mm, layout_.paper.height_mm);
  }
  const double room = 8;
  const double scale = std::min((width() - 2 * room) / across, (height() - 2 * room) / down);
  if (scale <= 0) return;
  painter.translate((width() - across * scale) / 2, (height() - down * scale) / 2);
  painter.scale(scale, scale);
  const double hairline = 1 / scale;

  painter.setPen(QPen(QColor(90, 90, 90), hairline));
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(0, 0, across, down));

  // The space kept free at the fold, on both sides of it.
  const double fold = across / 2;
  const double gutter = layout_.gutter_mm;
  if (gutter > 0) {
    painter.fillRect(QRectF(fold - gutter, 0, 2 * gutter, down), QColor(255, 214, 170));
  }
  painter.setPen(QPen(QColor(120, 120, 120), hairline, Qt::DashLine));
  painter.drawLine(QPointF(fold, 0), QPointF(fold, down));

  // The pages' rows: the left page up to the space, the right one from its end. The grid is
  // today's, made smaller on a paper less tall than A4 and never larger.
  const double grid = std::min(1.0, down / kUsualShortMm);
  const double edge = kEdgeMm * grid;
  const double top = kTopMm * grid;
  const double right_start = std::max(kRightPageStartMm * grid, gutter);
  const Column columns[] = {{edge, std::max(edge, fold - std::max(gutter, 0.35))},
                            {std::min(across - edge, fold + right_start), across - edge}};
  const double bottom = std::max(top, down - kFootMm * grid);
  QPen row_pen(QColor(150, 150, 150), 1.2);
  row_pen.setCosmetic(true);  // a row as thin as a line of small print, whatever the scale
  painter.setPen(row_pen);
  for (const Column& column : columns) {
    int row = 0;
    for (double y = top; y <= bottom; y += kRowMm * grid, ++row) {
      // Rows of different lengths, as a text has them.
      const int kind = (row * 7) % 10;
      const double length = (column.right - column.left) * (0.55 + 0.45 * kind / 9);
      painter.drawLine(QPointF(column.left, y), QPointF(column.left + length, y));
    }
  }

  // Where the text of the back's two pages goes, moved as seen on the printed back; the top of
  // each marked by a small triangle, at its foot when the back is drawn turned for the printer.
  const QColor back_colour(40, 90, 200);
  QPen back_pen(back_colour, 1.5, Qt::DashLine);
  back_pen.setCosmetic(true);
  const double tip = 4;
  for (const Column& column : columns) {
    const QRectF back(column.left + layout_.back_shift_x_mm, top - 2 + layout_.back_shift_y_mm,
                      column.right - column.left, bottom - top + 4);
    painter.setPen(back_pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(back);
    const double middle = back.center().x();
    const double point = layout_.turn_backs ? back.bottom() : back.top();
    const double base = layout_.turn_backs ? point - tip : point + tip;
    QPainterPath arrow;
    arrow.moveTo(middle - tip, base);
    arrow.lineTo(middle + tip, base);
    arrow.lineTo(middle, point);
    arrow.closeSubpath();
    painter.fillPath(arrow, back_colour);
  }

  if (layout_.marks) {
    // Short marks at the fold on both edges, and the sheet's number at the right page's foot.
    painter.setPen(QPen(Qt::black, 2 * hairline));
    painter.drawLine(QPointF(fold, 0), QPointF(fold, kMarkMm));
    painter.drawLine(QPointF(fold, down - kMarkMm), QPointF(fold, down));
    QPen number_pen(QColor(160, 160, 160), 2.5);
    number_pen.setCosmetic(true);
    painter.setPen(number_pen);
    const double number_y = down - kFootMm * grid / 3;
    painter.drawLine(QPointF(columns[1].right - 40, number_y), QPointF(columns[1].right, number_y));
  }
}

}  // namespace quillory::windows
