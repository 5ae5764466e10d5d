#pragma once

#include <QStringList>
#include <string_view>

#include "platform/commondialog.h"

class QPrinter;

namespace quillory::platform {

// The common dialog on Qt's file dialog and print dialog. The print dialog sets up the printer the
// program prints on.
class QtCommonDialog final : public CommonDialog {
 public:
  explicit QtCommonDialog(QPrinter& printer) : printer_(printer) {}

  void ShowOpen(QWidget* parent) override;
  void ShowPrinter(QWidget* parent) override;

 private:
  QPrinter& printer_;
};

// A Filter text as the file dialog's name filters: each pair "description|pattern" becomes
// "description (pattern)", with the ";" between several patterns turned into the blank the file
// dialog expects. A description without a pattern is left out.
QStringList NameFilters(std::string_view filter);

}  // namespace quillory::platform
