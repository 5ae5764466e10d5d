#pragma once

#include <QPrinter>

#include "qt/printdialogs.h"

class QPrintPreviewDialog;

namespace quillory::platform {

class QtPrinter;

// The print dialogs on Qt's print preview and print dialog, on the printer the program prints on.
class QtPrintDialogs final : public PrintDialogs {
 public:
  explicit QtPrintDialogs(QtPrinter& printer) : printer_(printer) {}

  bool PrintsToFile() const override;
  bool PrintsBothSides() const override;
  bool Preview(QWidget* parent, const QString& title,
               const std::function<void(booklet::Printer&)>& paint) override;
  bool ChoosePrinter(QWidget* parent, bool both_sides) override;
  void RestoreSides() override;

 private:
  QtPrinter& printer_;
  QPrinter::DuplexMode saved_sides_ = QPrinter::DuplexNone;
  bool saved_ = false;
};

// Makes the print button of Qt's preview dialog close the dialog as accepted, instead of printing
// from within it; false when the dialog has no such button.
bool PrintButtonAccepts(QPrintPreviewDialog& dialog);

}  // namespace quillory::platform
