// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtprinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "qt/pagepainter.h"
#include "qt/printfailuremessage.h"
#include "qt/settings.h"
#include "support/books.h"
#include "support/pdfpages.h"
#include "support/systemreason.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

using booklet::Book;
using booklet::Spread;
using pdf::PdfPages;
using pdf::PdfWord;
using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Gt;
using ::testing::HasSubstr;

// No system spooler may answer these tests: the machine's printers are none of their business,
// and "no printer" must be what QtPrinter finds on its own.
const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

constexpr double kPointsPerTwip = 1.0 / 20;
constexpr double kTolerance = 0.5;  // points

using support::BookOf;

const booklet::PrintSettings kPrintFont{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};

class QtPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kSpoolerUnreachable); }

  QString PdfPath(const QString& name) const {
    return QFile::decodeName((dir_.path() / name.toStdString()).c_str());
  }

  // Prints the spread of `page` of `book` into a PDF file and reads it back.
  PdfPages PrintSpreadToPdf(const Book& book, const char* page) {
    const Spread spread = booklet::PagesShow(book, page);
    EXPECT_TRUE(spread.in_booklet);
    const QString path = PdfPath(QString("page%1.pdf").arg(page));
    printer_.SetPdfOutput(path);
    EXPECT_TRUE(
        booklet::PrintSpread(printer_, spread, book.rows.encoding(), kPrintFont, nullptr, nullptr));
    const auto pages = pdf::ReadPdf(path);
    EXPECT_TRUE(pages.has_value());
    return pages.value_or(PdfPages{});
  }

  // The top-left corner of the printable area on the page, in points.
  QPointF Origin() { return printer_.PageLayout().paintRect(QPageLayout::Point).topLeft(); }

  // The x where the right page begins, in points from the page's edge.
  double RightColumnX() {
    return Origin().x() + booklet::kGridTwips * booklet::kRightColumn * kPointsPerTwip;
  }

  support::TempFolder dir_;
  QtPrinter printer_;
};

TEST_F(QtPrinterTest, CourierNewIsAFixedPitchTwin) {
  printer_.SetFontName(booklet::kDefaultPrintFontName);
  printer_.SetFontSize(booklet::kDefaultPrintFontSize);
  printer_.SetFontBold(true);
  const QFontInfo info(printer_.Font());
  EXPECT_THAT(info.family(), AnyOf("Liberation Mono", "Courier New"));
  EXPECT_TRUE(info.fixedPitch());
  EXPECT_TRUE(info.bold());
  EXPECT_DOUBLE_EQ(info.pointSizeF(), 8.25);

  const PdfPages pages = PrintSpreadToPdf(BookOf("text"), "1");
  EXPECT_THAT(pages.font_names, ElementsAre(AnyOf("LiberationMono-Bold", "CourierNewPS-BoldMT")));
}

// Four pages, page 1: page 4 (header and blank row) on the left, page 1 on the right, every word
// where its row and column put it.
TEST_F(QtPrinterTest, WordsStandWhereTheirTwipsSay) {
  const Book book = BookOf("first row\r\n# a comment\r\n\r\nafter an empty row\r\nlast one");
  const Spread spread = booklet::PagesShow(book, "1");
  const PdfPages pages = PrintSpreadToPdf(book, "1");

  EXPECT_EQ(pages.page_count, 1);
  EXPECT_GT(pages.first_page_size.width(), pages.first_page_size.height());  // landscape
  EXPECT_THAT(pdf::Words(pages), ElementsAre("Page", "4", "Page", "1", "first", "row", "after",
                                             "an", "empty", "row", "last", "one"));

  const QPointF origin = Origin();
  int previous_row = -1;
  bool previous_left = false;
  for (const PdfWord& word : pages.first_page) {
    SCOPED_TRACE(word.text.toStdString());
    const bool left = word.box.left() < RightColumnX();
    const double row_units = (word.box.top() - origin.y()) / (booklet::kGridTwips * kPointsPerTwip);
    const int row = static_cast<int>(std::lround(row_units)) - booklet::kVertOffset;
    ASSERT_GE(row, 0);
    ASSERT_LT(row, static_cast<int>(spread.left.size()));
    EXPECT_NEAR(word.box.top(), origin.y() + booklet::kGridTwips * (1 + row) * kPointsPerTwip,
                kTolerance);
    const auto& rows = left ? spread.left : spread.right;
    EXPECT_THAT(QString::fromUtf8(rows[row].data(), rows[row].size()).split(' '),
                ::testing::Contains(word.text));
    if (row != previous_row || left != previous_left) {  // the first word of its row
      const int column = left ? booklet::kLeftColumn : booklet::kRightColumn;
      EXPECT_NEAR(word.box.left(), origin.x() + booklet::kGridTwips * column * kPointsPerTwip,
                  kTolerance);
    }
    previous_row = row;
    previous_left = left;
  }
}

