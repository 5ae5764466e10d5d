// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <QWindow>

namespace quillory::windows {

// A top-level window with a fixed single border and neither a minimise nor a maximise button.
// Its size is fixed with QWidget::setFixedSize; where it opens is left to the platform.
inline constexpr Qt::WindowFlags kFixedWindowFlags =
    Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

// Gives `window` to `owner`, which then deletes it with itself, as a fixed window of its own that
// takes the owner's font, so that the program's windows share one look.
inline void SetOwner(QWidget* window, QWidget* owner) {
  window->setAttribute(Qt::WA_WindowPropagation);
  window->setParent(owner, kFixedWindowFlags);
}

// Opens a window modeless, or brings it to the front when it is open, and makes it the active
// window. QWidget::activateWindow() is not enough: it takes a window whose owner is active for
// active already and asks for nothing.
inline void OpenWindow(QWidget* window) {
  // Each window stands on its own, not as a transient of its owner: Qt would end the program when
  // the owner closed, and the window system would keep the window above its owner.
  window->winId();
  if (QWindow* handle = window->windowHandle()) handle->setTransientParent(nullptr);
  window->show();
  window->raise();
  if (QWindow* handle = window->windowHandle()) handle->requestActivate();
}

}  // namespace quillory::windows
