// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPrinter>
#include <QString>
#include <memory>

#include "qt/printdialogs.h"

class QPrintDialog;

namespace quillory::qt {

class QtPrinter;

// The print dialogs on Qt's print preview widget and print dialog, on the printer the program
// prints on.
class QtPrintDialogs final : public PrintDialogs {
 public:
  explicit QtPrintDialogs(QtPrinter& printer) : printer_(printer) {}

  std::optional<bool> PrintsBothSides(booklet::PrintFailure* failure) override;
  std::optional<QString> NextPrinter(booklet::PrintFailure* failure) override;
  std::optional<booklet::PaperSize> PreviewPaper() override;
  std::optional<bool> Preview(QWidget* parent, const QString& title, const QString& note,
                              const std::function<void(booklet::Printer&)>& paint,
                              booklet::PrintFailure* failure) override;
  std::optional<PrintChoice> ChoosePrinter(QWidget* parent, const PrintRequest& request) override;
  void RestoreSides() override;

 private:
  // Whether the printer named `name` turns the paper on the short edge, asked on a thread of its
  // own; nothing, with why, when the server did not answer in time.
  std::optional<bool> CanPrintBothSides(const QString& name, booklet::PrintFailure* failure);

  QtPrinter& printer_;
  // The preview's printer for a PDF file, made at its first preview.
  std::shared_ptr<QPrinter> pdf_preview_;
  QPrinter::DuplexMode saved_sides_ = QPrinter::DuplexNone;
  bool saved_ = false;
};

// The PDF file a print dialog proposes for the book at `book_path`: the one chosen so far
// (`current`) when it was chosen for that book, that is, it lies in the book's folder and its name
// begins with the book's; otherwise the book's name with ".pdf" in the book's folder. Without a
// book, `current`.
QString ProposedPdfFile(const QString& current, const QString& book_path);

// Puts `file` into the print dialog's file name for a PDF, keeping the printer on the output and
// the printer it prints on now. On a printer, this asks the print server.
void ProposePdfFile(QPrinter& printer, const QString& file);

// After the dialog: a proposed name that was not taken is not kept on a printer that prints on
// paper.
void DropUntakenPdfFile(QPrinter& printer);

// Shows Print to File in Qt's print dialog, once it is up, for a printer that prints into a PDF
// file. Qt's dialog shows the printer it finds by name, and turns its printer back to paper as it
// opens: a choice of Print to File opened on a queue, where OK turned the next print onto paper.
// Printer Setup and Print Booklet both open on the choice so far through this.
void ShowPrintToFile(QPrintDialog& dialog);

// Keeps the paper the dialog's printer has once Qt's print dialog is up, unless the user opens the
// printer's Properties (where the paper is chosen) or picks another printer: accepted, Qt's dialog
// puts the queue's own paper back on a printer whose paper was chosen before. False when the
// dialog lacks the controls this relies on (see the definition).
bool KeepPaperUnlessChosen(QPrintDialog& dialog);

// Keeps Qt's print dialog set to two-sided printing on the short edge (the long one for backs drawn
// turned) whenever the printer shown can print so, as it opens and each time the user picks another
// printer, until the user sets the sides themselves. False when the dialog lacks the controls this
// relies on (see the definition).
bool PresetBothSides(QPrintDialog& dialog, bool long_edge = false);

}  // namespace quillory::qt
