// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-print BOOK PAGE: prints the sheet side of page PAGE of the book text file BOOK as the
// main window's Print This Page does; booklet-print BOOK --booklet: the booklet document, as Print
// Booklet does; on the default printer or into a PDF file. The options, and what each sets in the
// print request, are the table of options.cpp, which --help, the usage and the manual page list:
// they are not listed again here, so that a new option is one row there.
// Exit status: 0 printed, 1 the book, the page or the printer failed, 2 wrong arguments.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QPrinter>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>

#include "booklet-print/options.h"
#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/linereader.h"
#include "booklet/pagestream.h"
#include "booklet/printjob.h"
#include "booklet/printrequest.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "platform/standardoutput.h"
#include "platform/version.h"
#include "qt/cairopdfprinter.h"
#include "qt/pdfdocument.h"
#include "qt/printfailuremessage.h"
#include "qt/printflow.h"
#include "qt/printvoice.h"
#include "qt/qtprinter.h"

namespace {

using namespace quillory;

int WrongArguments(const std::string& why) {
  std::fprintf(stderr, "booklet-print: %s\n%s", why.c_str(), tools::PrintUsage().c_str());
  return 2;
}

int Failed(const std::string& why) {
  std::fprintf(stderr, "booklet-print: %s\n", why.c_str());
  return 1;
}

// An answer on standard output, which is no answer when it cannot be written.
int Answer(const std::string& text) {
  std::string error;
  if (platform::WriteStandardOutput(text, &error)) return 0;
  return Failed("cannot write the output: " + error);
}

// Tells what the user should know of a print that goes on.
void Say(const QString& text) {
  std::fprintf(stderr, "booklet-print: %s\n", text.toStdString().c_str());
}

// The print flow's voice here: standard error, and the exit status. Nobody is asked: a question
// is said, and the print goes on as its unasked answer has it (it prints, and warns).
class ToolVoice final : public qt::PrintVoice {
 public:
  qt::PrintAdvice Advice() const override { return qt::PrintAdvice::kTool; }
  bool CanAsk() const override { return false; }
  // Plain digits, as the other lines of the tool write them.
  QString Number(std::int64_t n) const override { return QString::number(n); }
  void Tell(const QString& text, qt::Told kind) override {
    // A print that went whole says nothing: its exit status says it.
    if (kind == qt::Told::kDone) return;
    SayEach(text);
  }
  // A window's paragraphs are lines of their own on standard error, the first led by `lead`.
  static void SayEach(const QString& text, const char* lead = "") {
    const QStringList paragraphs = text.split(QStringLiteral("\n\n"));
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
      Say(i == 0 ? QString::fromLatin1(lead) + paragraphs[i] : paragraphs[i]);
    }
  }
  int Ask(const qt::PrintQuestion& question) override {
    using Topic = qt::PrintQuestion::Topic;
    SayEach(question.text, question.topic == Topic::kCutRows ? "warning: " : "");
    if (question.topic == Topic::kEmptyPages) {
      Say(QStringLiteral("--drop-empty-pages prints the booklet without them."));
    }
    return question.unasked;
  }
};

int Failed(const booklet::PrintFailure& failure, qt::PrintTask task) {
  return Failed(qt::PrintFailureMessage(failure, task, qt::PrintAdvice::kTool).toStdString());
}

std::optional<int> OutsideBooklet(std::int64_t page, std::int64_t pages) {
  return Failed("page " + std::to_string(page) + " is not in the booklet, which has pages 1 to " +
                std::to_string(pages));
}

// Reads the sheet side of the page asked for without holding the book; an exit status when that
// failed, and no side when the file changed while it was read (the whole book is read then).
std::optional<int> ReadSide(const booklet::PrintRequest& request,
                            std::optional<booklet::SheetSide>& side) {
  platform::FileError unread;
  const auto file = platform::ReadableFile::Open(request.book, &unread);
  booklet::SheetSide read;
  const booklet::SideStatus status =
      file ? booklet::ReadSheetSide(*file, request.format, request.page, read, &unread)
           : booklet::SideStatus::kFailed;
  if (status == booklet::SideStatus::kChanged) return std::nullopt;
  if (status == booklet::SideStatus::kFailed) {
    if (unread.path.empty()) unread.path = request.book;
    return Failed("cannot read " + unread.path + ": " + unread.reason);
  }
  if (!read.spread.in_booklet) return OutsideBooklet(request.page, read.page_total);
  side = std::move(read);
  return std::nullopt;
}

