// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace quillory::qt {
class MessageBoxes;
}  // namespace quillory::qt

namespace quillory::windows {

// Before the file at `path` (the system's bytes of its name) is read: when a save that wrote over
// it in place was cut off part way (the program killed, the power gone), says so and offers the
// text the file held before that save, to put back or to let go. Asked again next time while the
// user decides later.
void OfferKeptText(QWidget* parent, qt::MessageBoxes& messages, const std::string& path);

}  // namespace quillory::windows
