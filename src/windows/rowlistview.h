// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>
#include <functional>

namespace quillory::windows {

// The rows a RowListView shows: how many there are, and the text of one row by its number, asked
// for only while that row is in view.
struct ListRows {
  std::int64_t count = 0;
  std::function<QString(std::int64_t row)> text;
};

// A list of rows of one height, any number of them: it paints only the rows in view and keeps no
// memory for the others, and its scroll bar stands for 64-bit row numbers. A list view of Qt's
// lays rows out in int pixels and keeps a few bytes for every row, which fails long before the
// largest books. One row at a time can be current: a click, the arrows, Page Up and Page Down,
// Home and End (with or without Ctrl) move it.
class RowListView final : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit RowListView(QWidget* parent = nullptr);

  // Shows these rows from the first, none current. Whatever `rows.text` refers to must outlive
  // the view or be replaced before it goes (an empty ListRows refers to nothing).
  void SetRows(ListRows rows);

  std::int64_t RowCount() const { return rows_.count; }
  QString RowText(std::int64_t row) const;

  // The first row in view, and how many rows the view has room for.
  std::int64_t TopRow() const { return top_; }
  int VisibleRowCount() const;

  // The current row, or -1 for none. Setting it scrolls it into view.
  std::int64_t CurrentRow() const { return current_; }
  void SetCurrentRow(std::int64_t row);

  // The row under a point of the viewport, or -1; a row's place in the viewport (empty when the
  // row is not in view).
  std::int64_t RowAt(QPoint point) const;
  QRect RowRect(std::int64_t row) const;
  int RowHeight() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  int MeasureRows() const;
  std::int64_t MaxTop() const;
  // Scrolls so that `top` is the first row in view, within the rows there are.
  void ScrollTo(std::int64_t top);
  void ScrollToShow(std::int64_t row);
  // The scroll bar's range stands for the rows from 0 to MaxTop(), one step a row while they fit
  // in it, and spread over its steps beyond.
  int ScrollMaximum() const;
  int ValueOfTop(std::int64_t top) const;
  std::int64_t TopOfValue(int value) const;
  void UpdateScrollBars();
  void OnScrollAction(int action);

  ListRows rows_;
  std::int64_t top_ = 0;
  std::int64_t current_ = -1;
  mutable int row_height_ = 0;  // 0 until measured, and again after the font or style changes
  int wheel_angle_ = 0;         // a wheel's turn not yet worth a row
  bool updating_bars_ = false;
};

}  // namespace quillory::windows
