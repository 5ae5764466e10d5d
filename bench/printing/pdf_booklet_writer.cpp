// SPDX-License-Identifier: GPL-3.0-or-later
// pdf_booklet_writer qt|cairo BOOK OUT: the whole booklet of BOOK into the PDF file OUT as
// booklet-print --booklet --pdf prints it (the same load, count of cut rows and print flow), on
// Qt's PDF printer (QtPrinter) or on cairo's (CairoPdfPrinter). Run as a process of its own, side
// by side with the other printer, it shows what the printer alone costs in time, file size and peak
// memory: the book and the booklet around it are the same in both.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/linereader.h"
#include "booklet/printjob.h"
#include "booklet/spreadprinter.h"
#include "qt/cairopdfprinter.h"
#include "qt/printflow.h"
#include "qt/printvoice.h"
#include "qt/qtprinter.h"

namespace {

using namespace quillory;

// Nobody is asked: every question gets its unasked answer, as booklet-print gives it.
class SilentVoice final : public qt::PrintVoice {
 public:
  qt::PrintAdvice Advice() const override { return qt::PrintAdvice::kTool; }
  bool CanAsk() const override { return false; }
  void Tell(const QString& text, qt::Told kind) override {
    if (kind != qt::Told::kDone) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  }
  int Ask(const qt::PrintQuestion& question) override { return question.unasked; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string_view(argv[1]) != "qt" && std::string_view(argv[1]) != "cairo")) {
    std::fprintf(stderr, "usage: pdf_booklet_writer qt|cairo BOOK OUT\n");
    return 2;
  }
  const bool on_qt = std::string_view(argv[1]) == "qt";
  const std::string book_path = argv[2];
  const std::string out = argv[3];
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  booklet::Book book;
  platform::FileError unread;
  if (booklet::LoadFile(book, book_path, booklet::DiskTextFiles{}, {}, &unread) !=
      booklet::LoadStatus::kLoaded) {
    std::fprintf(stderr, "cannot read %s: %s\n", unread.path.c_str(), unread.reason.c_str());
    return 1;
  }
  ::setenv("CUPS_SERVER", "/nonexistent/cups.sock", 0);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  qt::QtPrinter qt_printer;
  qt::CairoPdfPrinter cairo_printer;
  booklet::Printer& printer = on_qt ? static_cast<booklet::Printer&>(qt_printer)
                                    : static_cast<booklet::Printer&>(cairo_printer);
  if (on_qt) {
    qt_printer.SetPdfFile(out);
  } else {
    cairo_printer.SetPdfFile(out);
  }
  SilentVoice voice;
  qt::PrintFlow flow(printer, voice);
  const booklet::BookletJob job;
  const std::int64_t pages = booklet::PageTotal(book);
  qt::PrintFlow::Job print;
  print.task = qt::BookletTask(job.sides);
  print.ticket = {qt::PrintFlow::JobName(QFileInfo(QFile::decodeName(book_path.c_str())).fileName(),
                                         job, pages),
                  booklet::BothSides(settings.layout)};
  print.count_cut_rows = [&]() -> std::optional<booklet::CutRows> {
    return booklet::CountCutRows(printer, book.rows, booklet::JobSidePages(pages, job), settings,
                                 job.sheets_per_section);
  };
  print.print = [&](booklet::Printer& onto, booklet::PrintFailure* why) {
    return booklet::PrintBooklet(onto, book, job, settings, nullptr, why);
  };
  return flow.Send(print) == qt::PrintFlow::Outcome::kPrinted ? 0 : 1;
}