// Prints what `request` asks for; the exit status.
int Print(booklet::PrintRequest request, int argc, char** argv) {
  const bool whole_booklet = request.what == booklet::PrintRequest::What::kBooklet;
  booklet::Book book;
  booklet::Spread spread;
  // One sheet side without wrapping needs only its two pages (pagestream.h).
  std::optional<booklet::SheetSide> side;
  // Loads the book in the request's format; an exit status when that failed.
  const auto load = [&]() -> std::optional<int> {
    if (!whole_booklet && request.format.wrap_width == 0) {
      if (const auto failed = ReadSide(request, side)) return failed;
      if (side) return std::nullopt;
    }
    booklet::LoadOptions load_options;
    load_options.format = request.format;
    platform::FileError unread;
    if (booklet::LoadFile(book, request.book, booklet::DiskTextFiles{}, load_options, &unread) !=
        booklet::LoadStatus::kLoaded) {
      return Failed("cannot read " + unread.path + ": " + unread.reason);
    }
    if (!whole_booklet) {
      spread = booklet::PagesShow(book, request.page);
      if (!spread.in_booklet) {
        return OutsideBooklet(request.page, booklet::PageTotal(book));
      }
    }
    return std::nullopt;
  };
  // Wrapping at the font's width on the paper takes the width from the printer, so that book
  // waits for it.
  if (!request.wrap_to_paper) {
    if (const auto failed = load()) return *failed;
  }

  const qt::PrintTask task =
      whole_booklet ? qt::BookletTask(request.job.sides) : qt::PrintTask::kPage;
  // Printing needs fonts but no windows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The tool speaks English, whose numbers it writes in every locale: no decimal comma in them.
  QLocale::setDefault(QLocale::c());
  // A PDF file is written on cairo, a printer's document through Qt.
  qt::QtPrinter system_printer;
  qt::CairoPdfPrinter pdf_printer;
  booklet::Printer& printer = request.pdf ? static_cast<booklet::Printer&>(pdf_printer)
                                          : static_cast<booklet::Printer&>(system_printer);
  if (request.pdf) {
    // Refused before the book is laid out; the file itself is made as the document is printed.
    if (const auto refused = qt::PdfRefusal(*request.pdf, request.book)) {
      return Failed(*refused, task);
    }
    // By the bytes given: a name that is not UTF-8 is written as it is.
    pdf_printer.SetPdfFile(*request.pdf);
  } else {
    booklet::PrintFailure failure;
    QPrinter* system = system_printer.SystemPrinter(&failure);
    if (!system) return Failed(failure, task);
  }
  ToolVoice voice;
  qt::PrintFlow flow(printer, voice);
  // A queue that refuses jobs is a failure before anything is sent; one that would hold the
  // document is said, and the document goes to wait in it.
  if (!flow.CheckQueue(task)) return 1;
  if (request.wrap_to_paper) {
    request.format.wrap_width = booklet::WrapWidth(printer, request.settings);
    if (const auto failed = load()) return *failed;
  }
  const std::int64_t pages = side ? side->page_total : booklet::PageTotal(book);
  // A range names sides of the order the job prints, which the book's length bounds.
  if (whole_booklet && !booklet::RangeInBooklet(pages, request.job)) {
    return WrongArguments("--range " + std::to_string(request.job.first) + "-" +
                          std::to_string(request.job.last) +
                          " is outside the booklet, whose chosen sides are 1 to " +
                          std::to_string(booklet::OrderSideCount(
                              booklet::JobPages(pages, request.job), request.job.sides)));
  }
  // The print queue shows the book's file name and what is printed.
  const QString book_name =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(request.book))).fileName();
  const booklet::BookletJob& job = request.job;
  qt::PrintFlow::Job print;
  print.task = task;
  if (whole_booklet) {
    // Four empty pages at the end are said, and printed unless the request leaves them out.
    flow.AskAboutEmptyPages(book, &request.job);
    // Every side in order is the document for both sides of the paper, turned on the short edge
    // (on the long one for backs drawn turned); the fronts or the backs alone go on one side.
    print.ticket = {qt::PrintFlow::JobName(book_name, job, pages),
                    job.sides == booklet::BookletSides::kAll
                        ? booklet::BothSides(request.settings.layout)
                        : booklet::PaperSides::kOneSide};
    print.count_cut_rows = [&]() -> std::optional<booklet::CutRows> {
      return booklet::CountCutRows(printer, book.rows, booklet::JobSidePages(pages, job),
                                   request.settings, job.sheets_per_section);
    };
    print.print = [&](booklet::Printer& onto, booklet::PrintFailure* why) {
      return booklet::PrintBooklet(onto, book, job, request.settings, nullptr, why);
    };
  } else {
    const std::int64_t page = request.page;
    print.ticket = {qt::PrintFlow::JobName(book_name, page, pages)};
    // Rows cut at the fold or the paper's edge are told, and printed as far as they fit.
    print.count_cut_rows = [&]() -> std::optional<booklet::CutRows> {
      return side ? booklet::CountCutRows(printer, side->spread, side->pages, side->encoding,
                                          request.settings)
                  : booklet::CountCutRows(printer, book.rows,
                                          {booklet::SheetSidePages(page, pages)}, request.settings);
    };
    print.print = [&](booklet::Printer& onto, booklet::PrintFailure* why) {
      return booklet::PrintSpread(onto, side ? side->spread : spread,
                                  side ? side->encoding : book.rows.encoding(), request.settings,
                                  nullptr, why)
                 ? booklet::BookletStatus::kPrinted
                 : booklet::BookletStatus::kFailed;
    };
  }
  return flow.Send(print) == qt::PrintFlow::Outcome::kPrinted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the file size limit fails as any other
  const tools::PrintOptions options = tools::ParsePrintOptions({argv + 1, argv + argc});
  switch (options.action) {
    case tools::PrintOptions::Action::kHelp:
      return Answer(tools::PrintHelp());
    case tools::PrintOptions::Action::kVersion:
      return Answer(std::string("booklet-print ") + kVersion + "\n");
    case tools::PrintOptions::Action::kWrong:
      return WrongArguments(options.error);
    case tools::PrintOptions::Action::kPrint:
      break;
  }
  return Print(options.request, argc, argv);
}
