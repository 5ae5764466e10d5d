// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "booklet/bookletprinter.h"

class QWidget;

namespace quillory::qt {
class MessageBoxes;
}

namespace quillory::windows {

// Says how many rows printing will cut, when there are any, and asks whether to print them so,
// or, when `offer_wrap`, to wrap long lines instead. Print This Page and Print Booklet both ask it.
enum class CutRowsAnswer { kPrint, kWrap, kCancel };
CutRowsAnswer AskAboutCutRows(qt::MessageBoxes& messages, QWidget* parent,
                              const booklet::CutRows& cut, const QString& title, bool offer_wrap);
// After Wrap Long Lines: the book is laid out again, and nothing was printed.
void TellLinesAreWrapped(qt::MessageBoxes& messages, QWidget* parent, const QString& title);

}  // namespace quillory::windows
