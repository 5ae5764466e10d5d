#include "platform/qtprinter.h"

#include <cups/cups.h>

#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QSaveFile>
#include <QVariant>

#ifdef __GLIBC__
#include <langinfo.h>
#endif

namespace quillory::platform {
namespace {

// The margins of a PDF page, as Qt's own PDF output has them, so that the printable area and
// with it every row stands where it stood on the printer's PDF output.
constexpr double kPdfMarginPoints = 10;
constexpr int kPdfResolution = 1200;  // dots per inch, as a high-resolution QPrinter has

// The print engine's property that holds the options the printer's own Properties dialog set.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The paper the user's locale prints on (LC_PAPER where the C library tells it).
QPageSize LocalePaperSize() {
#ifdef __GLIBC__
  // glibc hands these numbers (millimetres) back in place of a string.
  const auto width =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
  const auto height =
      static_cast<int>(reinterpret_cast<std::intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
  if (width > 0 && height > 0) {
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
  }
#endif
  return QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
                       ? QPageSize::Letter
                       : QPageSize::A4);
}

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

}  // namespace

// What Printer Setup can change, as it was when the dialog opened.
struct QtPrinter::Setup {
  QString pdf_path;
  QPageLayout pdf_layout;
  QString printer_name;
  QPageLayout layout;
  int copies = 1;
  bool collate = false;
  QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
  QPrinter::ColorMode color = QPrinter::Color;
  QPrinter::PageOrder order = QPrinter::FirstPageFirst;
  QVariant options;
};

QtPrinter::QtPrinter()
    : pdf_layout_(LocalePaperSize(), QPageLayout::Landscape,
                  QMarginsF(kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints, kPdfMarginPoints),
                  QPageLayout::Point) {}

QtPrinter::~QtPrinter() { DropDocument(); }

void QtPrinter::SetPdfOutput(const QString& path) {
  const QPageLayout::Orientation orientation =
      printer_ && !PrintsToPdf() ? printer_->pageLayout().orientation() : pdf_layout_.orientation();
  pdf_path_ = path;
  pdf_layout_.setPageSize(LocalePaperSize());
  pdf_layout_.setOrientation(orientation);
}

QPageLayout QtPrinter::PageLayout() {
  if (PrintsToPdf()) return pdf_layout_;
  std::string ignored;
  QPrinter* printer = SystemPrinter(&ignored);
  return printer ? printer->pageLayout() : QPageLayout();
}

QPrinter* QtPrinter::SystemPrinter(std::string* /*error*/) {
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageOrientation(QPageLayout::Landscape);
  }
  return printer_.get();
}

QPrinter* QtPrinter::BeginSetup(std::string* error) {
  QPrinter* printer = SystemPrinter(error);
  if (!printer) return nullptr;
  setup_ = std::make_unique<Setup>(
      Setup{pdf_path_, pdf_layout_, printer->printerName(), printer->pageLayout(),
            printer->copyCount(), printer->collateCopies(), printer->duplex(), printer->colorMode(),
            printer->pageOrder(), printer->printEngine()->property(kCupsOptions)});
  // The dialog opens on the current choice.
  if (PrintsToPdf()) {
    printer->setOutputFileName(pdf_path_);
    printer->setPageLayout(pdf_layout_);
  }
  return printer;
}

void QtPrinter::EndSetup(bool accepted) {
  if (!setup_ || !printer_) return;
  const std::unique_ptr<Setup> before = std::move(setup_);
  QPrinter& printer = *printer_;
  if (accepted) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
      pdf_path_ = printer.outputFileName();
      pdf_layout_ = printer.pageLayout();
    } else {
      pdf_path_.clear();
    }
  } else {
    pdf_path_ = before->pdf_path;
    pdf_layout_ = before->pdf_layout;
  }
  // The QPrinter itself prints on a printer only; a PDF goes through a writer of its own.
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);
  }
  if (accepted) return;
  if (!before->printer_name.isEmpty()) printer.setPrinterName(before->printer_name);
  printer.setPageLayout(before->layout);
  printer.setCopyCount(before->copies);
  printer.setCollateCopies(before->collate);
  printer.setDuplex(before->duplex);
  printer.setColorMode(before->color);
  printer.setPageOrder(before->order);
  printer.printEngine()->setProperty(kCupsOptions, before->options);
}

QPagedPaintDevice* QtPrinter::OpenDevice(std::string* error) {
  if (PrintsToPdf()) {
    pdf_file_ = std::make_unique<QSaveFile>(pdf_path_);
    if (!pdf_file_->open(QIODevice::WriteOnly)) {
      *error = "Could not print to the PDF file " + Quoted(pdf_path_) + ": " +
               pdf_file_->errorString().toStdString();
      pdf_file_.reset();
      return nullptr;
    }
    pdf_writer_ = std::make_unique<QPdfWriter>(pdf_file_.get());
    pdf_writer_->setResolution(kPdfResolution);
    pdf_writer_->setPageLayout(pdf_layout_);
    return pdf_writer_.get();
  }
  QPrinter* printer = SystemPrinter(error);
  if (!printer) return nullptr;
  if (printer->printerName().isEmpty()) {
    *error =
        "There is no printer to print on. Choose a printer in Printer Setup, or print to a PDF "
        "file from there.";
    return nullptr;
  }
  return printer;
}

std::string QtPrinter::BeginFailure() {
  return PrintsToPdf() ? "Could not print to the PDF file " + Quoted(pdf_path_) + "."
                       : "Could not start printing on " + DeviceName() + ".";
}

bool QtPrinter::CloseDevice(bool painted, std::string* error) {
  if (pdf_writer_) {
    // The writer goes first: it refers to the file.
    pdf_writer_.reset();
    const std::unique_ptr<QSaveFile> file = std::move(pdf_file_);
    if (!painted) {
      file->cancelWriting();
      *error = "Could not print to the PDF file " + Quoted(pdf_path_) + ".";
      return false;
    }
    // Nothing of a file that could not be written whole is left behind: the file is replaced
    // only once every byte reached the disk.
    const QString reason = file->errorString();
    const bool write_failed = file->error() != QFileDevice::NoError;
    if (write_failed || !file->commit()) {
      *error = "Could not write the PDF file " + Quoted(pdf_path_) + ": " +
               (write_failed ? reason : file->errorString()).toStdString();
      return false;
    }
    return true;
  }
  if (!painted || printer_->printerState() == QPrinter::Error) {
    *error = "The printer " + Quoted(printer_->printerName()) +
             " reported an error; the page was not printed.";
    return false;
  }
  if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    // Qt hands the page to the spooler without looking at the answer; the answer is still there.
    *error = "The printer " + Quoted(printer_->printerName()) +
             " did not take the page: " + cupsLastErrorString();
    return false;
  }
  return true;
}

std::string QtPrinter::DeviceName() const {
  if (PrintsToPdf()) return "the PDF file " + Quoted(pdf_path_);
  return "the printer " + Quoted(printer_ ? printer_->printerName() : QString());
}

}  // namespace quillory::platform
