// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/copies.h"

#include <QCoreApplication>
#include <QStringList>

#include "booklet/printer.h"
#include "qt/messagebox.h"

namespace quillory::windows {

// Words the printer's copy count for the print commands and, for a count above one, turns the
// answer to a two-button question into a go-ahead. The count is read once, so the question, its
// button and the decision agree.
QString CopiesNote(int copies) {
  return QCoreApplication::translate(
      "Copies",
      "%n copies are set for this run (in Printer Setup or the print dialog): every sheet side "
      "will be printed %n times.",
      nullptr, copies);
}

bool ConfirmCopies(qt::MessageBoxes& messages, QWidget* parent, booklet::Printer& printer,
                   const QString& title) {
  const int copies = printer.Copies();
  if (copies <= 1) return true;
  const int chosen =
      messages.Ask(parent, CopiesNote(copies),
                   {QCoreApplication::translate("Copies", "Print %n Copies", nullptr, copies),
                    QCoreApplication::translate("Copies", "Cancel")},
                   1, title);
  // Button 0 is Print; Cancel, or any other answer, keeps the side from being sent.
  return chosen == 0;
}

}  // namespace quillory::windows
