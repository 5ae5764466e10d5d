// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace quillory::qt {
class Settings;
}

namespace quillory::windows {

// Where a window opens: where it stood, and as large as it was, when it closed last, remembered in
// the settings under the window's object name; the first time (or without settings) at its first
// size, wherever the desktop puts it. Nothing holds it there: the user moves and resizes it at
// will.
class WindowPlace final : public QObject {
  Q_OBJECT

 public:
  // Gives `window` its place at once, so that it opens there: call it once the window's controls
  // are laid out, before it is shown. The window owns what this makes.
  static void Keep(QWidget* window, qt::Settings* settings, QSize first_size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowPlace(QWidget* window, qt::Settings* settings);
  void Remember();

  QWidget* window_;
  qt::Settings* settings_;
};

}  // namespace quillory::windows
