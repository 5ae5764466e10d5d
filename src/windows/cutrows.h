// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace quillory::qt {
class MessageBoxes;
}

namespace quillory::windows {

// After the cut rows were answered with Wrap Long Lines (qt::PrintFlow): the book is laid out
// again, and nothing was printed.
void TellLinesAreWrapped(qt::MessageBoxes& messages, QWidget* parent, const QString& title);

}  // namespace quillory::windows
