// booklet-print BOOK PAGE [--pdf OUT]: prints the sheet side of page PAGE of the book text file
// BOOK as the main window's Print This Page does, on the default printer or into a PDF file.
// booklet-print BOOK --booklet [--sides all|fronts|backs] [--reverse] [--pdf OUT]: prints the
// booklet document, every sheet side in order (or the fronts or the backs, or either last to
// first) as one document, as Print Booklet does.
// Exit status: 0 printed, 1 the book, the page or the printer failed, 2 wrong arguments.
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/project.h"
#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/linereader.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "qt/qtprinter.h"

namespace {

using namespace quillory;

constexpr char kUsage[] =
    "usage: booklet-print BOOK PAGE [--pdf OUT]\n"
    "       booklet-print BOOK --booklet [--sides all|fronts|backs] [--reverse] [--pdf OUT]\n";
constexpr char kHelp[] =
    "usage: booklet-print BOOK PAGE [--pdf OUT]\n"
    "       booklet-print BOOK --booklet [--sides all|fronts|backs] [--reverse] [--pdf OUT]\n"
    "       booklet-print --help | --version\n"
    "Prints the sheet side of page PAGE of the book text file BOOK as Quillory's Print This Page\n"
    "does, or with --booklet the whole booklet as one document (every sheet side in order for a\n"
    "printer that prints both sides, or the fronts or the backs, --reverse last to first), on the\n"
    "default printer or, with --pdf, into the PDF file OUT.\n"
    "Exit status: 0 printed; 1 the book, the page or the printer failed; 2 wrong arguments.\n";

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

// The PDF file's path as given. Bytes that are not UTF-8 do not survive a QString, so such a file
// is printed under a name of its own in the same folder, reached through an open handle of the
// folder, and then renamed to the bytes given.
class PdfPath {
 public:
  explicit PdfPath(const std::string& bytes) : bytes_(bytes) {
    name_ = QFile::decodeName(bytes.c_str());
    if (QFile::encodeName(name_).toStdString() == bytes) return;
    const std::size_t slash = bytes.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : bytes.substr(0, slash));
    base_ = bytes.substr(slash == std::string::npos ? 0 : slash + 1);
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
      error_ = "cannot write " + bytes + ": " + std::strerror(errno);
      return;
    }
    own_ = ".booklet-print-" + std::to_string(::getpid()) + ".pdf";
    name_ = QStringLiteral("/proc/self/fd/%1/%2").arg(folder_).arg(QString::fromStdString(own_));
  }
  PdfPath(const PdfPath&) = delete;
  PdfPath& operator=(const PdfPath&) = delete;
  ~PdfPath() {
    if (folder_ < 0) return;
    if (!placed_) ::unlinkat(folder_, own_.c_str(), 0);
    ::close(folder_);
  }

  // Why the file cannot be printed, or empty.
  const std::string& error() const { return error_; }
  // The name to print into.
  const QString& name() const { return name_; }
  // Gives the printed file its own name; false, with the reason in *error, when that failed.
  bool Place(std::string* error) {
    if (folder_ < 0) return true;
    if (::renameat(folder_, own_.c_str(), folder_, base_.c_str()) != 0) {
      *error = "cannot write " + bytes_ + ": " + std::strerror(errno);
      return false;
    }
    placed_ = true;
    return true;
  }

 private:
  std::string bytes_, base_, own_, error_;
  QString name_;
  int folder_ = -1;
  bool placed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--version") {
    std::printf("booklet-print %s\n", kVersion);
    return 0;
  }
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
  platform::FileError unread;
  if (booklet::LoadFile(book, book_path, booklet::DiskTextFiles{}, {}, &unread) !=
      booklet::LoadStatus::kLoaded) {
    return Failed("cannot read " + unread.path + ": " + unread.reason);
  }
  booklet::Spread spread;
  if (!booklet_wanted) {
    const std::string& page_text = operands[1];
    spread = booklet::PagesShow(book, page_text);
    if (!spread.in_booklet) {
      return Failed("page " + page_text + " is not in the booklet, which has pages 1 to " +
                    std::to_string(booklet::PageTotal(book)));
    }
  }

  // Printing needs fonts but no windows.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  platform::QtPrinter printer;
  std::optional<PdfPath> pdf_path;
  if (pdf) {
    pdf_path.emplace(*pdf);
    if (!pdf_path->error().empty()) return Failed(pdf_path->error());
    printer.SetPdfOutput(pdf_path->name());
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
        book_name, *booklet::ParsePageNumber(operands[1]), booklet::PageTotal(book)));
    if (!booklet::PrintSpread(printer, spread, book.rows.encoding(), settings, nullptr, &error)) {
      return Failed(error);
    }
    if (pdf_path && !pdf_path->Place(&error)) return Failed(error);
    return 0;
  }
  printer.SetDocumentName(booklet::BookletDocumentName(book_name, job));
  if (booklet::PrintBooklet(printer, book, job, settings, nullptr, &error) !=
      booklet::BookletStatus::kPrinted) {
    return Failed(error);
  }
  if (pdf_path && !pdf_path->Place(&error)) return Failed(error);
  return 0;
}
