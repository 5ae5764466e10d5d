// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/rowlistview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QWheelEvent>
#include <algorithm>

#include "windows/rowlistaccessible.h"

namespace quillory::windows {
namespace {

// Steps of the vertical scroll bar at most: enough that dragging it reaches every row a pixel
// can tell apart, and few enough that its arithmetic stays far from overflow.
constexpr int kScrollSteps = 1 << 20;

// The angle of one notch of a wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

}  // namespace

RowListView::RowListView(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallRowListAccessibility();
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::StyledPanel);
  viewport()->setBackgroundRole(QPalette::Base);
  // A row wider than the list ends in an ellipsis, as in the page lists beside it.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &RowListView::OnScrollAction);
  // A wheel turned over the scroll bar scrolls by rows too, not by its steps.
  verticalScrollBar()->installEventFilter(this);
  UpdateScrollBars();
}

void RowListView::SetRows(ListRows rows) {
  rows_ = std::move(rows);
  if (!rows_.text) rows_.count = 0;
  top_ = 0;
  current_ = -1;
  wheel_angle_ = 0;
  UpdateScrollBars();
  viewport()->update();
  NotifyRowsReplaced(this);
}

QString RowListView::RowText(std::int64_t row) const {
  if (row < 0 || row >= rows_.count) return {};
  return rows_.text(row);
}

int RowListView::RowHeight() const {
  // Measured when first needed, not when the font is set: loading the font can wait until the
  // list has rows or is drawn, which is after the window is up.
  if (row_height_ == 0) row_height_ = MeasureRows();
  return row_height_;
}

int RowListView::MeasureRows() const {
  // The height a list of Qt's gives a row of text in this font and style.
  QStyleOptionViewItem option;
  option.initFrom(this);
  option.font = font();
  option.fontMetrics = fontMetrics();
  option.features = QStyleOptionViewItem::HasDisplay;
  option.text = QStringLiteral("Xy");
  const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, {}, this).height();
  return std::max({height, fontMetrics().height(), 1});
}

int RowListView::VisibleRowCount() const { return std::max(1, viewport()->height() / RowHeight()); }

std::int64_t RowListView::MaxTop() const {
  if (rows_.count == 0) return 0;  // without measuring the rows
  return std::max<std::int64_t>(0, rows_.count - VisibleRowCount());
}

int RowListView::ScrollMaximum() const {
  return static_cast<int>(std::min<std::int64_t>(MaxTop(), kScrollSteps));
}

std::int64_t RowListView::TopOfValue(int value) const {
  const std::int64_t max_top = MaxTop();
  const int steps = ScrollMaximum();
  if (max_top == steps || steps == 0) return std::clamp<std::int64_t>(value, 0, max_top);
  value = std::clamp(value, 0, steps);
  // max_top · value / steps without overflow: the quotient and the remainder part apart.
  return max_top / steps * value + max_top % steps * value / steps;
}

int RowListView::ValueOfTop(std::int64_t top) const {
  const std::int64_t max_top = MaxTop();
  const int steps = ScrollMaximum();
  if (max_top == steps || steps == 0) {
    return static_cast<int>(std::clamp<std::int64_t>(top, 0, steps));
  }
  // The last value whose first row is not past `top`: an estimate, then set right.
  int value = static_cast<int>(static_cast<long double>(top) * steps / max_top);
  value = std::clamp(value, 0, steps);
  while (value > 0 && TopOfValue(value) > top) --value;
  while (value < steps && TopOfValue(value + 1) <= top) ++value;
  return value;
}

void RowListView::UpdateScrollBars() {
  updating_bars_ = true;
  QScrollBar* vertical = verticalScrollBar();
  const int steps = ScrollMaximum();
  const std::int64_t max_top = MaxTop();
  vertical->setRange(0, steps);
  // The slider's length tells the share of the rows in view, as far as the steps can say it.
  const std::int64_t page =
      max_top == 0 ? 1
                   : std::max<std::int64_t>(1, VisibleRowCount() * std::int64_t{steps} / max_top);
  vertical->setPageStep(static_cast<int>(std::min<std::int64_t>(page, kScrollSteps)));
  vertical->setSingleStep(1);
  vertical->setValue(ValueOfTop(top_));
  updating_bars_ = false;
}

void RowListView::ScrollTo(std::int64_t top) {
  top = std::clamp<std::int64_t>(top, 0, MaxTop());
  if (top == top_) return;
  top_ = top;
  UpdateScrollBars();
  viewport()->update();
  NotifyRowsScrolled(this);
}

void RowListView::ScrollToShow(std::int64_t row) {
  if (row < top_) {
    ScrollTo(row);
  } else if (row >= top_ + VisibleRowCount()) {
    ScrollTo(row - VisibleRowCount() + 1);
  }
}

void RowListView::SetCurrentRow(std::int64_t row) {
  if (rows_.count == 0) return;
  row = std::clamp<std::int64_t>(row, 0, rows_.count - 1);
  ScrollToShow(row);
  if (row == current_) return;
  current_ = row;
  viewport()->update();
  NotifyCurrentRow(this);
}

