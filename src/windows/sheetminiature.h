// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "booklet/sheetlayout.h"

namespace quillory::windows {

// A small picture of one side of a booklet's sheet as a layout lays it out: the paper, the fold
// and the space kept free beside it, the two pages' rows, the outline where the backs' text goes
// (moved, and with its top where it is drawn), and the marks. A sketch to see what a choice does,
// not the print itself.
class SheetMiniature final : public QWidget {
  Q_OBJECT

 public:
  explicit SheetMiniature(QWidget* parent = nullptr);

  void SetLayout(const booklet::SheetLayout& layout);
  const booklet::SheetLayout& layout() const { return layout_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  booklet::SheetLayout layout_;
};

}  // namespace quillory::windows
