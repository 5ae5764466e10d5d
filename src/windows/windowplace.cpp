// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/windowplace.h"

#include <QByteArray>
#include <QEvent>
#include <QWidget>

#include "qt/settings.h"

namespace quillory::windows {

WindowPlace::WindowPlace(QWidget* window, qt::Settings* settings)
    : QObject(window), window_(window), settings_(settings) {}

void WindowPlace::Keep(QWidget* window, qt::Settings* settings, QSize first_size) {
  auto* place = new WindowPlace(window, settings);
  window->installEventFilter(place);
  const std::optional<QString> kept =
      settings ? settings->Recall(qt::choices::kWindowPlace, window->objectName()) : std::nullopt;
  // Qt moves a place on a screen that is gone, or off the screen, back onto a screen there is.
  if (kept && window->restoreGeometry(QByteArray::fromBase64(kept->toLatin1()))) return;
  window->resize(first_size);
}

bool WindowPlace::eventFilter(QObject* watched, QEvent* event) {
  // At every close, even one that the window then refuses: the place is the window's all the same.
  if (watched == window_ && event->type() == QEvent::Close) Remember();
  return QObject::eventFilter(watched, event);
}

void WindowPlace::Remember() {
  // A window never shown has no place of its own to remember.
  if (!settings_ || !window_->isVisible()) return;
  settings_->Remember(qt::choices::kWindowPlace,
                      QString::fromLatin1(window_->saveGeometry().toBase64()),
                      window_->objectName());
}

}  // namespace quillory::windows