// Accented letters print as themselves whichever encoding the book is in.
TEST_F(QtPrinterTest, RowsAreDecodedByTheBooksEncoding) {
  for (const char* bytes : {"Caf\xC3\xA9 cr\xC3\xA8me", "Caf\xE9 cr\xE8me"}) {
    SCOPED_TRACE(bytes);
    EXPECT_THAT(pdf::Words(PrintSpreadToPdf(BookOf(bytes), "1")),
                ElementsAre("Page", "4", "Page", "1", "Café", "crème"));
  }
}

TEST_F(QtPrinterTest, ALoneLfPrintsAsTheEditorShowsIt) {
  EXPECT_THAT(PrintSpreadToPdf(BookOf("lone\nlf\r\n"), "1").first_page_text.toStdString(),
              HasSubstr("lone↓lf"));
}

// A long left row ends at the fold, the middle of the paper, which comes before the right page's
// column; a long right row ends at the printable area's right edge. Each is cut off no earlier than
// it must be, and both rows still begin where their columns say.
TEST_F(QtPrinterTest, LongRowsStayOnTheirHalfOfTheSheet) {
  const Book book = BookOf("p1\r\n#NP\r\n" + std::string(200, 'L') + "\r\n#NP\r\n" +
                           std::string(300, 'R') + "\r\n");
  const Spread spread = booklet::PagesShow(book, "2");
  for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
    SCOPED_TRACE(QPageSize::name(paper).toStdString());
    const QString path = PdfPath(QPageSize::key(paper) + ".pdf");
    printer_.SetPdfOutput(path, QPageSize(paper));
    ASSERT_TRUE(
        booklet::PrintSpread(printer_, spread, book.rows.encoding(), kPrintFont, nullptr, nullptr));
    const PdfPages pages = pdf::ReadPdf(path).value_or(PdfPages{});
    EXPECT_THAT(pdf::Words(pages),
                ElementsAre("Page", "2", HasSubstr("LLLL"), "Page", "3", HasSubstr("RRRR")));
    const double fold = pages.first_page_size.width() / 2;
    const double edge = printer_.PageLayout().paintRect(QPageLayout::Point).right();
    ASSERT_LT(fold, RightColumnX());
    ASSERT_LT(edge, pages.first_page_size.width());
    for (const PdfWord& word : pages.first_page) {
      if (word.text.size() < 10) continue;
      const bool left = word.text.startsWith('L');
      SCOPED_TRACE(left ? "left row" : "right row");
      const double limit = left ? fold : edge;
      const double char_width = word.box.width() / word.text.size();
      EXPECT_LE(word.box.right(), limit + kTolerance);
      EXPECT_GT(word.box.right() + char_width, limit - kTolerance);
      const int column = left ? booklet::kLeftColumn : booklet::kRightColumn;
      EXPECT_NEAR(word.box.left(), Origin().x() + booklet::kGridTwips * column * kPointsPerTwip,
                  kTolerance);
    }
  }
}