std::int64_t RowListView::RowAt(QPoint point) const {
  if (point.y() < 0 || !viewport()->rect().contains(point)) return -1;
  const std::int64_t row = top_ + point.y() / RowHeight();
  return row < rows_.count ? row : -1;
}

QRect RowListView::RowRect(std::int64_t row) const {
  if (row < top_ || row >= top_ + VisibleRowCount() + 1 || row >= rows_.count) return {};
  const int height = RowHeight();
  return {0, static_cast<int>(row - top_) * height, viewport()->width(), height};
}

void RowListView::OnScrollAction(int action) {
  // Steps move by rows whatever the scroll bar's scale; a drag goes where the slider stands.
  std::int64_t top = top_;
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      top += 1;
      break;
    case QAbstractSlider::SliderSingleStepSub:
      top -= 1;
      break;
    case QAbstractSlider::SliderPageStepAdd:
      top += VisibleRowCount();
      break;
    case QAbstractSlider::SliderPageStepSub:
      top -= VisibleRowCount();
      break;
    case QAbstractSlider::SliderToMinimum:
      top = 0;
      break;
    case QAbstractSlider::SliderToMaximum:
      top = MaxTop();
      break;
    default:
      return;
  }
  ScrollTo(top);
  verticalScrollBar()->setSliderPosition(ValueOfTop(top_));
}

void RowListView::scrollContentsBy(int, int) {
  if (!updating_bars_) {
    const int value = verticalScrollBar()->value();
    // A value that already stands for the top row keeps it: a step within one value's rows.
    if (value != ValueOfTop(top_)) ScrollTo(TopOfValue(value));
  }
  viewport()->update();
}

void RowListView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  top_ = std::min(top_, MaxTop());
  UpdateScrollBars();
}

void RowListView::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    row_height_ = 0;
    UpdateScrollBars();
    viewport()->update();
  }
}

void RowListView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  QStyleOptionViewItem option;
  option.initFrom(this);
  option.font = font();
  option.fontMetrics = fontMetrics();
  option.features = QStyleOptionViewItem::HasDisplay;
  option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
  option.textElideMode = Qt::ElideRight;
  option.viewItemPosition = QStyleOptionViewItem::OnlyOne;
  option.showDecorationSelected = true;  // the current row is marked across, empty or not
  option.widget = this;
  const int height = RowHeight();
  const int width = viewport()->width();
  const std::int64_t end = std::min(rows_.count, top_ + VisibleRowCount() + 1);
  const QStyle::State base = option.state & ~(QStyle::State_Selected | QStyle::State_HasFocus);
  for (std::int64_t row = top_; row < end; ++row) {
    option.rect = QRect(0, static_cast<int>(row - top_) * height, width, height);
    option.text = RowText(row);
    option.state = base;
    if (row == current_) {
      option.state |= QStyle::State_Selected;
      if (hasFocus()) option.state |= QStyle::State_HasFocus;
    }
    style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, this);
  }
}

void RowListView::keyPressEvent(QKeyEvent* event) {
  if (rows_.count == 0) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  // Without a current row, a move starts from the first row in view.
  const std::int64_t from = current_ < 0 ? top_ : current_;
  const int page = VisibleRowCount();
  switch (event->key()) {
    case Qt::Key_Up:
      SetCurrentRow(current_ < 0 ? from : from - 1);
      break;
    case Qt::Key_Down:
      SetCurrentRow(current_ < 0 ? from : from + 1);
      break;
    case Qt::Key_PageUp:
      SetCurrentRow(from - page);
      break;
    case Qt::Key_PageDown:
      SetCurrentRow(from + page);
      break;
    case Qt::Key_Home:
      SetCurrentRow(0);
      break;
    case Qt::Key_End:
      SetCurrentRow(rows_.count - 1);
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  event->accept();
}

void RowListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const std::int64_t row = RowAt(event->position().toPoint());
  if (row >= 0) SetCurrentRow(row);
  event->accept();
}

void RowListView::mouseMoveEvent(QMouseEvent* event) {
  // Dragging with the button held moves the current row along, as in Qt's own lists.
  if (event->buttons() & Qt::LeftButton) {
    const std::int64_t row = RowAt(event->position().toPoint());
    if (row >= 0) SetCurrentRow(row);
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

bool RowListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == verticalScrollBar() && event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void RowListView::wheelEvent(QWheelEvent* event) {
  if (event->angleDelta().x() != 0 && event->angleDelta().y() == 0) {
    QAbstractScrollArea::wheelEvent(event);
    return;
  }
  // Each notch scrolls the rows the desktop asks for, however large the book.
  wheel_angle_ += event->angleDelta().y();
  const int notches = wheel_angle_ / kWheelNotch;
  wheel_angle_ -= notches * kWheelNotch;
  if (notches != 0) ScrollTo(top_ - std::int64_t{notches} * QApplication::wheelScrollLines());
  event->accept();
}

void RowListView::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void RowListView::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

}  // namespace quillory::windows
