// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/listlineaccessible.h"

#include <QListView>

namespace quillory::windows {

// Ties a list item to a fixed row number and reads its text, place and current state from the view
// at each call. The number does not follow a line when others are inserted or removed above it;
// isValid() turns false once the model has too few rows.
ListLineAccessible::ListLineAccessible(QListView* view, int row)
    : ListItemAccessible(view), row_(row) {}

// The cast holds because the constructor takes nothing but a QListView.
QListView* ListLineAccessible::List() const { return static_cast<QListView*>(View()); }

bool ListLineAccessible::isValid() const { return List() && row_ < List()->model()->rowCount(); }

QString ListLineAccessible::LineText() const {
  return List()->model()->index(row_, 0).data().toString();
}

QRect ListLineAccessible::LineRect() const {
  return List()->visualRect(List()->model()->index(row_, 0));
}

bool ListLineAccessible::IsCurrent() const { return List()->currentIndex().row() == row_; }

}  // namespace quillory::windows
