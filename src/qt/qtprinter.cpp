// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtprinter.h"

#include <QFile>
#include <QLocale>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVariant>
#include <algorithm>
#include <optional>
#include <utility>

#include "qt/boundedcall.h"
#include "qt/paper.h"
#include "qt/printserver.h"
#include "qt/settings.h"

namespace quillory::qt {
namespace {

constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(kCupsOptionsProperty);

// The queue a printer name stands for: a name "queue/instance" names a set of options for it.
std::string QueueOf(const QString& printer_name) {
  return printer_name.section(QLatin1Char('/'), 0, 0).toStdString();
}

}  // namespace

QtPrinter::QtPrinter(Settings* settings) : settings_(settings), pdf_layout_(LocalePdfLayout()) {
  // A file asks no print server, so it is taken at once; a printer only when one is needed.
  if (!settings_) return;
  // A copy count is this run's alone; one an earlier version kept is dropped.
  if (settings_->Recall(choices::kCopies)) settings_->Forget(choices::kCopies);
  if (const auto file = RecallPrintFile(*settings_)) SetPdfOutput(*file);
}

void QtPrinter::RememberSetup() {
  if (!settings_ || !printer_) return;
  if (PrintsToPdf()) {
    // The printer remembered before stays, for when printing goes back to paper.
    settings_->Remember(choices::kPrintFile, pdf_path_);
  } else {
    settings_->Forget(choices::kPrintFile);
    if (!printer_->printerName().isEmpty()) {
      settings_->Remember(choices::kPrinterName, printer_->printerName());
    }
  }
}

// A document still open when the printer goes is dropped, and nothing of it prints.
QtPrinter::~QtPrinter() { AbortDoc(); }

void QtPrinter::SetPdfOutput(const QString& path, const std::optional<QPageSize>& paper) {
  pdf_path_ = path;
  pdf_file_.clear();
  pdf_layout_.setPageSize(paper.value_or(LocalePaperSize()));
  pdf_layout_.setOrientation(QPageLayout::Landscape);
}

int QtPrinter::Copies() const {
  // A PDF file holds each sheet side once, whatever the count.
  if (PrintsToPdf() || !printer_) return 1;
  return std::max(printer_->copyCount(), 1);
}

void QtPrinter::SetPdfFile(const std::string& path, const std::optional<QPageSize>& paper) {
  SetPdfOutput(QFile::decodeName(path.c_str()), paper);
  pdf_file_ = path;
}

std::string QtPrinter::PdfFile() const {
  // The bytes given, as long as the file chosen is still theirs: a QString cannot hold every name.
  if (!pdf_file_.empty() && QFile::decodeName(pdf_file_.c_str()) == pdf_path_) return pdf_file_;
  return QFile::encodeName(pdf_path_).toStdString();
}

booklet::PaperGeometry QtPrinter::KnownPaper() {
  if (!PrintsToPdf() && printer_) return GeometryOf(WithSheetPaper(printer_->pageLayout()));
  // A file's paper, or the paper a file would have: the locale's.
  return GeometryOf(WithSheetPaper(pdf_layout_));
}

QPageLayout QtPrinter::PageLayout() {
  if (PrintsToPdf()) return WithSheetPaper(pdf_layout_);
  QPrinter* printer = SystemPrinter(nullptr);
  return printer ? WithSheetPaper(printer->pageLayout()) : QPageLayout();
}

void QtPrinter::SetSheetPaper(const booklet::PaperSize& paper) {
  if (DocumentOpen()) return;
  sheet_paper_ = SheetPaperOf(paper);
}

void QtPrinter::PutSheetPaperOn(QPrinter& printer) {
  // The layout's paper, while one is chosen; the printer's own again once it is not.
  if (sheet_paper_) {
    if (!own_paper_) own_paper_ = printer.pageLayout().pageSize();
    printer.setPageSize(*sheet_paper_);
  } else if (own_paper_) {
    printer.setPageSize(*own_paper_);
    own_paper_.reset();
  }
}

QPageLayout QtPrinter::WithSheetPaper(QPageLayout layout) const {
  if (!sheet_paper_ || !layout.isValid()) return layout;
  layout.setPageSize(*sheet_paper_);
  layout.setOrientation(QPageLayout::Landscape);
  return layout;
}

QPrinter* QtPrinter::SystemPrinter(booklet::PrintFailure* failure) {
  if (printer_) return printer_.get();
  if (ServerQuestions::LookupLeftRunning(failure)) return nullptr;
  // Making a QPrinter asks the server for its printers and would wait minutes on one that never
  // answers; it is made only once the server has answered, or is plainly not there, and then on a
  // thread of its own, in case the server stops answering in between.
  const printserver::ServerCheck check = server_.CheckServer();
  if (ServerQuestions::Silent(check)) {
    booklet::SetFailure(failure, check.failure);
    return nullptr;
  }
  std::optional<QString> recalled;
  if (settings_) recalled = settings_->Recall(choices::kPrinterName);
  struct Lookup {
    std::shared_ptr<QPrinter> printer;
    bool recalled_gone = false;
  };
  const auto lookup = std::make_shared<Lookup>();
  if (!LookUp(
          [lookup, recalled] {
            lookup->printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            if (recalled && !recalled->isEmpty()) {
              if (QPrinterInfo::availablePrinterNames().contains(*recalled)) {
                lookup->printer->setPrinterName(*recalled);
              } else {
                lookup->recalled_gone = true;
              }
            }
            // Qt keeps the paper it began with wherever the queue has that size too: the queue's
            // own paper is what the print dialog shows and sends, so every command takes it.
            const QString name = lookup->printer->printerName();
            const QPageSize paper =
                name.isEmpty() ? QPageSize() : QPrinterInfo::printerInfo(name).defaultPageSize();
            lookup->printer->setPageSize(paper.isValid() ? paper : LocalePaperSize());
            lookup->printer->setPageOrientation(QPageLayout::Landscape);
          },
          failure)) {
    return nullptr;
  }
  printer_ = std::move(lookup->printer);
  // A printer that is gone leaves the default printer.
  if (lookup->recalled_gone) settings_->Forget(choices::kPrinterName);
  return printer_.get();
}

QPrinter* QtPrinter::BeginSetup(const std::function<void(QPrinter&)>& prepare,
                                booklet::PrintFailure* failure) {
  QPrinter* current = SystemPrinter(failure);
  if (!current) return nullptr;
  // Qt's dialog asks the server for the printers, the default one and the shown printer's
  // settings as it is built, on this thread and without a bound. The same questions go first on a
  // thread of their own: a server that does not answer them keeps the dialog shut and the window
  // free. The dialog's printer is made there too, as the current one is set, so that a cancel
  // only drops it, where putting the old printer back would ask the server again.
  struct Made {
    std::shared_ptr<QPrinter> printer;
  };
  const auto made = std::make_shared<Made>();
  const QString name = current->printerName();
  QPageLayout layout = current->pageLayout();
  // The dialog shows the printer's own paper, not the one the layout's paper put on it.
  if (own_paper_) layout.setPageSize(*own_paper_);
  const int copies = current->copyCount();
  const bool collate = current->collateCopies();
  const QPrinter::DuplexMode duplex = current->duplex();
  const QPrinter::ColorMode color = current->colorMode();
  const QPrinter::PageOrder order = current->pageOrder();
  const QVariant options = current->printEngine()->property(kCupsOptions);
  const QString pdf_path = pdf_path_;
  const QPageLayout pdf_layout = pdf_layout_;
  if (!LookUp(
          [=] {
            auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
            if (!name.isEmpty()) printer->setPrinterName(name);
            printer->setPageLayout(layout);
            printer->setCopyCount(copies);
            printer->setCollateCopies(collate);
            printer->setDuplex(duplex);
            printer->setColorMode(color);
            printer->setPageOrder(order);
            QPrinterInfo::availablePrinterNames();
            QPrinterInfo::defaultPrinterName();
            // The dialog opens on the current choice.
            if (!pdf_path.isEmpty()) {
              printer->setOutputFileName(pdf_path);
              printer->setPageLayout(pdf_layout);
            }
            prepare(*printer);
            // Last: a change of the print engine, as a file name makes, drops the job's options.
            if (printer->outputFormat() == QPrinter::NativeFormat) {
              printer->printEngine()->setProperty(kCupsOptions, options);
            }
            made->printer = std::move(printer);
          },
          failure)) {
    return nullptr;
  }
  setup_printer_ = std::move(made->printer);
  return setup_printer_.get();
}

void QtPrinter::EndSetup(bool accepted) {
  if (!setup_printer_) return;
  const std::shared_ptr<QPrinter> setup = std::move(setup_printer_);
  // Cancelled, the dialog's printer just goes.
  if (!accepted) return;
  QPrinter& chosen = *setup;
  // A sheet side is two pages side by side: the dialog chooses the paper, never the orientation,
  // whatever Qt's dialog or its page setup left.
  chosen.setPageOrientation(QPageLayout::Landscape);
  if (chosen.outputFormat() == QPrinter::PdfFormat && !chosen.outputFileName().isEmpty()) {
    pdf_path_ = chosen.outputFileName();
    pdf_layout_ = chosen.pageLayout();
    pdf_layout_.setOrientation(QPageLayout::Landscape);
  } else {
    pdf_path_.clear();
  }
  if (chosen.outputFormat() == QPrinter::NativeFormat) {
    printer_ = setup;
    own_paper_.reset();  // the paper of the dialog's printer is its own
  } else if (printer_) {
    // A PDF goes through a writer of its own, and the printer stays as it was, for when printing
    // goes back to paper; the copies are the dialog's.
    printer_->setCopyCount(chosen.copyCount());
  }
  RememberSetup();
}

QPagedPaintDevice* QtPrinter::OpenDevice(booklet::PrintFailure* failure) {
  waiting_.reset();
  if (PrintsToPdf())
    return pdf_.Open(PdfFile(), WithSheetPaper(pdf_layout_), source_file_, failure);
  // The job number so far tells this document's job from earlier ones at the end.
  const printserver::ServerCheck check = server_.CheckServer();
  if (ServerQuestions::Silent(check)) {
    booklet::SetFailure(failure, check.failure);
    return nullptr;
  }
  QPrinter* printer = SystemPrinter(failure);
  if (!printer) return nullptr;
  // A server that is not there is the reason why there is no printer.
  if (!check.answers) {
    booklet::SetFailure(failure, check.failure);
    return nullptr;
  }
  if (printer->printerName().isEmpty()) {
    booklet::PrintFailure none;
    none.kind = booklet::PrintFailure::Kind::kNoPrinter;
    none.server = printserver::Address();
    booklet::SetFailure(failure, std::move(none));
    return nullptr;
  }
  PutSheetPaperOn(*printer);
  // Whatever a dialog left, the job goes out landscape, and its duplex edge is judged from that.
  printer->setPageOrientation(QPageLayout::Landscape);
  if (const int copies = printer->copyCount(); copies > 1) {
    // A server asked for more copies than it takes refuses the job without a word to Qt.
    const std::optional<int> most = server_.MostCopies(QueueOf(printer->printerName()));
    if (most && copies > *most) {
      booklet::PrintFailure many;
      many.kind = booklet::PrintFailure::Kind::kTooManyCopies;
      many.device = printer->printerName().toStdString();
      many.server = printserver::Address();
      many.copies = copies;
      many.most_copies = *most;
      booklet::SetFailure(failure, std::move(many));
      return nullptr;
    }
  }
  last_job_ = check.last_job.value_or(0);
  return printer;
}

std::optional<booklet::PrintFailure> QtPrinter::OutputFailure() const {
  return pdf_.OutputFailure();
}

void QtPrinter::BeforeDrop() {
  if (pdf_.IsOpen() || !printer_) return;
  // Qt's CUPS engine cannot abort: the job goes to the server when the painter ends. It goes held,
  // so that nothing of it prints, and is cancelled then.
  QPrintEngine* engine = printer_->printEngine();
  held_options_ = engine->property(kCupsOptions);
  engine->setProperty(kCupsOptions, held_options_->toStringList()
                                        << QStringLiteral("job-hold-until")
                                        << QStringLiteral("indefinite"));
}

bool QtPrinter::EndPainting(std::unique_ptr<QPainter> painter) {
  if (pdf_.IsOpen() || !printer_) return painter->end();
  // Qt's printing hands the document to the server as the painter ends, and waits minutes on one
  // that stopped answering: it ends on a thread of its own, which keeps what it uses alive.
  std::shared_ptr<QPainter> ending(std::move(painter));
  std::shared_ptr<QPrinter> printer = printer_;
  const std::optional<bool> ended =
      BoundedCall(ServerQuestions::kPrintingLimit, [ending, printer] { return ending->end(); });
  if (ended) return *ended;
  // Whether the server has the document cannot be known. The printer stays with the ending; the
  // next print looks the printers up again.
  printer_.reset();
  send_unknown_ = true;
  return false;
}

bool QtPrinter::CloseDevice(bool painted, booklet::PrintFailure* failure) {
  if (send_unknown_) {
    send_unknown_ = false;
    held_options_.reset();
    booklet::SetFailure(failure, ServerQuestions::SendLost());
    return false;
  }
  if (pdf_.IsOpen()) return pdf_.Close(painted, failure);
  if (held_options_) {
    printer_->printEngine()->setProperty(kCupsOptions, *held_options_);
    held_options_.reset();
    server_.CancelHeldJob(QueueOf(printer_->printerName()), last_job_,
                          DocumentName().toStdString());
    booklet::PrintFailure dropped = DeviceFailure();
    dropped.kind = booklet::PrintFailure::Kind::kDropped;
    booklet::SetFailure(failure, std::move(dropped));
    return false;
  }
  if (!painted || printer_->printerState() == QPrinter::Error) {
    booklet::SetFailure(failure, DeviceFailure());
    return false;
  }
  // Qt hands the page to the server without looking at the answer: the server is asked for the
  // job itself.
  printserver::JobOutcome answer =
      server_.CheckJob(QueueOf(printer_->printerName()), last_job_, DocumentName().toStdString());
  if (answer.failure) {
    booklet::SetFailure(failure, std::move(*answer.failure));
    return false;
  }
  waiting_ = answer.waiting;
  return true;
}

std::optional<booklet::QueueHold> QtPrinter::CheckQueue() {
  if (PrintsToPdf()) return std::nullopt;
  QPrinter* printer = SystemPrinter(nullptr);
  if (!printer || printer->printerName().isEmpty()) return std::nullopt;
  return server_.CheckQueue(QueueOf(printer->printerName()));
}

booklet::PrintFailure QtPrinter::DeviceFailure() const {
  if (PrintsToPdf()) return PdfDocument::FileFailure(pdf_path_, {});
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kPrinterFailed;
  if (printer_) failure.device = printer_->printerName().toStdString();
  return failure;
}

}  // namespace quillory::qt
