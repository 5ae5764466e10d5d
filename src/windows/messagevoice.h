// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "qt/printvoice.h"

class QWidget;

namespace quillory::qt {
class MessageBoxes;
}  // namespace quillory::qt

namespace quillory::windows {

// The print flow's voice in the window: message boxes over it, under the command's title, a
// failure with an exclamation mark under "Error".
class MessageVoice final : public qt::PrintVoice {
 public:
  MessageVoice(qt::MessageBoxes& messages, QWidget* window, QString title);

  qt::PrintAdvice Advice() const override { return qt::PrintAdvice::kWindow; }
  bool CanAsk() const override { return true; }
  void Tell(const QString& text, qt::Told kind) override;
  int Ask(const qt::PrintQuestion& question) override;

 private:
  qt::MessageBoxes& messages_;
  QWidget* window_;
  QString title_;
};

}  // namespace quillory::windows
