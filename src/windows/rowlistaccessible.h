// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <cstdint>
#include <unordered_map>

#include "windows/listitemaccessible.h"

namespace quillory::windows {

class RowListView;

// A RowListView as an assistive tool sees it: a list whose items are its rows. A book may hold
// billions of rows, so the items offered are those around what is shown (a screenful before the
// first row in view to a screenful after the last), and they move along as the list scrolls.
class RowListAccessible final : public QAccessibleWidget {
 public:
  explicit RowListAccessible(RowListView* view);
  ~RowListAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  // The row that item 0 stands for.
  std::int64_t FirstOffered() const;
  // The item of a row, made on first asking; null for a row not offered.
  QAccessibleInterface* RowItem(std::int64_t row) const;
  // Forgets the items of rows no longer offered, or of every row when the rows were replaced.
  void DropItems(bool all);

 private:
  RowListView* View() const;

  mutable std::unordered_map<std::int64_t, QAccessible::Id> items_;
};

// One row of a RowListView as an item of its list.
class RowAccessible final : public ListItemAccessible {
 public:
  RowAccessible(RowListView* view, std::int64_t row);

  bool isValid() const override;

  std::int64_t Row() const { return row_; }

 private:
  RowListView* Rows() const;
  QString LineText() const override;
  QRect LineRect() const override;
  bool IsCurrent() const override;

  std::int64_t row_;
};

// Makes Qt's accessibility ask RowListAccessible about every RowListView; once is enough.
void InstallRowListAccessibility();

// What a RowListView tells assistive tools: its rows were replaced, it scrolled, or its current
// row moved. Nothing is done while no tool listens.
void NotifyRowsReplaced(RowListView* view);
void NotifyRowsScrolled(RowListView* view);
void NotifyCurrentRow(RowListView* view);

}  // namespace quillory::windows
