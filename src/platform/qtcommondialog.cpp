/*
 * Runs Qt's modal file and print dialogs and leaves the outcome in state the caller reads
 * afterwards: the chosen path in FileName, the print settings in the referenced QPrinter, which
 * must outlive the dialog object.
 */
#include "platform/qtcommondialog.h"

#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>

namespace quillory::platform {

QStringList NameFilters(std::string_view filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
                                .split(QLatin1Char('|'));
  QStringList filters;
  // Stepping by pairs drops an unpaired last part: "Text|*.txt;*.md|All" yields only "Text (*.txt
  // *.md)".
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    // One arg call fills both places, so a "%2" inside the description is not itself replaced.
    filters << QStringLiteral("%1 (%2)").arg(parts[i], pattern.trimmed());
  }
  return filters;
}

void QtCommonDialog::ShowOpen(QWidget* parent) {
  QFileDialog dialog(parent, QString(), QFile::decodeName(QByteArray::fromStdString(InitDir)));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const QStringList filters = NameFilters(Filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (dialog.exec() != QDialog::Accepted) return;  // a cancel keeps the last name
  const QStringList chosen = dialog.selectedFiles();
  if (!chosen.isEmpty()) FileName = QFile::encodeName(chosen.first()).toStdString();
}

void QtCommonDialog::ShowPrinter(QWidget* parent) {
  QPrintDialog dialog(&printer_, parent);
  dialog.exec();
}

}  // namespace quillory::platform