// Rows of the wrap width print whole on both pages of a sheet side; one character more is cut on
// the narrower page.
TEST_F(QtPrinterTest, RowsOfTheWrapWidthFitBothPages) {
  for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
    SCOPED_TRACE(QPageSize::name(paper).toStdString());
    printer_.SetPdfOutput(PdfPath("wrap.pdf"), QPageSize(paper));
    const std::int64_t width = booklet::WrapWidth(printer_, kPrintFont);
    ASSERT_GT(width, 60);
    for (const std::int64_t length : {width, width + 1}) {
      const Book book = BookOf("p1\r\n#NP\r\n" + std::string(length, 'L') + "\r\n#NP\r\n" +
                               std::string(length, 'R') + "\r\n");
      const QString path = PdfPath("wrap.pdf");
      printer_.SetPdfOutput(path, QPageSize(paper));
      booklet::PrintFailure failure;
      ASSERT_TRUE(booklet::PrintSpread(printer_, booklet::PagesShow(book, 2), book.rows.encoding(),
                                       kPrintFont, nullptr, &failure))
          << failure.reason;
      const PdfPages pages = pdf::ReadPdf(path).value_or(PdfPages{});
      std::vector<qsizetype> printed;
      for (const PdfWord& word : pages.first_page) {
        if (word.text.size() > 10) printed.push_back(word.text.size());
      }
      ASSERT_EQ(printed.size(), 2u);
      if (length == width) {
        EXPECT_THAT(printed, ElementsAre(width, width));
      } else {
        EXPECT_LT(std::min(printed[0], printed[1]), length);
      }
    }
  }
}

// The rows counted as cut before printing are the rows that print cut: the count measures with the
// painter's own fitting, before any document is open, on both papers and in both columns.
TEST_F(QtPrinterTest, RowsCountedAsCutAreThoseThatPrintCut) {
  // Rows of 70 to 89 characters on the left page (2) and the right page (3), each of its own
  // letter.
  std::string text = "p1\r\n#NP\r\n";
  for (int i = 0; i < 20; ++i) text += std::string(70 + i, static_cast<char>('a' + i)) + "\r\n";
  text += "#NP\r\n";
  for (int i = 0; i < 20; ++i) text += std::string(70 + i, static_cast<char>('A' + i)) + "\r\n";
  const Book book = BookOf(text);
  for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
    SCOPED_TRACE(QPageSize::name(paper).toStdString());
    const QString path = PdfPath(QPageSize::key(paper) + "-cut.pdf");
    printer_.SetPdfOutput(path, QPageSize(paper));
    const booklet::CutRows counted =
        booklet::CountCutRows(printer_, book.rows, {{2, 3}}, kPrintFont);
    const Spread spread = booklet::PagesShow(book, "2");
    ASSERT_TRUE(
        booklet::PrintSpread(printer_, spread, book.rows.encoding(), kPrintFont, nullptr, nullptr));
    int cut = 0;
    for (const PdfWord& word : pdf::ReadPdf(path).value_or(PdfPages{}).first_page) {
      if (word.text.size() < 10) continue;  // the headers
      const int row =
          word.text[0].isLower() ? word.text[0].unicode() - 'a' : word.text[0].unicode() - 'A';
      if (word.text.size() < 70 + row) ++cut;
    }
    EXPECT_GT(cut, 0);
    EXPECT_LT(cut, 40);  // some rows fit whole
    EXPECT_EQ(counted.count, cut);
    EXPECT_EQ(counted.first_page, 2);
  }
}

