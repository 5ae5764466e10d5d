// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtmessagebox.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace quillory::qt {
namespace {

// An unlisted value ends up like kAction, with ActionRole. The role guides where the platform's
// button layout puts a button, so buttons may not appear in the order they were added.
QMessageBox::ButtonRole ButtonRole(AnswerRole role) {
  switch (role) {
    case AnswerRole::kAccept:
      return QMessageBox::AcceptRole;
    case AnswerRole::kDestructive:
      return QMessageBox::DestructiveRole;
    case AnswerRole::kReject:
      return QMessageBox::RejectRole;
    case AnswerRole::kAction:
      break;
  }
  return QMessageBox::ActionRole;
}

}  // namespace

void QtMessageBoxes::Show(QWidget* parent, const QString& text, MessageStyle style,
                          const QString& title) {
  const auto icon =
      style == MessageStyle::kExclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
  QMessageBox box(icon, title.isEmpty() ? QStringLiteral("Quillory") : title, text, QMessageBox::Ok,
                  parent);
  box.exec();
}

// Gives all answers the same role and makes the first one the default button. The order is kept,
// so the index AskInRoles() returns also fits `answers`.
int QtMessageBoxes::Ask(QWidget* parent, const QString& text, const QStringList& answers,
                        int cancel, const QString& title) {
  std::vector<Answer> in_order;
  for (const QString& answer : answers) in_order.push_back({answer, AnswerRole::kAction});
  return AskInRoles(parent, text, in_order, 0, cancel, title);
}

int QtMessageBoxes::AskInRoles(QWidget* parent, const QString& text,
                               const std::vector<Answer>& answers, int chosen, int cancel,
                               const QString& title) {
  QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Quillory") : title, text,
                  QMessageBox::NoButton, parent);
  // Parallel to `answers`: the position here, not the place on screen, is the index returned.
  std::vector<QPushButton*> buttons;
  for (const Answer& answer : answers) {
    buttons.push_back(box.addButton(answer.text, ButtonRole(answer.role)));
  }
  // An index out of range gives null, so a `chosen` or `cancel` of -1 sets no such button.
  const auto button = [&](int index) -> QPushButton* {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return buttons[static_cast<std::size_t>(index)];
  };
  if (QPushButton* by_default = button(chosen)) box.setDefaultButton(by_default);
  // Escape or closing the window then counts as a click on this button, and the loop below finds
  // it.
  if (QPushButton* escape = button(cancel)) box.setEscapeButton(escape);
  box.exec();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
  }
  // Reached when no added button was clicked; `cancel` goes back as given, even out of range.
  return cancel;
}

std::optional<int> QtMessageBoxes::AskNumber(QWidget* parent, const QString& text, int value,
                                             int least, int most, const QString& title) {
  // Tells a cancelled dialog from an accepted one: getInt() returns `value` on cancel, so a start
  // of 3 would otherwise read as 3 chosen.
  bool ok = false;
  const int number =
      QInputDialog::getInt(parent, title.isEmpty() ? QStringLiteral("Quillory") : title, text,
                           value, least, most, 1, &ok);
  if (!ok) return std::nullopt;
  return number;
}

}  // namespace quillory::qt
