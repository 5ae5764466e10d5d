// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/cutrows.h"

#include <QCoreApplication>

#include "qt/messagebox.h"

namespace quillory::windows {
namespace {

// The texts are marked where they stand, QT_TRANSLATE_NOOP("CutRows", ...), for lupdate.
QString Tr(const char* text) { return QCoreApplication::translate("CutRows", text); }

}  // namespace

void TellLinesAreWrapped(qt::MessageBoxes& messages, QWidget* parent, const QString& title) {
  messages.Show(
      parent,
      Tr(QT_TRANSLATE_NOOP("CutRows",
                           "Long lines are now wrapped into rows that fit the page, and "
                           "nothing was printed. Look over the pages, then print again.")),
      qt::MessageStyle::kOkOnly, title);
}

}  // namespace quillory::windows
