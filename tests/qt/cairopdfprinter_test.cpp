// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF file written on cairo shows on every page what Qt's PDF printer shows: the same text,
// each character in the same place, in the same fonts, cut where Qt's is cut, under the same title
// on the same paper.
#include "qt/cairopdfprinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poppler-qt6.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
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

// No spooler of the machine may answer: these tests print to PDF files only.
const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

constexpr double kPlace = pdf::kPlaceAgainstQt;
constexpr double kBottom = pdf::kBottomAgainstQt;
// The resolution pages are rendered at to find the marks' ink.
constexpr double kInkDotsPerInch = 150;

// How many dark pixels page `page` of the PDF at `path` has within `strip_points` of the fold.
int InkAtTheFold(const std::string& path, int page, double strip_points) {
  const std::unique_ptr<Poppler::Document> document =
      Poppler::Document::load(QString::fromStdString(path));
  if (!document || page >= document->numPages()) return -1;
  const QImage image = document->page(page)->renderToImage(kInkDotsPerInch, kInkDotsPerInch);
  const int middle = image.width() / 2;
  const int strip = static_cast<int>(strip_points * kInkDotsPerInch / 72);
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = middle - strip; x <= middle + strip; ++x) ink += qGray(image.pixel(x, y)) < 160;
  }
  return ink;
}

struct Character {
  QString text;
  QRectF box;
};

struct Page {
  QSizeF size;
  QString text;
  std::vector<QString> words;
  std::vector<Character> characters;
};

struct Document {
  QString title;
  std::set<std::string> fonts;  // base names, subset prefixes removed
  std::vector<Page> pages;
};

std::optional<Document> Read(const std::string& path) {
  const std::unique_ptr<Poppler::Document> pdf =
      Poppler::Document::load(QString::fromStdString(path));
  if (!pdf) return std::nullopt;
  Document document;
  document.title = pdf->info(QStringLiteral("Title"));
  for (const Poppler::FontInfo& font : pdf->fonts()) {
    document.fonts.insert(font.name().mid(font.name().indexOf('+') + 1).toStdString());
  }
  for (int i = 0; i < pdf->numPages(); ++i) {
    const std::unique_ptr<Poppler::Page> page = pdf->page(i);
    Page read{page->pageSizeF(), page->text(QRectF()), {}, {}};
    for (const auto& word : page->textList()) {
      read.words.push_back(word->text());
      for (int c = 0; c < word->text().size(); ++c) {
        read.characters.push_back({word->text().mid(c, 1), word->charBoundingBox(c)});
      }
    }
    document.pages.push_back(std::move(read));
  }
  return document;
}

// Reads back both files and expects every page of the second to show what the first's does: the
// text, the words and each character's box, the fonts, the title, the page sizes. The second file
// as read.
std::optional<Document> ExpectSamePages(const std::string& qt_pdf, const std::string& cairo_pdf) {
  const auto expected = Read(qt_pdf);
  const auto printed = Read(cairo_pdf);
  if (!expected || !printed) {
    ADD_FAILURE() << "no PDF to compare";
    return std::nullopt;
  }
  EXPECT_EQ(printed->title, expected->title);
  EXPECT_EQ(printed->fonts, expected->fonts);
  if (printed->pages.size() != expected->pages.size()) {
    ADD_FAILURE() << printed->pages.size() << " pages, not " << expected->pages.size();
    return std::nullopt;
  }
  for (std::size_t p = 0; p < printed->pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const Page& got = printed->pages[p];
    const Page& want = expected->pages[p];
    EXPECT_EQ(got.size, want.size);
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.words, want.words);
    EXPECT_EQ(got.characters.size(), want.characters.size());
    if (got.characters.size() != want.characters.size()) continue;
    for (std::size_t c = 0; c < got.characters.size(); ++c) {
      const QRectF& box = got.characters[c].box;
      const QRectF& qt_box = want.characters[c].box;
      SCOPED_TRACE(want.characters[c].text.toStdString() + " at " + std::to_string(qt_box.x()) +
                   ", " + std::to_string(qt_box.y()));
      EXPECT_EQ(got.characters[c].text, want.characters[c].text);
      EXPECT_NEAR(box.left(), qt_box.left(), kPlace);
      EXPECT_NEAR(box.right(), qt_box.right(), kPlace);
      EXPECT_NEAR(box.top(), qt_box.top(), kPlace);
      EXPECT_NEAR(box.bottom(), qt_box.bottom(), kBottom);
    }
  }
  return printed;
}

class CairoPdfPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kSpoolerUnreachable); }

  // Prints the whole booklet of `text` on `printer`, into its PDF file; the rows it found cut.
  booklet::CutRows PrintBooklet(booklet::Printer& printer, const std::string& text) {
    return PrintBooklet(printer, text, settings_);
  }
  booklet::CutRows PrintBooklet(booklet::Printer& printer, const std::string& text,
                                const booklet::PrintSettings& settings) {
    booklet::Book book;
    EXPECT_EQ(booklet::LoadFile(book, dir_.Write("book.txt", text), booklet::DiskTextFiles{}),
              booklet::LoadStatus::kLoaded);
    const std::int64_t pages = booklet::PageTotal(book);
    const booklet::BookletJob job;
    const booklet::CutRows cut =
        booklet::CountCutRows(printer, book.rows, booklet::JobSidePages(pages, job), settings);
    const booklet::JobTicket ticket{booklet::BookletDocumentName("book.txt", job, pages),
                                    booklet::PaperSides::kBothSidesShortEdge};
    booklet::PrintFailure failure;
    EXPECT_EQ(booklet::PrintBookletJob(printer, ticket, book, job, settings, nullptr, &failure),
              booklet::JobOutcome::kPrinted)
        << failure.reason;
    return cut;
  }

  // Prints the booklet of `text` with `settings` through Qt's printer and through cairo's, and
  // expects the pages alike (ExpectSamePages); cairo's file as read.
  std::optional<Document> PrintedAlike(const std::string& text,
                                       const booklet::PrintSettings& settings) {
    QtPrinter qt_printer;
    qt_printer.SetPdfFile(QtPdf());
    PrintBooklet(qt_printer, text, settings);
    CairoPdfPrinter cairo_printer;
    cairo_printer.SetPdfFile(CairoPdf());
    PrintBooklet(cairo_printer, text, settings);
    return ExpectSamePages(QtPdf(), CairoPdf());
  }
  std::string QtPdf() const { return (dir_.path() / "qt.pdf").string(); }
  std::string CairoPdf() const { return (dir_.path() / "cairo.pdf").string(); }

  support::TempFolder dir_;
  const booklet::PrintSettings settings_{booklet::kDefaultPrintFontName,
                                         booklet::kDefaultPrintFontSize};
};

TEST_F(CairoPdfPrinterTest, EveryPageShowsWhatQtsPdfShows) {
  std::string text =
      "plain ASCII row, the print font's own glyphs\r\n"
      "Caf\xC3\xA9 na\xC3\xAFve \xC3\x85ngstr\xC3\xB6m\r\n"
      // Chinese, in the font that stands in for the print font, drawn bold as the print font is.
      "CJK \xE4\xB8\xAD\xE6\x96\x87\xE5\xAD\x97 between Latin\r\n"
      // A letter and a combining mark: the row is shaped, and they print as one character.
      "e\xCC\x81t\xC3\xA9 shaped\r\n"
      "\ttab\tstops\r\n"
      // Longer than the page: cut at the fold.
      + std::string(300, 'x') +
      "\r\n"
      // Chinese of more columns than the page: cut as well.
      +
      [] {
        std::string cjk;
        for (int i = 0; i < 60; ++i) cjk += "\xE5\xAD\x97";
        return cjk;
      }() +
      "\r\n"
      // Of no more columns than the page has, in a font wider than the print font: drawn
      // narrower, to the page.
      +
      [] {
        std::string wide;
        for (int i = 0; i < 70; ++i) wide += "\xE2\xA8\x8C";
        return wide;
      }() +
      "\r\n"
      // A character no font has: its box stands for no text.
      "missing \xEA\xA7\xA0\xEA\xA7\xA0 glyphs\r\n"
      "#NP\r\nsecond page\r\n";
  // Rows nearly as long as the page on both pages of a sheet side: the glyphs at the end of a
  // line are as far as any from where the line began.
  for (int i = 0; i < 150; ++i) {
    const std::string row = "row " + std::to_string(i) + " of the book ";
    text += row + std::string(74 - row.size(), 'w') + "\r\n";
  }

  const std::string qt_pdf = (dir_.path() / "qt.pdf").string();
  const std::string cairo_pdf = (dir_.path() / "cairo.pdf").string();
  QtPrinter qt_printer;
  qt_printer.SetPdfFile(qt_pdf);
  const booklet::CutRows qt_cut = PrintBooklet(qt_printer, text);
  CairoPdfPrinter cairo_printer;
  cairo_printer.SetPdfFile(cairo_pdf);
  EXPECT_EQ(cairo_printer.Paper().printable_width, qt_printer.Paper().printable_width);
  EXPECT_EQ(cairo_printer.Paper().middle, qt_printer.Paper().middle);
  EXPECT_EQ(cairo_printer.OutputFile(), cairo_pdf);
  const booklet::CutRows cairo_cut = PrintBooklet(cairo_printer, text);
  EXPECT_EQ(cairo_cut.count, qt_cut.count);
  EXPECT_EQ(cairo_cut.first_page, qt_cut.first_page);
  EXPECT_EQ(cairo_cut.count, 2);

  const auto printed = ExpectSamePages(qt_pdf, cairo_pdf);
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->title, "book.txt, booklet");
  EXPECT_EQ(printed->pages.size(), 4u);
  // The rows cut and the CJK row are on the first sheet side's right page.
  EXPECT_THAT(printed->pages[0].text.toStdString(), ::testing::HasSubstr("中文字"));
}

