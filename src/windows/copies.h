// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace quillory::booklet {
class Printer;
}  // namespace quillory::booklet

namespace quillory::qt {
class MessageBoxes;
}  // namespace quillory::qt

namespace quillory::windows {

// The copy count of this run, said by the print commands before they print when it is more than
// one: a count nobody sees wastes paper. For a question of the command's own (Print Booklet's
// paper question).
QString CopiesNote(int copies);

// Before Print This Page sends its sheet side: with more than one copy set, asks whether to print
// them all (true) or not; with one, asks nothing and returns true.
bool ConfirmCopies(qt::MessageBoxes& messages, QWidget* parent, booklet::Printer& printer,
                   const QString& title);

}  // namespace quillory::windows
