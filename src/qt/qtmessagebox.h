// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "qt/messagebox.h"

namespace quillory::qt {

// Message boxes on QMessageBox (numbers on QInputDialog), shown modal to their parent window.
class QtMessageBoxes final : public MessageBoxes {
 public:
  void Show(QWidget* parent, const QString& text, MessageStyle style,
            const QString& title = {}) override;
  int Ask(QWidget* parent, const QString& text, const QStringList& answers, int cancel,
          const QString& title = {}) override;
  int AskInRoles(QWidget* parent, const QString& text, const std::vector<Answer>& answers,
                 int chosen, int cancel, const QString& title = {}) override;
  std::optional<int> AskNumber(QWidget* parent, const QString& text, int value, int least, int most,
                               const QString& title = {}) override;
};

}  // namespace quillory::qt