// A row of printable ASCII in the fixed-pitch print font is fitted by its count of characters: it
// fits exactly when the font measures it within the room, for every length around the cut and
// wherever the cut falls within a character. A font of uneven widths has no such advance.
TEST_F(QtPrinterTest, AsciiRowsInTheFixedPitchFontFitByTheirCount) {
  QImage device(1, 1, QImage::Format_Mono);
  const int dots_per_metre = qRound(1200 / 0.0254);  // where rows are measured before a document
  device.setDotsPerMeterX(dots_per_metre);
  device.setDotsPerMeterY(dots_per_metre);
  const QFontMetricsF metrics(PagePainter::PrintFont(kPrintFont), &device);
  const double advance = UniformAsciiAdvance(metrics);
  ASSERT_GT(advance, 0);
  EXPECT_EQ(advance, metrics.horizontalAdvance(QStringLiteral("M")));
  QFont uneven(QStringLiteral("Liberation Sans"));
  uneven.setPointSizeF(10);
  EXPECT_EQ(UniformAsciiAdvance(QFontMetricsF(uneven, &device)), 0);

  printer_.SetPdfOutput(PdfPath("fits.pdf"));
  printer_.SetFontName(kPrintFont.font_name);
  printer_.SetFontSize(kPrintFont.font_size);
  printer_.SetFontBold(true);
  const double per_twip = 1200.0 / 1440;
  const std::string words = "A row of words, (numbers) 0123456789 & ~marks~; all ASCII! ";
  for (const double cut_within : {0.01, 0.25, 0.5, 0.99}) {
    // The clip falls at 40 characters and a part of the next, past a column's start.
    const float x = 250;
    const auto clip = static_cast<float>(x + (40 + cut_within) * advance / per_twip);
    for (std::size_t length = 30; length <= 50; ++length) {
      SCOPED_TRACE(cut_within);
      SCOPED_TRACE(length);
      std::string row;
      while (row.size() < length) row += words;
      row.resize(length);
      const bool measured =
          metrics.horizontalAdvance(QString::fromStdString(row)) <= (clip - x) * per_twip;
      EXPECT_EQ(printer_.Fits(row, x, clip), measured);
    }
  }
}

// In a font of uneven widths too, a clipped row keeps every character that ends before the limit.
TEST_F(QtPrinterTest, ClipKeepsWholeCharactersInAFontOfUnevenWidths) {
  const QString path = PdfPath("uneven.pdf");
  printer_.SetPdfOutput(path);
  printer_.SetFontName("Liberation Sans");
  printer_.SetFontSize(10);
  constexpr float kClipTwips = 3000;
  printer_.SetClipRight(kClipTwips);
  printer_.Print(std::string(60, 'i') + std::string(60, 'W'));
  ASSERT_TRUE(printer_.EndDoc(nullptr));
  const PdfPages pages = pdf::ReadPdf(path).value_or(PdfPages{});
  ASSERT_EQ(pages.first_page.size(), 1u);
  const PdfWord& word = pages.first_page[0];
  const double limit = Origin().x() + kClipTwips * kPointsPerTwip;
  EXPECT_TRUE(word.text.startsWith(QString(60, 'i') + 'W')) << word.text.toStdString();
  EXPECT_LE(word.box.right(), limit + kTolerance);
  EXPECT_GT(word.box.right() + 10, limit);  // a W of 10 points would not have fitted
}

TEST_F(QtPrinterTest, EachDocumentIsOnePage) {
  const QString path = PdfPath("twice.pdf");
  printer_.SetPdfOutput(path);
  for (const char* text : {"one", "two"}) {
    printer_.SetFontName("Courier New");
    printer_.Print(text);
    printer_.Print("more");
    ASSERT_TRUE(printer_.EndDoc(nullptr));
    const auto pages = pdf::ReadPdf(path);
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->page_count, 1);
    EXPECT_THAT(pdf::Words(*pages), ElementsAre(text, "more"));
  }
}

// After each line x goes back to the left edge and y down by one line; a new document begins at
// the top-left corner again.
TEST_F(QtPrinterTest, PrintingALineMovesToTheNextLine) {
  const QString path = PdfPath("lines.pdf");
  printer_.SetPdfOutput(path);
  printer_.SetFontName("Courier New");
  printer_.SetFontSize(10);
  printer_.SetCurrentX(700);
  printer_.SetCurrentY(300);
  printer_.Print("first");
  printer_.Print("second");
  ASSERT_TRUE(printer_.EndDoc(nullptr));
  const PdfPages lines = pdf::ReadPdf(path).value_or(PdfPages{});
  ASSERT_EQ(lines.first_page.size(), 2u);
  const QRectF first = lines.first_page[0].box, second = lines.first_page[1].box;
  EXPECT_NEAR(first.left(), Origin().x() + 700 * kPointsPerTwip, kTolerance);
  EXPECT_NEAR(second.left(), Origin().x(), kTolerance);
  // A 10-point font needs at least 10 points a line, and not three times that.
  EXPECT_GT(second.top() - first.top(), 10);
  EXPECT_LT(second.top() - first.top(), 30);

  printer_.Print("next");
  ASSERT_TRUE(printer_.EndDoc(nullptr));
  const PdfPages next = pdf::ReadPdf(path).value_or(PdfPages{});
  ASSERT_EQ(next.first_page.size(), 1u);
  EXPECT_NEAR(next.first_page[0].box.left(), Origin().x(), kTolerance);
  EXPECT_LT(next.first_page[0].box.top(), first.top() - 10);
}

