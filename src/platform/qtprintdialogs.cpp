#include "platform/qtprintdialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include "platform/qtprinter.h"

namespace quillory::platform {

bool PrintButtonAccepts(QPrintPreviewDialog& dialog) {
  // The preview's own print button would print what the preview shows; the caller prints instead,
  // with its own choices, once the preview is closed.
  const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
  for (QAction* action : dialog.findChildren<QAction*>()) {
    if (action->text() != caption) continue;
    QObject::disconnect(action, nullptr, &dialog, nullptr);
    QObject::connect(action, &QAction::triggered, &dialog, &QDialog::accept);
    return true;
  }
  return false;
}

bool QtPrintDialogs::PrintsToFile() const {
  return printer_.qprinter().outputFormat() == QPrinter::PdfFormat;
}

bool QtPrintDialogs::PrintsBothSides() const {
  const QPrinterInfo info(printer_.qprinter());
  return !info.isNull() && info.supportedDuplexModes().contains(QPrinter::DuplexShortSide);
}

bool QtPrintDialogs::Preview(QWidget* parent, const QString& title,
                             const std::function<void(Printer&)>& paint) {
  QPrintPreviewDialog dialog(&printer_.qprinter(), parent);
  dialog.setWindowTitle(title);
  // The preview hands over the program's own printer, set to record the pages it shows.
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter*) { paint(printer_); });
  // Without a print button to take over the preview is left out, and printing goes on.
  if (!PrintButtonAccepts(dialog)) return true;
  return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::ChoosePrinter(QWidget* parent, bool both_sides) {
  QPrinter& printer = printer_.qprinter();
  if (!saved_) {
    saved_sides_ = printer.duplex();
    saved_ = true;
  }
  printer.setDuplex(both_sides ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
  QPrintDialog dialog(&printer, parent);
  // The whole booklet prints, so a range of pages is not offered.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrintDialogs::RestoreSides() {
  if (!saved_) return;
  printer_.qprinter().setDuplex(saved_sides_);
  saved_ = false;
}

}  // namespace quillory::platform
