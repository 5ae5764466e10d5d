#include "platform/qtprinter.h"

#include <cups/cups.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageSize>
#include <QPrintEngine>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

#include "platform/qttext.h"

#ifdef __GLIBC__
#include <langinfo.h>
#endif

namespace quillory::platform {
namespace {

constexpr double kTwipsPerInch = 1440;
// The print engine's list of extra CUPS options (name, value, name, value, …), a key of Qt's own.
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

// How many leading characters of `line` end within `room` device units; a character made of
// several code points is kept or cut whole.
qsizetype FittingLength(const QString& line, const QFontMetricsF& metrics, double room) {
  if (metrics.horizontalAdvance(line) <= room) return line.size();
  std::vector<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
  for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
    ends.push_back(end);
  }
  const auto first_too_long = std::partition_point(ends.begin(), ends.end(), [&](qsizetype end) {
    return metrics.horizontalAdvance(line.left(end)) <= room;
  });
  return first_too_long == ends.begin() ? 0 : *(first_too_long - 1);
}

std::string Quoted(const QString& text) { return "\"" + text.toStdString() + "\""; }

}  // namespace

QtPrinter::QtPrinter() { printer_.setPageOrientation(QPageLayout::Landscape); }

void QtPrinter::SetPdfOutput(const QString& path) {
  const QPageLayout::Orientation orientation = printer_.pageLayout().orientation();
  printer_.setOutputFormat(QPrinter::PdfFormat);
  printer_.setOutputFileName(path);
  printer_.setPageSize(LocalePaperSize());
  printer_.setPageOrientation(orientation);
}

QFont QtPrinter::Font() const {
  QFont font(QString::fromStdString(font_name_));
  // The rows are laid out in fixed columns: a font that is missing falls back to a fixed-pitch one.
  font.setStyleHint(QFont::TypeWriter);
  if (font_size_ > 0) font.setPointSizeF(font_size_);
  font.setBold(font_bold_);
  return font;
}

bool QtPrinter::Begin() {
  const bool to_pdf = printer_.outputFormat() == QPrinter::PdfFormat;
  if (to_pdf ? printer_.outputFileName().isEmpty() : printer_.printerName().isEmpty()) {
    error_ =
        "There is no printer to print on. Choose a printer in Printer Setup, or print to a PDF "
        "file from there.";
    return false;
  }
  if (!painter_.begin(&printer_)) {
    if (to_pdf) {
      // Qt does not say why the file could not be written; opening it again tells.
      const QString path = printer_.outputFileName();
      const bool existed = QFileInfo::exists(path);
      QFile probe(path);
      QString reason = "it could not be written";
      if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reason = probe.errorString();
      } else if (!existed) {
        probe.remove();
      }
      error_ = "Could not print to the PDF file " + Quoted(path) + ": " + reason.toStdString();
    } else {
      error_ = "Could not start printing on the printer " + Quoted(printer_.printerName()) + ".";
    }
    return false;
  }
  device_per_twip_ = printer_.resolution() / kTwipsPerInch;
  return true;
}

void QtPrinter::Print(std::string_view text) {
  if (error_.empty() && (painter_.isActive() || Begin())) {
    const QFont font = Font();
    painter_.setFont(font);
    const QFontMetricsF metrics(font, &printer_);
    // Only as much of a row as a sheet could ever hold is laid out.
    QString line = DecodeShownText(text, encoding_);
    const double x = current_x_ * device_per_twip_;
    if (clip_right_ >= 0) {
      line.truncate(FittingLength(line, metrics, clip_right_ * device_per_twip_ - x));
    }
    // The position is the top of the line; Qt draws from the baseline.
    painter_.drawText(QPointF(x, current_y_ * device_per_twip_ + metrics.ascent()), line);
    current_y_ += static_cast<float>(metrics.lineSpacing() / device_per_twip_);
  }
  current_x_ = 0;
}

void QtPrinter::SetDocumentName(std::string_view name) {
  // A name cannot change while a document is open; it is for the next one.
  if (!painter_.isActive())
    printer_.setDocName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

void QtPrinter::NewPage() {
  current_x_ = 0;
  current_y_ = 0;
  if (painter_.isActive() && error_.empty() && !printer_.newPage()) {
    error_ = "The printer " +
             Quoted(printer_.outputFormat() == QPrinter::PdfFormat ? printer_.outputFileName()
                                                                   : printer_.printerName()) +
             " could not start a new page.";
  }
}

void QtPrinter::AbortDoc() {
  current_x_ = 0;
  current_y_ = 0;
  error_.clear();
  if (!painter_.isActive()) return;
  if (printer_.outputFormat() == QPrinter::PdfFormat) {
    painter_.end();
    // A part of a document is no document.
    QFile::remove(printer_.outputFileName());
    return;
  }
  // Qt's CUPS engine cannot abort: ending the painter always hands the job to the spooler. The job
  // goes held, so that nothing of it prints, and is then cancelled.
  QPrintEngine* engine = printer_.printEngine();
  const QVariant options = engine->property(kCupsOptions);
  engine->setProperty(kCupsOptions, options.toStringList() << QStringLiteral("job-hold-until")
                                                           << QStringLiteral("indefinite"));
  const QString title = printer_.docName();
  const QByteArray queue = printer_.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
  painter_.end();
  engine->setProperty(kCupsOptions, options);
  cups_job_t* jobs = nullptr;
  const int count =
      cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ACTIVE);
  int newest = 0;
  for (int i = 0; i < count; ++i) {
    if (jobs[i].state == IPP_JSTATE_HELD && jobs[i].title != nullptr &&
        title == QString::fromLocal8Bit(jobs[i].title)) {
      newest = std::max(newest, jobs[i].id);
    }
  }
  cupsFreeJobs(count, jobs);
  if (newest > 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), newest, 1);
}

bool QtPrinter::EndDoc(std::string* error) {
  // The next document starts at the top-left corner again.
  current_x_ = 0;
  current_y_ = 0;
  if (!error_.empty()) {
    *error = std::move(error_);
    error_.clear();
    return false;
  }
  if (!painter_.isActive()) return true;  // nothing was printed, so there is nothing to send

  const bool to_pdf = printer_.outputFormat() == QPrinter::PdfFormat;
  if (!painter_.end() || printer_.printerState() == QPrinter::Error) {
    *error = "The printer " + Quoted(to_pdf ? printer_.outputFileName() : printer_.printerName()) +
             " reported an error; the page was not printed.";
    return false;
  }
  if (!to_pdf && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    // Qt hands the page to the spooler without looking at the answer; the answer is still there.
    *error = "The printer " + Quoted(printer_.printerName()) +
             " did not take the page: " + cupsLastErrorString();
    return false;
  }
  if (to_pdf && QFileInfo(printer_.outputFileName()).size() == 0) {
    *error = "The PDF file " + Quoted(printer_.outputFileName()) + " could not be written.";
    return false;
  }
  return true;
}

}  // namespace quillory::platform
