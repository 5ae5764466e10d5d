// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/sheetnumbertext.h"

#include <QCoreApplication>

namespace quillory::qt {

QString SheetNumberText(const booklet::SheetNumber& number) {
  const QString sheet = QString::number(number.sheet);
  const QString sheets = QString::number(number.sheets);
  // A section below 1 stands for a booklet without sections, so its mark leaves them out.
  if (number.section < 1) {
    return QCoreApplication::translate("SheetNumber", "sheet %1 of %2").arg(sheet, sheets);
  }
  // The numbered places let a translation reorder the four values without a change here.
  return QCoreApplication::translate("SheetNumber", "sheet %1 of %2 · section %3 of %4")
      .arg(sheet, sheets, QString::number(number.section), QString::number(number.sections));
}

}  // namespace quillory::qt
