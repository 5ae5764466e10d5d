// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/textdisplay.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>

#include "windows/editortext.h"

namespace quillory::windows {

QMimeData* TextDisplay::createMimeDataFromSelection() const {
  // Plain text only, as the plain text edit gives it; Qt's own mime data of a selection lists
  // no format beyond its own.
  auto* data = new QMimeData;
  const QTextCursor selection = textCursor();
  data->setText(selection.selection().toPlainText());
  AddStandInMarks(selection, *data);
  return data;
}

void TextDisplay::insertFromMimeData(const QMimeData* source) {
  QTextCursor cursor = textCursor();
  if (isReadOnly() || !source || !InsertWithStandInMarks(cursor, *source)) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  setTextCursor(cursor);
  ensureCursorVisible();
}

}  // namespace quillory::windows
