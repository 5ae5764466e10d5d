// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace quillory::qt {

// The two message box styles the program uses.
enum class MessageStyle {
  kOkOnly = 0,        // an OK button only
  kExclamation = 48,  // an exclamation icon and an OK button
};

// The part an answer's button plays in a question, by which the desktop places it: an answer that
// goes on, one that throws work away, one more action, or one that changes nothing (Cancel,
// Keep Editing).
enum class AnswerRole { kAccept, kDestructive, kAction, kReject };

struct Answer {
  QString text;
  AnswerRole role = AnswerRole::kAction;
};

// Shows a message and returns when the user has closed it. Without a title the program's own
// title, "Quillory", is shown. A seam so that tests can record messages instead of waiting.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual void Show(QWidget* parent, const QString& text, MessageStyle style,
                    const QString& title = {}) = 0;

  // Asks a question with one button per answer, in order, and returns the index of the answer
  // chosen. Closing the box (Escape, the window's close button) chooses `cancel`.
  virtual int Ask(QWidget* parent, const QString& text, const QStringList& answers, int cancel,
                  const QString& title = {}) = 0;

  // Asks as Ask does, each answer's button placed where the desktop puts a button of its role
  // (Cancel to the left of OK on some desktops, to the right on others); `chosen` is the answer
  // Enter chooses. Boxes that place no buttons ask with the texts alone.
  virtual int AskInRoles(QWidget* parent, const QString& text, const std::vector<Answer>& answers,
                         int chosen, int cancel, const QString& title = {}) {
    static_cast<void>(chosen);
    QStringList texts;
    for (const Answer& answer : answers) texts << answer.text;
    return Ask(parent, text, texts, cancel, title);
  }

  // Asks for a whole number from `least` to `most`, offering `value`; nothing when the user
  // cancels. Boxes that ask nothing take the offer.
  virtual std::optional<int> AskNumber(QWidget* /*parent*/, const QString& /*text*/, int value,
                                       int /*least*/, int /*most*/, const QString& /*title*/ = {}) {
    return value;
  }
};

}  // namespace quillory::qt
