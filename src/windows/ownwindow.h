// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <QWindow>

namespace quillory::windows {

// Gives `window` to `owner`, which then deletes it with itself, as a window of its own with the
// desktop's usual frame (it resizes, minimises and maximises), that takes the owner's font, so
// that the program's windows share one look.
inline void SetOwner(QWidget* window, QWidget* owner) {
  window->setAttribute(Qt::WA_WindowPropagation);
  window->setParent(owner, Qt::Window);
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

// `text` to be shown in a caption as it is: Qt takes "[*]" in a caption for the place of the mark
// of unsaved edits, and "[*][*]" for the three characters.
inline QString TitleText(QString text) {
  return text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace quillory::windows
