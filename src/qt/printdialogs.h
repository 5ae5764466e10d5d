#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quillory::booklet {
class Printer;
}  // namespace quillory::booklet

namespace quillory::platform {

// The dialogs of a print job that wait for the user: the print preview and the print dialog, both
// on the printer that Printer Setup chose. A seam, so that tests can answer them from a script.
class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;

  // Whether that printer writes a file rather than paper.
  virtual bool PrintsToFile() const = 0;
  // Whether it can print both sides of a sheet, turning it on the short edge.
  virtual bool PrintsBothSides() const = 0;

  // Shows the print preview, which `paint` fills by printing onto the printer it is handed, and
  // returns when it closes: true when the user chose to print.
  virtual bool Preview(QWidget* parent, const QString& title,
                       const std::function<void(booklet::Printer&)>& paint) = 0;

  // Sets the printer to print on both sides of the paper, turning it on the short edge, or on one
  // side only, then shows the print dialog: false when the user cancelled.
  virtual bool ChoosePrinter(QWidget* parent, bool both_sides) = 0;

  // Puts the printer's sides back as they were before ChoosePrinter.
  virtual void RestoreSides() = 0;
};

}  // namespace quillory::platform
