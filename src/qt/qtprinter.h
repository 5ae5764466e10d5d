// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qt/pagepainter.h"
#include "qt/pdfdocument.h"
#include "qt/serverquestions.h"

class QPrinter;

namespace quillory::qt {

class Settings;

// The print engine's property that holds the options of a printer's job, those its Properties
// dialog sets, as a list of names and values (Qt's PPK_CupsOptions). Qt gives it no public name:
// this is the number its CUPS support uses. Printer Setup keeps the options through it, and a
// dropped document is held through it so that none of it prints; the spooler test of it fails
// when a Qt gives the options another number.
inline constexpr int kCupsOptionsProperty = 0xfe00;

// The printer the program prints on: the system's printer, or a PDF file. Painting is the
// PagePainter's; this class chooses where each document goes. The system's QPrinter is made only
// when a print or Printer Setup needs it, since making it asks the print server for its printers;
// a PDF file is written through QPdfWriter and asks no server at all.
class QtPrinter final : public PagePainter {
 public:
  // On the system's default printer, on its queue's paper (else the locale's), in landscape: a
  // sheet side holds two pages side by side. With `settings`, on the printer or the file that
  // Printer Setup chose last; a printer that no longer exists is forgotten, and the default one
  // taken. The copy count is never carried over from another run.
  explicit QtPrinter(Settings* settings = nullptr);
  ~QtPrinter() override;

  // Sends documents to a PDF file at `path` instead of a printer, on `paper` (by default the
  // locale's paper size), in landscape.
  void SetPdfOutput(const QString& path, const std::optional<QPageSize>& paper = {});
  // The same for the file named by the system's bytes `path`, which need not be UTF-8, as a
  // command line gives it.
  void SetPdfFile(const std::string& path, const std::optional<QPageSize>& paper = {});

  void SetSourceFile(std::string_view path) override { source_file_ = path; }

  // Whether documents go to a PDF file, and which.
  bool PrintsToPdf() const { return !pdf_path_.isEmpty(); }
  const QString& PdfPath() const { return pdf_path_; }
  // The PDF file's name as the system's bytes.
  std::string PdfFile() const;
  // The PDF file's page layout as Printer Setup or the print dialog chose it (the locale's paper
  // in landscape until then), without the paper of SetSheetPaper().
  const QPageLayout& PdfLayout() const { return pdf_layout_; }
  std::string OutputFile() const override { return pdf_path_.toStdString(); }

  // The page layout the next document prints with: the paper of SetSheetPaper(), when one was
  // set, in landscape.
  QPageLayout PageLayout();

  // The next documents print on `paper` (the printer's or the file's own for a size of nothing):
  // the system's printer is given it as each document begins, and goes back to its own paper
  // once none is set.
  void SetSheetPaper(const booklet::PaperSize& paper) override;
  // Gives the system's printer (LookedUpPrinter()) the paper of SetSheetPaper(), or its own back
  // when none is set, as a document that begins does: for a preview drawn on that printer.
  void PutSheetPaperOn(QPrinter& printer);

  std::optional<booklet::QueueHold> CheckQueue() override;
  int Copies() const override;
  std::optional<booklet::QueueHold> DocumentWaiting() const override { return waiting_; }

  // The paper of the printer already looked up, or of the PDF file, else the locale's paper in
  // landscape; asks no print server.
  booklet::PaperGeometry KnownPaper() override;

  // The system's printer when it was looked up already, else nullptr; asks no print server.
  QPrinter* LookedUpPrinter() const { return printer_.get(); }

  // The system's printer, made at the first call; nullptr, with what failed in *failure (which may
  // be null), when it cannot be made. Not to be changed while a document is open.
  QPrinter* SystemPrinter(booklet::PrintFailure* failure);

  // Printer Setup: the QPrinter for the printer dialog, showing the current choice (the printer,
  // or Print to File with its file name), then handed to `prepare`; nullptr, with what failed,
  // when there is none or the print server did not answer in time. The dialog's printer is one of
  // its own, made and prepared on a thread of its own together with the lookups Qt's dialog makes
  // as it opens (`prepare` runs there too, and may ask the server). Each BeginSetup() that gave a
  // printer is followed by one EndSetup(), once the dialog is gone: accepted, the dialog's choice
  // is what the next document prints on; cancelled, the dialog's printer is dropped and everything
  // is as it was, without a question to the server.
  QPrinter* BeginSetup(const std::function<void(QPrinter&)>& prepare,
                       booklet::PrintFailure* failure);
  void EndSetup(bool accepted);

  // Runs `lookup`, a question to the print server through Qt's printing, bounded as this
  // printer's own lookups are, and not at all while the server is taken to be silent
  // (ServerQuestions::LookUp).
  bool LookUp(const std::function<void()>& lookup, booklet::PrintFailure* failure) {
    return server_.LookUp(lookup, failure);
  }

 private:
  // The choice of Printer Setup, the printer or the file, kept for the next run.
  void RememberSetup();
  // `layout` on the paper of SetSheetPaper(), when one was set.
  QPageLayout WithSheetPaper(QPageLayout layout) const;

  QPagedPaintDevice* OpenDevice(booklet::PrintFailure* failure) override;
  bool CloseDevice(bool painted, booklet::PrintFailure* failure) override;
  QPageLayout NextLayout() override { return PageLayout(); }
  booklet::PrintFailure DeviceFailure() const override;
  void BeforeDrop() override;
  std::optional<booklet::PrintFailure> OutputFailure() const override;
  bool EndPainting(std::unique_ptr<QPainter> painter) override;

  Settings* settings_;
  // Shared with a thread that ends a document on it, which may outlive its wait.
  std::shared_ptr<QPrinter> printer_;
  QString pdf_path_;         // empty when printing on the system's printer
  std::string pdf_file_;     // its bytes, where SetPdfFile() gave them
  std::string source_file_;  // the book, which no PDF file may replace
  QPageLayout pdf_layout_;
  std::optional<QPageSize> sheet_paper_;  // the layout's paper, when one was chosen
  // The system printer's own paper while it prints on the layout's, to go back to.
  std::optional<QPageSize> own_paper_;
  // Printer Setup's own printer, which its dialog changes as the user goes, from BeginSetup() to
  // EndSetup().
  std::shared_ptr<QPrinter> setup_printer_;
  int last_job_ = 0;           // the server's newest job before the open document's
  bool send_unknown_ = false;  // the server stopped answering as the document was sent
  std::optional<booklet::QueueHold> waiting_;  // why the last document waits in its queue
  // The options of a dropped document's job before it was held, to be put back once it is gone.
  std::optional<QVariant> held_options_;
  ServerQuestions server_;  // remembers a server that kept silent a moment ago
  PdfDocument pdf_;         // the open document's PDF file
};

}  // namespace quillory::qt
