#include "qt/qtprintdialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "qt/pagepainter.h"
#include "qt/qtprinter.h"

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

bool QtPrintDialogs::PrintsToFile() const { return printer_.PrintsToPdf(); }

bool QtPrintDialogs::PrintsBothSides() const {
  if (printer_.PrintsToPdf()) return false;
  const QPrinter* printer = printer_.SystemPrinter(nullptr);
  if (!printer) return false;
  const QPrinterInfo info(*printer);
  return !info.isNull() && info.supportedDuplexModes().contains(QPrinter::DuplexShortSide);
}

bool QtPrintDialogs::Preview(QWidget* parent, const QString& title,
                             const std::function<void(booklet::Printer&)>& paint) {
  // The preview lays the pages out on the paper of the next print; a PDF file has its own paper,
  // and the system's printer is not needed for it.
  QPrinter* system = printer_.PrintsToPdf() ? nullptr : printer_.SystemPrinter(nullptr);
  std::unique_ptr<QPrinter> own;
  if (!system) {
    own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    own->setOutputFormat(QPrinter::PdfFormat);
    own->setPageLayout(printer_.PageLayout().isValid() ? printer_.PageLayout() : own->pageLayout());
  }
  QPrinter* shown = system ? system : own.get();
  QPrintPreviewDialog dialog(shown, parent);
  dialog.setWindowTitle(title);
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* device) {
    PagePainter painter(*device);
    paint(painter);
  });
  // Without a print button to take over the preview is left out, and printing goes on.
  if (!PrintButtonAccepts(dialog)) return true;
  return dialog.exec() == QDialog::Accepted;
}

bool QtPrintDialogs::ChoosePrinter(QWidget* parent, bool both_sides) {
  // Without a printer to set up the print itself tells why it cannot go on.
  QPrinter* printer = printer_.BeginSetup(nullptr);
  if (!printer) return true;
  if (!saved_) {
    saved_sides_ = printer->duplex();
    saved_ = true;
  }
  printer->setDuplex(both_sides ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
  QPrintDialog dialog(printer, parent);
  // The whole booklet prints, so a range of pages is not offered.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  const bool accepted = dialog.exec() == QDialog::Accepted;
  printer_.EndSetup(accepted);
  return accepted;
}

void QtPrintDialogs::RestoreSides() {
  if (!saved_) return;
  saved_ = false;
  if (QPrinter* printer = printer_.SystemPrinter(nullptr)) printer->setDuplex(saved_sides_);
}

}  // namespace quillory::platform
