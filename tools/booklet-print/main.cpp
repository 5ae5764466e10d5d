// booklet-print BOOK PAGE [--pdf OUT]: prints the sheet side of page PAGE of the book text file
// BOOK as the main window's Print This Page does, on the default printer or into a PDF file.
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
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "platform/linereader.h"
#include "platform/qtprinter.h"

namespace {

using namespace quillory;

constexpr char kUsage[] = "usage: booklet-print BOOK PAGE [--pdf OUT]\n";

int WrongArguments(const std::string& why) {
  std::fprintf(stderr, "booklet-print: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int Failed(const std::string& why) {
  std::fprintf(stderr, "booklet-print: %s\n", why.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> operands;
  std::optional<std::string> pdf;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--pdf" || arg.starts_with("--pdf=")) {
      if (pdf) return WrongArguments("--pdf given twice");
      if (arg == "--pdf") {
        if (++i == argc) return WrongArguments("--pdf needs the path of the PDF file");
        pdf = argv[i];
      } else {
        pdf = arg.substr(6);
      }
      if (pdf->empty()) return WrongArguments("--pdf needs the path of the PDF file");
    } else if (arg.starts_with("--")) {
      return WrongArguments("unknown option " + std::string(arg));
    } else {
      operands.emplace_back(arg);
    }
  }
  if (operands.size() != 2) return WrongArguments("expected BOOK and PAGE");
  const std::string& book_path = operands[0];
  const std::string& page_text = operands[1];
  if (book_path.empty()) return WrongArguments("BOOK is empty");
  if (!booklet::ParsePageNumber(page_text)) {
    return WrongArguments("PAGE is not a whole number: " + page_text);
  }

  booklet::Book book;
  const booklet::LoadResult loaded = booklet::LoadFile(book, book_path, platform::DiskTextFiles{});
  if (loaded.status != booklet::LoadStatus::kLoaded) {
    return Failed("cannot read " + loaded.error.path + ": " + loaded.error.reason);
  }
  const booklet::Spread spread = booklet::PagesShow(book.rows, *book.row_count, page_text);
  if (!spread.in_booklet) {
    return Failed("page " + page_text + " is not in the booklet, which has pages 1 to " +
                  std::to_string(booklet::PageTotal(*book.row_count)));
  }

  // Printing needs fonts but no windows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::QtPrinter printer;
  if (pdf) {
    printer.SetPdfOutput(QString::fromLocal8Bit(*pdf));
  } else {
    std::string why;
    const QPrinter* system = printer.SystemPrinter(&why);
    if (!system) return Failed(why);
    if (system->printerName().isEmpty()) {
      return Failed("there is no printer on this system; --pdf OUT prints into a PDF file");
    }
  }
  printer.SetDocumentName(booklet::SheetSideName(
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(book_path))).fileName().toStdString(),
      *booklet::ParsePageNumber(page_text), booklet::PageTotal(*book.row_count)));
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  std::string error;
  if (!booklet::PrintSpread(printer, spread, book.rows.encoding(), settings, nullptr, &error)) {
    return Failed(error);
  }
  return 0;
}
