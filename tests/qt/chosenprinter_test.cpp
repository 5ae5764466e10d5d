// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' printer: a document into a PDF file is written on cairo and shows on every page
// what Qt's own PDF of it showed, on the paper and the page layout chosen; a failure is told as
// Qt's printer told it; a document for a print queue stays on Qt's printing.
#include "qt/chosenprinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printjob.h"
#include "qt/qtprinter.h"
#include "support/pdfpages.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

// No spooler of the machine may answer.
const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

constexpr double kPlace = pdf::kPlaceAgainstQt;
constexpr double kBottom = pdf::kBottomAgainstQt;

// What wrote the PDF file at `path`, as its information says.
std::string Producer(const std::string& path) {
  const std::optional<pdf::PdfPages> pages = pdf::ReadPdf(QString::fromStdString(path));
  return pages ? pages->producer.toStdString() : "(no PDF)";
}

// Every page of `printed` shows the words of `expected`, each in the same place, on paper of the
// same size.
void ExpectSamePages(const std::string& expected, const std::string& printed) {
  const auto want = pdf::WordsAndBoxesOfEveryPage(QString::fromStdString(expected));
  const auto got = pdf::WordsAndBoxesOfEveryPage(QString::fromStdString(printed));
  ASSERT_TRUE(want && got);
  ASSERT_EQ(got->size(), want->size());
  for (std::size_t p = 0; p < got->size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    ASSERT_EQ((*got)[p].size(), (*want)[p].size());
    for (std::size_t w = 0; w < (*got)[p].size(); ++w) {
      const pdf::PdfWord& word = (*got)[p][w];
      const pdf::PdfWord& qt_word = (*want)[p][w];
      SCOPED_TRACE(qt_word.text.toStdString());
      EXPECT_EQ(word.text, qt_word.text);
      EXPECT_NEAR(word.box.left(), qt_word.box.left(), kPlace);
      EXPECT_NEAR(word.box.right(), qt_word.box.right(), kPlace);
      EXPECT_NEAR(word.box.top(), qt_word.box.top(), kPlace);
      EXPECT_NEAR(word.box.bottom(), qt_word.box.bottom(), kBottom);
    }
  }
  const std::optional<pdf::PdfPages> got_pages = pdf::ReadPdf(QString::fromStdString(printed));
  const std::optional<pdf::PdfPages> want_pages = pdf::ReadPdf(QString::fromStdString(expected));
  EXPECT_EQ(got_pages->first_page_size, want_pages->first_page_size);
  EXPECT_EQ(got_pages->title, want_pages->title);
}

class ChosenPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kSpoolerUnreachable); }

  std::string Path(const char* name) const { return (dir_.path() / name).string(); }

  // Prints the whole booklet of a book of long rows on `printer`, with `settings`' layout.
  void PrintBooklet(booklet::Printer& printer, const booklet::PrintSettings& settings) {
    std::string text;
    for (int i = 0; i < 120; ++i) {
      const std::string row = "row " + std::to_string(i) + " of the chosen printer's book ";
      text += row + std::string(80 - row.size(), 'w') + "\r\n";
    }
    booklet::Book book;
    ASSERT_EQ(booklet::LoadFile(book, dir_.Write("book.txt", text), booklet::DiskTextFiles{}),
              booklet::LoadStatus::kLoaded);
    const std::int64_t pages = booklet::PageTotal(book);
    const booklet::BookletJob job;
    const booklet::JobTicket ticket{booklet::BookletDocumentName("book.txt", job, pages),
                                    booklet::PaperSides::kBothSidesShortEdge};
    booklet::PrintFailure failure;
    EXPECT_EQ(booklet::PrintBookletJob(printer, ticket, book, job, settings, nullptr, &failure),
              booklet::JobOutcome::kPrinted)
        << failure.reason;
  }

  support::TempFolder dir_;
  const booklet::PrintSettings settings_{booklet::kDefaultPrintFontName,
                                         booklet::kDefaultPrintFontSize};
};

