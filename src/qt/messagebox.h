// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace quillory::platform {

// The two message box styles the program uses.
enum class MessageStyle {
  kOkOnly = 0,        // an OK button only
  kExclamation = 48,  // an exclamation icon and an OK button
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

  // Asks for a whole number from `least` to `most`, offering `value`; nothing when the user
  // cancels. Boxes that ask nothing take the offer.
  virtual std::optional<int> AskNumber(QWidget* /*parent*/, const QString& /*text*/, int value,
                                       int /*least*/, int /*most*/, const QString& /*title*/ = {}) {
    return value;
  }
};

}  // namespace quillory::platform
