// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtcommondialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <utility>

#include "qt/messagebox.h"
#include "qt/printfailuremessage.h"
#include "qt/qtprintdialogs.h"
#include "qt/qtprinter.h"
#include "qt/recentbooks.h"
#include "qt/shownname.h"

namespace quillory::qt {
namespace {

// The print dialog as Printer Setup shows it. Qt shows the box of page ranges each time the
// dialog appears even when no range may be chosen; it is hidden again once the dialog is up. Qt
// has no public way to hide it: the box is found by the name Qt's own form gives it, and the test
// of Printer Setup fails when a Qt renames it. A PDF file chosen is shown as ShowPrintToFile says.
class SetupDialog final : public QPrintDialog {
 public:
  SetupDialog(QPrinter* printer, QWidget* parent, bool to_file)
      : QPrintDialog(printer, parent), to_file_(to_file) {}

 protected:
  void showEvent(QShowEvent* event) override {
    QPrintDialog::showEvent(event);
    if (auto* ranges = findChild<QWidget*>(QStringLiteral("gbPrintRange"))) ranges->hide();
    if (std::exchange(to_file_, false)) ShowPrintToFile(*this);
    if (!paper_kept_) paper_kept_ = KeepPaperUnlessChosen(*this);
  }

 private:
  bool to_file_;  // until it is shown
  bool paper_kept_ = false;
};

}  // namespace

QStringList NameFilters(std::string_view filter) {
  const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
                                .split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << QStringLiteral("%1 (%2)").arg(parts[i], pattern.trimmed());
  }
  return filters;
}

std::optional<std::string> QtCommonDialog::ShowOpen(QWidget* parent, const std::string& start_dir,
                                                    std::string_view filter) {
  QFileDialog dialog(parent, QString(), QFile::decodeName(QByteArray::fromStdString(start_dir)));
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  const QStringList filters = NameFilters(filter);
  if (!filters.isEmpty()) dialog.setNameFilters(filters);
  if (recent_) {
    // The folders of the books loaded last, newest first, in the history and under the places.
    const QStringList folders = recent_->Folders();
    dialog.setHistory(folders);
    QList<QUrl> places = dialog.sidebarUrls();
    for (const QString& folder : folders) {
      const QUrl url = QUrl::fromLocalFile(folder);
      if (!places.contains(url)) places << url;
    }
    dialog.setSidebarUrls(places);
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  // The dialog shows names whose bytes are not UTF-8 with replacement characters: the file chosen
  // is the one whose name shows so, never the one named by what is shown.
  const ShownName file = FileShownAs(chosen.first());
  if (file.several) {
    messages_.Show(parent,
                   QCoreApplication::translate(
                       "QtCommonDialog",
                       "Several files in the folder %1 are shown as %2: their names differ only in "
                       "characters that cannot be shown, so which one was chosen cannot be told.\n"
                       "Rename the file, or give its name to the program when it starts.")
                       .arg(QFile::decodeName(QByteArray::fromStdString(file.path)), file.shown),
                   MessageStyle::kExclamation,
                   QCoreApplication::translate("QtCommonDialog", "Error"));
    return std::nullopt;
  }
  return file.path;
}

void QtCommonDialog::ShowPrinter(QWidget* parent, const std::string& book_path) {
  const QString pdf_file =
      ProposedPdfFile(printer_.PdfPath(), QFile::decodeName(QByteArray::fromStdString(book_path)));
  booklet::PrintFailure failure;
  QPrinter* printer = printer_.BeginSetup(
      [pdf_file](QPrinter& shown) { ProposePdfFile(shown, pdf_file); }, &failure);
  if (!printer) {
    messages_.Show(parent, PrintFailureMessage(failure, PrintTask::kSetup),
                   MessageStyle::kExclamation,
                   QCoreApplication::translate("QtCommonDialog", "Error"));
    return;
  }
  bool accepted = false;
  {
    SetupDialog dialog(printer, parent, printer_.PrintsToPdf());
    dialog.setWindowTitle(QCoreApplication::translate("QtCommonDialog", "Printer Setup"));
    // A sheet side is one page: ranges, the current page and a selection mean nothing here.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);

    // The dialog sets the printer up; it prints nothing.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
        ok->setText(QCoreApplication::translate("QtCommonDialog", "OK"));
    }
    accepted = dialog.exec() == QDialog::Accepted;
  }
  DropUntakenPdfFile(*printer);
  // The dialog's printer may go here.
  printer_.EndSetup(accepted);
}

}  // namespace quillory::qt