// The file Printer Setup chose, on the paper chosen for it or for the layout, with the margins of
// the dialog's page: the same file through Qt's PDF engine first, then through the chosen printer,
// which writes it on cairo.
TEST_F(ChosenPrinterTest, AFileIsWrittenOnCairoShowingWhatQtsPdfShowed) {
  const std::string out = Path("out.pdf");
  const struct {
    const char* what;
    std::function<void(QtPrinter&)> choose;
    booklet::PaperSize sheet_paper;
  } cases[] = {
      {"the locale's paper", [&](QtPrinter& p) { p.SetPdfFile(out); }, {}},
      {"A5 for the file", [&](QtPrinter& p) { p.SetPdfFile(out, QPageSize(QPageSize::A5)); }, {}},
      {"Letter for the layout", [&](QtPrinter& p) { p.SetPdfFile(out); }, {"Letter", 215.9, 279.4}},
      {"the dialog's margins",
       [&](QtPrinter& p) {
         ASSERT_TRUE(p.BeginSetup(
             [&](QPrinter& dialog) {
               dialog.setOutputFileName(QString::fromStdString(out));
               dialog.setPageLayout(QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Landscape,
                                                QMarginsF(31, 17, 9, 43), QPageLayout::Point));
             },
             nullptr));
         p.EndSetup(true);
       },
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QtPrinter qt_printer;
    c.choose(qt_printer);
    ASSERT_TRUE(qt_printer.PrintsToPdf());
    booklet::PrintSettings settings = settings_;
    settings.layout.paper = c.sheet_paper;
    PrintBooklet(qt_printer, settings);
    std::filesystem::rename(out, Path("qt.pdf"));
    ChosenPrinter printer(qt_printer);
    EXPECT_EQ(printer.OutputFile(), out);
    PrintBooklet(printer, settings);
    EXPECT_THAT(Producer(Path("qt.pdf")), ::testing::StartsWith("Qt "));
    EXPECT_THAT(Producer(out), ::testing::StartsWith("cairo "));
    ExpectSamePages(Path("qt.pdf"), out);
    EXPECT_FALSE(printer.DocumentWaiting());
  }
}

// A file that cannot be written is told as Qt's printer told it, and leaves no file; so does a
// document dropped. The next document prints.
TEST_F(ChosenPrinterTest, FailuresAreToldAsQtsPrinterToldThem) {
  using Kind = booklet::PrintFailure::Kind;
  const std::string book = dir_.Write("book.txt", "a row\r\n");
  const struct {
    const char* what;
    std::string out;
    bool drop;
    Kind kind;
  } cases[] = {
      {"no folder", Path("missing/out.pdf"), false, Kind::kNoFolder},
      {"the book", book, false, Kind::kFileRefused},
      {"dropped", Path("dropped.pdf"), true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto print = [&](booklet::Printer& printer, booklet::PrintFailure* failure) {
      printer.SetSourceFile(book);
      printer.SetDocumentName("book.txt, booklet");
      for (int i = 0; i < 100; ++i) printer.Print("row " + std::to_string(i));
      if (c.drop) {
        printer.AbortDoc();
        return false;
      }
      return printer.EndDoc(failure);
    };
    QtPrinter qt_printer;
    qt_printer.SetPdfFile(c.out);
    booklet::PrintFailure qt_failure;
    EXPECT_FALSE(print(qt_printer, &qt_failure));
    ChosenPrinter printer(qt_printer);
    booklet::PrintFailure failure;
    EXPECT_FALSE(print(printer, &failure));
    if (!c.drop) {
      EXPECT_EQ(failure.kind, c.kind);
    }
    EXPECT_EQ(failure.kind, qt_failure.kind);
    EXPECT_EQ(failure.device, qt_failure.device);
    EXPECT_EQ(failure.reason, qt_failure.reason);
    // Nothing but the book, with its bytes.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      files.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(files, ::testing::ElementsAre("book.txt"));
    EXPECT_EQ(std::filesystem::file_size(book), 7u);

    qt_printer.SetPdfFile(Path("next.pdf"));
    printer.Print("next");
    EXPECT_TRUE(printer.EndDoc(nullptr));
    EXPECT_TRUE(std::filesystem::remove(Path("next.pdf")));
  }
}

// Each document goes where the choice stands as it begins: a print queue's through Qt's printing,
// which says here that there is no print server as Qt's printer does, then a file's on cairo.
TEST_F(ChosenPrinterTest, EachDocumentGoesWhereTheChoiceStandsAsItBegins) {
  QtPrinter qt_printer;
  ChosenPrinter printer(qt_printer);
  ASSERT_FALSE(qt_printer.PrintsToPdf());
  EXPECT_EQ(printer.OutputFile(), "");
  printer.Print("to the queue");
  booklet::PrintFailure failure;
  EXPECT_FALSE(printer.EndDoc(&failure));
  qt_printer.Print("to the queue");
  booklet::PrintFailure qt_failure;
  EXPECT_FALSE(qt_printer.EndDoc(&qt_failure));
  EXPECT_EQ(failure.kind, qt_failure.kind);
  EXPECT_EQ(failure.server, qt_failure.server);

  // Chosen while a document is open, a file takes the next one.
  printer.Print("still to the queue");
  qt_printer.SetPdfFile(Path("out.pdf"));
  EXPECT_FALSE(printer.EndDoc(nullptr));
  EXPECT_FALSE(std::filesystem::exists(Path("out.pdf")));
  printer.SetFontName(booklet::kDefaultPrintFontName);
  printer.SetCurrentY(500);
  printer.Print("into the file");
  EXPECT_TRUE(printer.EndDoc(nullptr));
  EXPECT_THAT(Producer(Path("out.pdf")), ::testing::StartsWith("cairo "));
  const auto pages = pdf::ReadPdf(QString::fromStdString(Path("out.pdf")));
  ASSERT_TRUE(pages);
  EXPECT_EQ(pdf::Words(*pages), (std::vector<std::string>{"into", "the", "file"}));
}

}  // namespace
}  // namespace quillory::qt
