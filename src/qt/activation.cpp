// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/activation.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <utility>

namespace quillory::qt {
namespace {

// The watched window that was active last. Message boxes, dialogs and other applications are not
// watched, so coming back from them finds this window still here and fires nothing.
QPointer<QWidget>& LastActive() {
  static QPointer<QWidget> last;
  return last;
}

// Lives as a child of the window it watches, so the watch ends with the window.
class ActivationWatch final : public QObject {
 public:
  ActivationWatch(QWidget* window, std::function<void()> on_activate)
      : QObject(window), window_(window), on_activate_(std::move(on_activate)) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_) return false;
    switch (event->type()) {
      case QEvent::WindowActivate:
        if (LastActive() != window_) {
          LastActive() = window_;
          on_activate_();
        }
        break;
      case QEvent::Hide:
        // A window closed and opened again is shown anew, and that is an activation. A hide from
        // the window system (minimising) is no close.
        if (!event->spontaneous() && LastActive() == window_) LastActive() = nullptr;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QWidget* window_;
  std::function<void()> on_activate_;
};

}  // namespace

void WatchActivation(QWidget* window, std::function<void()> on_activate) {
  new ActivationWatch(window, std::move(on_activate));
}

}  // namespace quillory::qt
