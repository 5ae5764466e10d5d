// booklet-print BOOK PAGE [--pdf OUT]: prints the sheet side of page PAGE of the book text file
// BOOK as the main window's Print This Page does, on the default printer or into a PDF file.
// booklet-print BOOK --booklet [--sides all|fronts|backs] [--reverse] [--pdf OUT]: prints the
// booklet document, every sheet side in order (or the fronts or the backs, or either last to
// first) as one document, as Print Booklet does.
// Exit status: 0 printed, 1 the book, the page or the printer failed, 2 wrong arguments.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "platform/linereader.h"
#include "platform/qtprinter.h"

namespace {

using namespace quillory;

constexpr char kUsage[] =
    "usage: booklet-print BOOK PAGE [--pdf OUT]\n"
    "       booklet-print BOOK --booklet [--sides all|fronts|backs] [--reverse] [--pdf OUT]\n";

int WrongArguments(const std::string& why) {
  std::fprintf(stderr, "booklet-print: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int Failed(const std::string& why) {
  std::fprintf(stderr, "booklet-print: %s\n", why.c_str());
  return 1;
}

// The value of an option given as "--name VALUE" or "--name=VALUE"; nothing when it is missing.
std::optional<std::string> OptionValue(std::string_view name, int argc, char** argv, int& i) {
  const std::string_view arg = argv[i];
  if (arg.size() > name.size() && arg[name.size()] == '=') {
    return std::string(arg.substr(name.size() + 1));
  }
  if (++i == argc) return std::nullopt;
  return std::string(argv[i]);
}

bool IsOption(std::string_view arg, std::string_view name) {
  return arg == name ||
         (arg.starts_with(name) && arg.size() > name.size() && arg[name.size()] == '=');
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> operands;
  std::optional<std::string> pdf;
  std::optional<std::string> sides;
  bool booklet_wanted = false;
  bool reverse = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (IsOption(arg, "--pdf")) {
      if (pdf) return WrongArguments("--pdf given twice");
      pdf = OptionValue("--pdf", argc, argv, i);
      if (!pdf || pdf->empty()) return WrongArguments("--pdf needs the path of the PDF file");
    } else if (IsOption(arg, "--sides")) {
      if (sides) return WrongArguments("--sides given twice");
      sides = OptionValue("--sides", argc, argv, i);
      if (!sides) return WrongArguments("--sides needs all, fronts or backs");
    } else if (arg == "--booklet") {
      booklet_wanted = true;
    } else if (arg == "--reverse") {
      reverse = true;
    } else if (arg.starts_with("--")) {
      return WrongArguments("unknown option " + std::string(arg));
    } else {
      operands.emplace_back(arg);
    }
  }

  booklet::BookletJob job;
  job.reverse = reverse;
  if (booklet_wanted) {
    if (operands.size() != 1) return WrongArguments("expected BOOK and no PAGE with --booklet");
    if (sides && *sides == "fronts") {
      job.sides = booklet::BookletSides::kFronts;
    } else if (sides && *sides == "backs") {
      job.sides = booklet::BookletSides::kBacks;
    } else if (sides && *sides != "all") {
      return WrongArguments("--sides takes all, fronts or backs, not " + *sides);
    }
  } else {
    if (sides || reverse) return WrongArguments("--sides and --reverse go with --booklet");
    if (operands.size() != 2) return WrongArguments("expected BOOK and PAGE");
    if (!booklet::ParsePageNumber(operands[1])) {
      return WrongArguments("PAGE is not a whole number: " + operands[1]);
    }
  }
  const std::string& book_path = operands[0];
  if (book_path.empty()) return WrongArguments("BOOK is empty");

  booklet::Book book;
  const booklet::LoadResult loaded = booklet::LoadFile(book, book_path, platform::DiskTextFiles{});
  if (loaded.status != booklet::LoadStatus::kLoaded) {
    return Failed("cannot read " + loaded.error.path + ": " + loaded.error.reason);
  }
  booklet::Spread spread;
  if (!booklet_wanted) {
    const std::string& page_text = operands[1];
    spread = booklet::PagesShow(book.rows, *book.row_count, page_text);
    if (!spread.in_booklet) {
      return Failed("page " + page_text + " is not in the booklet, which has pages 1 to " +
                    std::to_string(booklet::PageTotal(*book.row_count)));
    }
  }

  // Printing needs fonts but no windows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::QtPrinter printer;
  if (pdf) {
    printer.SetPdfOutput(QString::fromLocal8Bit(*pdf));
  } else {
    std::string why;
    QPrinter* system = printer.SystemPrinter(&why);
    if (!system) return Failed(why);
    if (system->printerName().isEmpty()) {
      return Failed("there is no printer on this system; --pdf OUT prints into a PDF file");
    }
    // Every side in order is the document for both sides of the paper, turned on the short edge.
    if (booklet_wanted && job.sides == booklet::BookletSides::kAll) {
      system->setDuplex(QPrinter::DuplexShortSide);
    }
  }
  // The print queue shows the book's file name and what is printed.
  const std::string book_name =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(book_path))).fileName().toStdString();
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  std::string error;
  if (!booklet_wanted) {
    printer.SetDocumentName(booklet::SheetSideName(
        book_name, *booklet::ParsePageNumber(operands[1]), booklet::PageTotal(*book.row_count)));
    if (!booklet::PrintSpread(printer, spread, book.rows.encoding(), settings, nullptr, &error)) {
      return Failed(error);
    }
    return 0;
  }
  printer.SetDocumentName(booklet::BookletDocumentName(book_name, job));
  if (booklet::PrintBooklet(printer, book.rows, *book.row_count, job, settings, nullptr, &error) !=
      booklet::BookletStatus::kPrinted) {
    return Failed(error);
  }
  return 0;
}
