// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/messagevoice.h"

#include <QCoreApplication>
#include <utility>

#include "qt/messagebox.h"

namespace quillory::windows {

// Turns what a print run tells and asks into message boxes over one window. The message boxes and
// the window are only referred to, not owned, so both must outlive the voice.
MessageVoice::MessageVoice(qt::MessageBoxes& messages, QWidget* window, QString title)
    : messages_(messages), window_(window), title_(std::move(title)) {}

void MessageVoice::Tell(const QString& text, qt::Told kind) {
  // Only a failure gets the exclamation box; any other kind is shown with a plain OK under the
  // command's title.
  if (kind == qt::Told::kFailure) {
    messages_.Show(window_, text, qt::MessageStyle::kExclamation,
                   QCoreApplication::translate("PrintFailure", "Error"));
  } else {
    messages_.Show(window_, text, qt::MessageStyle::kOkOnly, title_);
  }
}

int MessageVoice::Ask(const qt::PrintQuestion& question) {
  return messages_.Ask(window_, question.text, question.answers, question.cancel, title_);
}

}  // namespace quillory::windows
