// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/listitemaccessible.h"

#include <QAccessible>
#include <QWindow>

namespace quillory::windows {

// Answers an assistive tool's questions about one line of a list view, taking the line's text,
// place and current state from the virtual methods a subclass supplies. The tool may hold an item
// longer than the view lives, so each method checks the guarded pointer, which turns null with the
// view, before it asks the subclass.
QWindow* ListItemAccessible::window() const {
  return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ListItemAccessible::parent() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString ListItemAccessible::text(QAccessible::Text t) const {
  if (!view_ || t != QAccessible::Name) return {};
  return LineText();
}

QRect ListItemAccessible::rect() const {
  if (!view_) return {};
  const QRect shown = LineRect().intersected(view_->viewport()->rect());
  if (shown.isEmpty()) return {};
  return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
}

QAccessible::State ListItemAccessible::state() const {
  QAccessible::State state;
  state.selectable = true;
  state.focusable = true;
  if (!view_) {
    state.invalid = true;
    return state;
  }
  const bool current = IsCurrent();
  state.selected = current;
  state.focused = current && view_->hasFocus();
  // Relies on rect() clipping to the viewport: a line scrolled partly out still counts as visible,
  // one wholly out does not.
  state.invisible = state.offscreen = rect().isEmpty();
  return state;
}

}  // namespace quillory::windows
