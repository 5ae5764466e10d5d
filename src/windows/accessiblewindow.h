// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quillory::windows {

// Has screen readers announce `window`, and every other window of its class, as a window named by
// its caption. Qt announces a plain QWidget as a client area ("filler" on the accessibility bus)
// even when it is a window of its own; QMainWindow and QDialog need no help. Call it from the
// constructor of the window's most derived class.
void AnnounceAsWindow(QWidget* window);

}  // namespace quillory::windows
