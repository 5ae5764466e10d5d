// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-print BOOK PAGE [--pdf OUT]: prints the sheet side of page PAGE of the book text file
// BOOK as the main window's Print This Page does, on the default printer or into a PDF file.
// booklet-print BOOK --booklet [--sections S] [--sides all|fronts|backs] [--reverse] [--range A-B]
// [--drop-empty-pages] [--pdf OUT]: prints the booklet document, every sheet side in order (or the
// fronts or the backs, or either last to first; in sections of S sheets; only sides A to B) as one
// document, as Print Booklet does.
// --wrap [W] wraps long lines at W characters, or at the print font's width on the paper;
// --header WORD, --paper, --gutter, --creep, --turn-backs, --shift-backs and --marks set the
// header and the sheet's layout. The options are the table of options.cpp, which --help lists.
// Exit status: 0 printed, 1 the book, the page or the printer failed, 2 wrong arguments.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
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
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "platform/standardoutput.h"
#include "platform/version.h"
#include "qt/cairopdfprinter.h"
#include "qt/pdfdocument.h"
#include "qt/printfailuremessage.h"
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

int Failed(const booklet::PrintFailure& failure, qt::PrintTask task) {
  return Failed(qt::PrintFailureMessage(failure, task, qt::PrintAdvice::kTool).toStdString());
}

std::optional<int> OutsideBooklet(std::int64_t page, std::int64_t pages) {
  return Failed("page " + std::to_string(page) + " is not in the booklet, which has pages 1 to " +
                std::to_string(pages));
}

// Reads the sheet side of the page asked for without holding the book; an exit status when that
// failed, and no side when the file changed while it was read (the whole book is read then).
std::optional<int> ReadSide(const tools::PrintOptions& options,
                            std::optional<booklet::SheetSide>& side) {
  platform::FileError unread;
  const auto file = platform::ReadableFile::Open(options.request.book, &unread);
  booklet::SheetSide read;
  const booklet::SideStatus status =
      file ? booklet::ReadSheetSide(*file, booklet::Format{}, options.request.page, read, &unread)
           : booklet::SideStatus::kFailed;
  if (status == booklet::SideStatus::kChanged) return std::nullopt;
  if (status == booklet::SideStatus::kFailed) {
    if (unread.path.empty()) unread.path = options.request.book;
    return Failed("cannot read " + unread.path + ": " + unread.reason);
  }
  if (!read.spread.in_booklet) return OutsideBooklet(options.request.page, read.page_total);
  side = std::move(read);
  return std::nullopt;
}

