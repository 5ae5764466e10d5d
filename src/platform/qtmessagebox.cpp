/*
 * Shows a modal box with a single OK button, blocking in exec until the user closes it.
 */
#include "platform/qtmessagebox.h"

#include <QMessageBox>

namespace quillory::platform {

void QtMessageBoxes::Show(QWidget* parent, const QString& text, MessageStyle style,
                          const QString& title) {
  // A style other than kExclamation gets no icon.
  const auto icon =
      style == MessageStyle::kExclamation ? QMessageBox::Warning : QMessageBox::NoIcon;
  QMessageBox box(icon, title.isEmpty() ? QStringLiteral("Quillory") : title, text, QMessageBox::Ok,
                  parent);
  box.exec();
}

}  // namespace quillory::platform
