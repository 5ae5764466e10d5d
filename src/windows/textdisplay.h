// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace quillory::windows {

// The editors' text area: a plain text edit whose cut, copy, paste and drag within the program
// keep the marks of the stand-ins (see editortext.h), so a line feed moved is still a line feed.
class TextDisplay final : public QPlainTextEdit {
  Q_OBJECT

 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  QMimeData* createMimeDataFromSelection() const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace quillory::windows