// Print to File's file remembered by a full path is printed into; a relative one, from a settings
// file written by hand, would land in whatever folder the program started in, and counts as none.
TEST_F(QtPrinterTest, ARememberedPdfFileIsTakenOnlyByItsFullPath) {
  const QString absolute = PdfPath("remembered.pdf");
  for (const QString& file : {absolute, QStringLiteral("relative.pdf"), QStringLiteral("./r.pdf"),
                              QStringLiteral("~/r.pdf")}) {
    SCOPED_TRACE(file.toStdString());
    Settings settings(PdfPath("quillory.conf"));
    settings.Remember(choices::kPrintFile, file);
    const QtPrinter printer(&settings);
    EXPECT_EQ(printer.PrintsToPdf(), file == absolute);
    EXPECT_EQ(RecallPrintFile(settings).has_value(), file == absolute);
  }
}

TEST_F(QtPrinterTest, NothingPrintedSendsNoDocument) {
  const QString path = PdfPath("empty.pdf");
  printer_.SetPdfOutput(path);
  booklet::PrintFailure failure;
  EXPECT_TRUE(printer_.EndDoc(&failure));
  EXPECT_FALSE(QFileInfo::exists(path));
}

// A folder that is not there is the failure itself, not a reason for a file that failed.
TEST_F(QtPrinterTest, PdfInMissingFolderFailsWithTheReason) {
  const QString path = PdfPath("missing/out.pdf");
  printer_.SetPdfOutput(path);
  printer_.Print("lost");
  printer_.Print("also lost");
  booklet::PrintFailure failure;
  EXPECT_FALSE(printer_.EndDoc(&failure));
  EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kNoFolder);
  EXPECT_EQ(failure.device, path.toStdString());
  EXPECT_FALSE(QFileInfo::exists(path));

  // The failure belongs to that document only.
  const QString good = PdfPath("good.pdf");
  printer_.SetPdfOutput(good);
  printer_.Print("printed");
  EXPECT_TRUE(printer_.EndDoc(nullptr));
  EXPECT_THAT(pdf::Words(pdf::ReadPdf(good).value_or(PdfPages{})), ElementsAre("printed"));
}

// Print to File onto the book, by its own name or a link's, is refused and the book kept; the
// next document, to another file, prints.
TEST_F(QtPrinterTest, PdfNeverReplacesTheBookPrinted) {
  const QString book = PdfPath("book.txt");
  {
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a row\r\n");
  }
  ASSERT_TRUE(QFile::link(book, PdfPath("link.pdf")));
  printer_.SetSourceFile(QFile::encodeName(book).toStdString());
  for (const QString& out : {book, PdfPath("link.pdf")}) {
    SCOPED_TRACE(out.toStdString());
    printer_.SetPdfOutput(out);
    printer_.Print("a row");
    booklet::PrintFailure failure;
    EXPECT_FALSE(printer_.EndDoc(&failure));
    EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kFileRefused);
    EXPECT_EQ(failure.device, out.toStdString());
    EXPECT_EQ(failure.reason, "It is the book itself.");
    QFile file(book);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "a row\r\n");
  }
  printer_.SetPdfOutput(PdfPath("other.pdf"));
  printer_.Print("a row");
  EXPECT_TRUE(printer_.EndDoc(nullptr));
}

