// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/listlineaccessible.h"

#include <QAccessible>
#include <QListView>
#include <QWindow>

namespace quillory::windows {

bool ListLineAccessible::isValid() const { return view_ && row_ < view_->model()->rowCount(); }

QWindow* ListLineAccessible::window() const {
  return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ListLineAccessible::parent() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString ListLineAccessible::text(QAccessible::Text t) const {
  if (!view_ || t != QAccessible::Name) return {};
  return view_->model()->index(row_, 0).data().toString();
}

QRect ListLineAccessible::rect() const {
  if (!view_) return {};
  const QRect shown =
      view_->visualRect(view_->model()->index(row_, 0)).intersected(view_->viewport()->rect());
  if (shown.isEmpty()) return {};
  return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::State ListLineAccessible::state() const {
  QAccessible::State state;
  state.selectable = true;
  state.focusable = true;
  if (!view_) {
    state.invalid = true;
    return state;
  }
  const bool current = view_->currentIndex().row() == row_;
  state.selected = current;
  state.focused = current && view_->hasFocus();
  state.invisible = state.offscreen = rect().isEmpty();
  return state;
}

}  // namespace quillory::windows