// Prints what `options` ask for; the exit status.
int Print(const tools::PrintOptions& options, int argc, char** argv) {
  const bool booklet_job = options.request.what == booklet::PrintRequest::What::kBooklet;
  booklet::Book book;
  booklet::Spread spread;
  // One sheet side without wrapping needs only its two pages (pagestream.h).
  std::optional<booklet::SheetSide> side;
  // Loads the book, its lines wrapped at `width` (0 for none); an exit status when that failed.
  const auto load = [&](std::int64_t width) -> std::optional<int> {
    if (!booklet_job && width == 0) {
      if (const auto failed = ReadSide(options, side)) return failed;
      if (side) return std::nullopt;
    }
    booklet::LoadOptions load_options;
    load_options.format.wrap_width = width;
    load_options.format.header_text = options.request.format.header_text;
    platform::FileError unread;
    if (booklet::LoadFile(book, options.request.book, booklet::DiskTextFiles{}, load_options,
                          &unread) != booklet::LoadStatus::kLoaded) {
      return Failed("cannot read " + unread.path + ": " + unread.reason);
    }
    if (!booklet_job) {
      spread = booklet::PagesShow(book, options.request.page);
      if (!spread.in_booklet) {
        return OutsideBooklet(options.request.page, booklet::PageTotal(book));
      }
    }
    return std::nullopt;
  };
  // --wrap alone takes the width from the paper, so that book waits for the printer.
  const bool font_width = options.request.wrap_to_paper;
  if (!font_width) {
    if (const auto failed = load(options.request.format.wrap_width)) return *failed;
  }

  const qt::PrintTask task =
      booklet_job ? qt::BookletTask(options.request.job.sides) : qt::PrintTask::kPage;
  // Printing needs fonts but no windows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // A PDF file is written on cairo, a printer's document through Qt.
  qt::QtPrinter system_printer;
  qt::CairoPdfPrinter pdf_printer;
  booklet::Printer& printer = options.request.pdf ? static_cast<booklet::Printer&>(pdf_printer)
                                                  : static_cast<booklet::Printer&>(system_printer);
  if (options.request.pdf) {
    // Refused before the book is laid out; the file itself is made as the document is printed.
    if (const auto refused = qt::PdfRefusal(*options.request.pdf, options.request.book)) {
      return Failed(*refused, task);
    }
    // By the bytes given: a name that is not UTF-8 is written as it is.
    pdf_printer.SetPdfFile(*options.request.pdf);
  } else {
    booklet::PrintFailure failure;
    QPrinter* system = system_printer.SystemPrinter(&failure);
    if (!system) return Failed(failure, task);
  }
  // A queue that refuses jobs is a failure before anything is sent; one that would hold the
  // document is said, and the document goes to wait in it.
  const std::optional<booklet::QueueHold> hold = printer.CheckQueue();
  if (hold && hold->kind == booklet::QueueHold::Kind::kRejecting) {
    return Failed(qt::RefusalOf(*hold), task);
  }
  if (hold) Say(qt::QueueHoldMessage(*hold, task));
  // The print queue shows the book's file name and what is printed.
  const std::string book_name =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(options.request.book)))
          .fileName()
          .toStdString();
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  if (font_width) {
    const float column = printer.CharacterWidth(settings.font_name, settings.font_size);
    if (const auto failed = load(booklet::WrapWidth(printer.Paper(), column))) return *failed;
  }
  const std::int64_t pages = side ? side->page_total : booklet::PageTotal(book);
  // A range names sides of the order the job prints, which the book's length bounds.
  if (booklet_job && !booklet::RangeInBooklet(pages, options.request.job)) {
    return WrongArguments(
        "--range " + std::to_string(options.request.job.first) + "-" +
        std::to_string(options.request.job.last) +
        " is outside the booklet, whose chosen sides are 1 to " +
        std::to_string(booklet::OrderSideCount(pages, options.request.job.sides)));
  }
  // Every side in order is the document for both sides of the paper, turned on the short edge;
  // the fronts or the backs alone go on one side.
  booklet::JobTicket ticket;
  std::vector<std::pair<std::int64_t, std::int64_t>> sides_printed;
  if (booklet_job) {
    ticket = {booklet::BookletDocumentName(book_name, options.request.job, pages),
              options.request.job.sides == booklet::BookletSides::kAll
                  ? booklet::PaperSides::kBothSidesShortEdge
                  : booklet::PaperSides::kOneSide};
    sides_printed = booklet::JobSidePages(pages, options.request.job);
  } else {
    const std::int64_t page = options.request.page;
    ticket = {booklet::SheetSideName(book_name, page, pages)};
    sides_printed = {booklet::SheetSidePages(page, pages)};
  }
  // Rows cut at the fold or the paper's edge are told, and printed as far as they fit.
  const booklet::CutRows cut =
      side ? booklet::CountCutRows(printer, side->spread, side->pages, side->encoding, settings)
           : booklet::CountCutRows(printer, book.rows, sides_printed, settings);
  if (cut.count == 1) {
    std::fprintf(stderr,
                 "booklet-print: warning: 1 row is longer than the page and will be cut; it is "
                 "on page %lld.\n",
                 static_cast<long long>(cut.first_page));
  } else if (cut.count > 1) {
    std::fprintf(stderr,
                 "booklet-print: warning: %lld rows are longer than the page and will be cut; the "
                 "first is on page %lld.\n",
                 static_cast<long long>(cut.count), static_cast<long long>(cut.first_page));
  }
  booklet::PrintFailure failure;
  const booklet::JobOutcome outcome =
      booklet_job ? booklet::PrintBookletJob(printer, ticket, book, options.request.job, settings,
                                             nullptr, &failure)
                  : booklet::PrintSheetSideJob(printer, ticket, side ? side->spread : spread,
                                               side ? side->encoding : book.rows.encoding(),
                                               settings, nullptr, &failure);
  if (outcome != booklet::JobOutcome::kPrinted) return Failed(failure, task);
  if (const auto waiting = printer.DocumentWaiting(); waiting && !hold) {
    Say(qt::QueueHoldMessage(*waiting, task, true));
  }
  return 0;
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
  return Print(options, argc, argv);
}