// A small file system of its own, mounted where the test may mount one.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& path) : path_(path) {
    QDir().mkpath(path);
    mounted_ = mount("tmpfs", path.toUtf8().constData(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.toUtf8().constData(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

  // Fills the disk, then frees `free_bytes` of it again.
  bool FillLeaving(qint64 free_bytes) {
    QFile filler(path_ + "/filler");
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    filler.close();
    return filler.resize(std::max<qint64>(0, filler.size() - free_bytes));
  }

 private:
  QString path_;
  bool mounted_ = false;
};

// A PDF that does not fit on the disk is a failure with the reason, and the file that was there
// before keeps its bytes; no cut-off PDF is left behind.
TEST_F(QtPrinterTest, PdfOntoAFullDiskFailsAndKeepsTheOldFile) {
  for (const qint64 free_bytes : {0, 4096}) {
    SCOPED_TRACE(free_bytes);
    SmallDisk disk(PdfPath(QString("disk%1").arg(free_bytes)));
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
    const QString path = PdfPath(QString("disk%1/sheet.pdf").arg(free_bytes));
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("the sheet printed before");
    }
    ASSERT_TRUE(disk.FillLeaving(free_bytes));

    printer_.SetPdfOutput(path);
    const Book book = BookOf("a row");
    booklet::PrintFailure failure;
    EXPECT_FALSE(booklet::PrintSpread(printer_, booklet::PagesShow(book, "1"),
                                      booklet::Encoding::kUtf8, kPrintFont, nullptr, &failure));
    EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kFileFailed);
    EXPECT_EQ(failure.device, path.toStdString());
    // The system's words for it, as the C library or Qt's file classes put them.
    EXPECT_THAT(failure.reason,
                AnyOf(support::SystemReason(ENOSPC), qt_error_string(ENOSPC).toStdString()));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "the sheet printed before");
    EXPECT_EQ(QDir(PdfPath(QString("disk%1").arg(free_bytes))).entryList(QDir::Files),
              QStringList({"filler", "sheet.pdf"}));
  }
}

// With no print server where one is looked for, that is the reason, not a missing printer; and
// the message points to Print to File.
// A booklet far larger than the disk stops being drawn once a write has failed, not at its end:
// the failure is reported with the system's reason and no cut-off file is left.
TEST_F(QtPrinterTest, ABookletOntoAFullDiskStopsAtTheFirstFailedWrite) {
  SmallDisk disk(PdfPath("disk"));
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small file system here";
  std::string text;
  for (int row = 0; row < 36 * 2000; ++row) {
    text += "Row " + std::to_string(row) + " of a book that no small disk holds as a PDF.\r\n";
  }
  const Book book = BookOf(text);
  const QString path = PdfPath("disk/booklet.pdf");
  printer_.SetPdfOutput(path);
  std::int64_t sides = 0, total = 0;
  booklet::PrintFailure failure;
  EXPECT_EQ(booklet::PrintBooklet(
                printer_, book, {}, kPrintFont,
                [&](std::int64_t done, std::int64_t all) {
                  sides = done;
                  total = all;
                  return true;
                },
                &failure),
            booklet::BookletStatus::kFailed);
  EXPECT_THAT(failure.reason,
              AnyOf(support::SystemReason(ENOSPC), qt_error_string(ENOSPC).toStdString()));
  // 64 KiB hold some dozens of sides; the booklet has about a thousand.
  EXPECT_GT(total, 900);
  EXPECT_LT(sides, total / 4) << sides << " of " << total << " sides were drawn";
  EXPECT_EQ(QDir(PdfPath("disk")).entryList(QDir::Files), QStringList());
}

TEST_F(QtPrinterTest, NoPrintServerIsTheReasonAndPointsToPrinterSetup) {
  EXPECT_EQ(printer_.PageLayout().orientation(), QPageLayout::Landscape);
  printer_.Print("nowhere to go");
  booklet::PrintFailure failure;
  EXPECT_FALSE(printer_.EndDoc(&failure));
  EXPECT_EQ(failure.kind, booklet::PrintFailure::Kind::kNoServer);
  EXPECT_EQ(failure.server, "/nonexistent/quillory-test/cups.sock");
  EXPECT_THAT(PrintFailureMessage(failure, PrintTask::kPage).toStdString(),
              HasSubstr("Print to File (PDF) in Printer Setup"));
}

}  // namespace
}  // namespace quillory::qt