// Rows asked in another fixed-pitch font, or in one the system lacks (as "Courier New" is where
// its stand-in is not installed), show what Qt's file shows: the glyphs come from the face Qt
// chose.
TEST_F(CairoPdfPrinterTest, RowsInAnyFontShowWhatQtsPdfShows) {
  const std::string text = "into the file, plain ASCII\r\nCaf\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87\r\n";
  for (const char* font : {"DejaVu Sans Mono", "No Such Font Family"}) {
    SCOPED_TRACE(std::string("font \"") + font + "\"");
    const auto printed = PrintedAlike(text, {font, booklet::kDefaultPrintFontSize});
    ASSERT_TRUE(printed);
    EXPECT_THAT(printed->pages[0].text.toStdString(), ::testing::HasSubstr("into the file"));
  }
}

// With a layout chosen: another paper, space at the fold, the backs turned and moved, the marks at
// the fold and the sheet's number at the foot of the front.
TEST_F(CairoPdfPrinterTest, ALaidOutSheetShowsWhatQtsPdfShows) {
  std::string text;
  for (int i = 0; i < 120; ++i) text += "row " + std::to_string(i) + " of a laid out book\r\n";
  booklet::PrintSettings settings = settings_;
  settings.layout.paper = {"Letter", 215.9, 279.4};
  settings.layout.gutter_mm = 5;
  settings.layout.turn_backs = true;
  settings.layout.back_shift_x_mm = 1.5;
  settings.layout.back_shift_y_mm = -1;
  settings.layout.marks = true;
  const auto printed = PrintedAlike(text, settings);
  ASSERT_TRUE(printed);
  EXPECT_EQ(printed->pages.size(), 4u);
  EXPECT_THAT(printed->pages[0].text.toStdString(), ::testing::HasSubstr("sheet 1 of 2"));
  EXPECT_EQ(printed->pages[0].size, QSizeF(792, 612));  // Letter across
  // The marks at the fold are drawn as Qt draws them, on the fronts; the space at the fold holds
  // nothing else.
  for (const int page : {0, 2}) {
    SCOPED_TRACE("page " + std::to_string(page + 1));
    const int qt_ink = InkAtTheFold(QtPdf(), page, 3);
    const int ink = InkAtTheFold(CairoPdf(), page, 3);
    EXPECT_GT(qt_ink, 0);
    EXPECT_NEAR(ink, qt_ink, qt_ink / 5);
  }
}

// What went wrong reaches the caller as Qt's printer says it, and no file is left behind: a folder
// that is not there, the book as the output, a disk that takes no more part way through a long
// booklet (a file size limit here), a document dropped. Each failure is that document's alone.
TEST_F(CairoPdfPrinterTest, FailuresAreToldAndLeaveNoFile) {
  using Kind = booklet::PrintFailure::Kind;
  const std::string book = dir_.Write("book.txt", "a row\r\n");
  const struct {
    const char* what;
    std::string out;   // in the test's folder
    rlim_t file_size;  // the most a file may have, or RLIM_INFINITY
    bool drop;         // AbortDoc() instead of EndDoc()
    bool stops;        // Failed() before the document ends
    Kind kind;
    std::string reason;
  } cases[] = {
      {"no folder", "missing/out.pdf", RLIM_INFINITY, false, true, Kind::kNoFolder, ""},
      {"the book", "book.txt", RLIM_INFINITY, false, true, Kind::kFileRefused,
       "It is the book itself."},
      {"disk full", "full.pdf", 20'000, false, true, Kind::kFileFailed, std::strerror(EFBIG)},
      {"dropped", "dropped.pdf", RLIM_INFINITY, true, false, {}, ""},
  };
  std::signal(SIGXFSZ, SIG_IGN);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = (dir_.path() / c.out).string();
    CairoPdfPrinter printer;
    printer.SetPdfFile(out);
    printer.SetSourceFile(book);
    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    const rlimit limit{c.file_size, unlimited.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool failed_early = false;
    for (int i = 0; i < 4000; ++i) {
      if (i > 0 && i % 40 == 0) printer.NewPage();
      printer.Print("row " + std::to_string(i) + " of a long booklet");
      failed_early = failed_early || printer.Failed();
    }
    booklet::PrintFailure failure;
    if (c.drop) {
      printer.AbortDoc();
    } else {
      EXPECT_FALSE(printer.EndDoc(&failure));
      EXPECT_EQ(failure.kind, c.kind);
      EXPECT_EQ(failure.device, out);
      EXPECT_EQ(failure.reason, c.reason);
    }
    setrlimit(RLIMIT_FSIZE, &unlimited);
    // A long document that can no longer be written stops being drawn.
    EXPECT_EQ(failed_early, c.stops);
    // Nothing but the book, with its bytes.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
      files.push_back(entry.path().filename().string());
    }
    EXPECT_THAT(files, ::testing::ElementsAre("book.txt"));
    EXPECT_EQ(std::filesystem::file_size(book), 7u);

    // The next document prints.
    printer.SetPdfFile((dir_.path() / "next.pdf").string());
    printer.Print("next");
    EXPECT_TRUE(printer.EndDoc(nullptr));
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "next.pdf"));
    std::filesystem::remove(dir_.path() / "next.pdf");
  }
}

}  // namespace
}  // namespace quillory::qt
