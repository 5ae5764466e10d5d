// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace quillory::qt {

// Calls `on_activate` each time `window` becomes the program's active window: when it is first
// shown, and again each time the user comes back to it from another of the program's watched
// windows. Coming back from another application, or from a message box or dialog of the program,
// does not count. The watch ends with the window.
void WatchActivation(QWidget* window, std::function<void()> on_activate);

}  // namespace quillory::qt
