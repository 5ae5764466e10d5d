// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "booklet/printer.h"
#include "booklet/sheetlayout.h"

class QWidget;

namespace quillory::booklet {
class Printer;
}  // namespace quillory::booklet

namespace quillory::qt {

// What Print Booklet asks of the print dialog.
struct PrintRequest {
  bool both_sides = false;  // preset two-sided printing, turning on the short edge
  std::int64_t sides = 0;   // the sheet sides the preview showed: a range is chosen among them
  QString book_path;        // the loaded book, whose name a PDF file is proposed under
  bool long_edge = false;   // the backs are drawn turned: two-sided preset on the long edge
};

// What the print dialog was left with when the user chose to print.
struct PrintChoice {
  enum class Sides { kOne, kLongEdge, kShortEdge };
  // The dialog's Page Set: every page, or the odd or the even ones alone.
  enum class PageSet { kAll, kOdd, kEven };

  bool to_file = false;  // a PDF file, at `file`
  QString file;
  QString printer;                    // the printer's name, when not a file
  bool can_print_both_sides = false;  // whether that printer turns the paper on the short edge
  Sides sides = Sides::kOne;          // as the dialog set them
  // The sheet sides chosen, numbered from 1 as the preview numbers them; nothing for all.
  std::optional<std::pair<std::int64_t, std::int64_t>> range;
  // As the dialog was left; the program prints it, so it is never left on the printer.
  PageSet page_set = PageSet::kAll;
  // Why there is no choice to print with: the print server did not answer in time, so the dialog
  // did not open, or the chosen printer could not be looked up after it. Nothing prints then.
  std::optional<booklet::PrintFailure> failure;
};

// The dialogs of a print job that wait for the user: the print preview and the print dialog, both
// on the printer that Printer Setup chose. A seam, so that tests can answer them from a script.
class PrintDialogs {
 public:
  virtual ~PrintDialogs() = default;

  // Whether the printer chosen so far can print both sides of a sheet, turning it on the short
  // edge; nothing, with why in *failure, when the print server did not tell in time.
  virtual std::optional<bool> PrintsBothSides(booklet::PrintFailure* failure) = 0;

  // The printer the next print goes to, by name; empty for a PDF file. Nothing, with why in
  // *failure, when the print server did not tell in time.
  virtual std::optional<QString> NextPrinter(booklet::PrintFailure* failure) = 0;

  // The paper the preview lays the sheet sides out on, upright, when the printer it goes to is
  // known without asking a print server; nothing otherwise.
  virtual std::optional<booklet::PaperSize> PreviewPaper() { return std::nullopt; }

  // Shows the print preview, which `paint` fills by printing onto the printer it is handed, and
  // returns when it closes: true when the user chose to print. `note` is said inside the preview
  // window, above the pages, when it is not empty. Nothing, with why in *failure, when the
  // preview could not be shown: the print server did not answer in time.
  virtual std::optional<bool> Preview(QWidget* parent, const QString& title, const QString& note,
                                      const std::function<void(booklet::Printer&)>& paint,
                                      booklet::PrintFailure* failure) = 0;

  // Shows the print dialog, set up as `request` asks: nothing when the user cancelled; a choice
  // with a failure when the dialog could not be shown.
  virtual std::optional<PrintChoice> ChoosePrinter(QWidget* parent,
                                                   const PrintRequest& request) = 0;

  // Puts the printer's sides back as they were before ChoosePrinter.
  virtual void RestoreSides() = 0;
};

}  // namespace quillory::qt
