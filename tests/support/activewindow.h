// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Waiting for a window of the program to become the active one, as the window system makes it,
// and the caption it shows there.

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace quillory::support {

// Lets the events run until `window` is the program's active window. A window owned by the active
// window counts as active for QWindow already, so QTest::qWaitForWindowActive would not wait.
inline bool BecomesActive(QWidget* window) {
  return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// Makes `window` the active window, as a click on it would, and waits until it is.
inline bool MakeActive(QWidget* window) {
  if (QApplication::activeWindow() == window) return true;
  window->raise();
  if (QWindow* handle = window->windowHandle()) handle->requestActivate();
  return BecomesActive(window);
}

// The caption as the window system shows it: Qt puts "*" in place of a "[*]" of the window's
// title while the window has unsaved changes, and nothing otherwise.
inline QString ShownCaption(QWidget* window) {
  window->winId();
  return window->windowHandle()->title();
}

// Runs the event loop until it has nothing left to deliver (posted events, the window system's
// activations, zero timers), so that a test can then assert that nothing more happened. Bounded,
// for a window that keeps posting events to itself.
inline void WaitUntilIdle() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  int quiet_rounds = 0;
  for (int round = 0; round < 10000 && quiet_rounds < 2; ++round) {
    QCoreApplication::sendPostedEvents();
    quiet_rounds = dispatcher->processEvents(QEventLoop::AllEvents) ? 0 : quiet_rounds + 1;
  }
}

}  // namespace quillory::support
