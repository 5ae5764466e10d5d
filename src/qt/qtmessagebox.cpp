// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtmessagebox.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace quillory::platform {

// Blocks in exec() until the user closes the box. Any style but kExclamation shows no icon, and an
// empty title falls back to the program's name.
void QtMessageBoxes::Show(QWidget* parent, const QString& text, MessageStyle style,
                          const QString& title) {
  const auto icon =
      style == MessageStyle::kExclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
  QMessageBox box(icon, title.isEmpty() ? QStringLiteral("Quillory") : title, text, QMessageBox::Ok,
                  parent);
  box.exec();
}

// Returns the position in `answers` of the button clicked, so the order of the list is what
// callers rely on.
int QtMessageBoxes::Ask(QWidget* parent, const QString& text, const QStringList& answers,
                        int cancel, const QString& title) {
  QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Quillory") : title, text,
                  QMessageBox::NoButton, parent);
  std::vector<QPushButton*> buttons;
  for (const QString& answer : answers) {
    buttons.push_back(box.addButton(answer, QMessageBox::ActionRole));
  }
  if (!buttons.empty()) {
    box.setDefaultButton(buttons.front());
    // A `cancel` outside the list, such as -1, names no button, so none is set for Escape here.
    if (cancel >= 0 && cancel < static_cast<int>(buttons.size())) {
      box.setEscapeButton(buttons[static_cast<std::size_t>(cancel)]);
    }
  }
  box.exec();
  // Escape counts as a click on the escape button: with three answers and `cancel` 2, it returns 2
  // from this loop.
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  }
  // Reached when no answer was clicked, as with an empty list, where Qt supplies its own OK
  // button.
  return cancel;
}

std::optional<int> QtMessageBoxes::AskNumber(QWidget* parent, const QString& text, int value,
                                             int least, int most, const QString& title) {
  bool ok = false;
  const int number =
      QInputDialog::getInt(parent, title.isEmpty() ? QStringLiteral("Quillory") : title, text,
                           value, least, most, 1, &ok);
  // On cancel getInt() hands back a number too, so only `ok` tells a cancelled dialog from an
  // accepted value.
  if (!ok) return std::nullopt;
  return number;
}

}  // namespace quillory::platform
