// SPDX-License-Identifier: GPL-3.0-or-later
// With every layout choice off, the sheets print exactly as they always printed: the booklet, its
// sections and one sheet side on A4 and on Letter, compared byte for byte (apart from the date the
// file was made) with PDF files printed before the layout could be chosen. Any position, font size
// or clip that moves fails here. QUILLORY_WRITE_LAYOUT_FIXTURES=DIR writes the files anew.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QPageSize>
#include <QRegularExpression>
#include <cstdlib>
#include <string>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printjob.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "qt/qtprinter.h"
#include "support/books.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

// The book the files were printed from (book.txt beside them): five pages, padded to eight, of
// rows of words, empty rows, rows longer than a page, and Windows-1252 letters.
std::string FixtureBook() {
  QFile book(QStringLiteral(LAYOUT_FIXTURES "/book.txt"));
  EXPECT_TRUE(book.open(QIODevice::ReadOnly));
  return book.readAll().toStdString();
}

QByteArray WithoutDate(QByteArray pdf) {
  static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
  return QString::fromLatin1(pdf).remove(date).toLatin1();
}

struct DefaultCase {
  const char* name;
  QPageSize::PageSizeId paper;
  bool booklet;
  std::int64_t sheets_per_section;
  // The layout's paper, chosen over a file's of the other size: the same file as without it.
  booklet::PaperSize chosen = {};
  const char* fixture = name;
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }

class DefaultLayoutTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultLayoutTest, PrintsAsItAlwaysPrinted) {
  ASSERT_TRUE(kSpoolerUnreachable);
  const DefaultCase& c = GetParam();
  const booklet::Book book = support::BookOf(FixtureBook());
  ASSERT_EQ(booklet::PageTotal(book), 8);
  const support::TempFolder dir;
  const QString path = QFile::decodeName((dir.path() / "out.pdf").c_str());
  QtPrinter printer;
  printer.SetPdfOutput(path, QPageSize(c.paper));
  booklet::PrintSettings settings{booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize};
  settings.layout.paper = c.chosen;
  booklet::PrintFailure failure;
  booklet::JobOutcome outcome;
  if (c.booklet) {
    booklet::BookletJob job;
    job.sheets_per_section = c.sheets_per_section;
    outcome = booklet::PrintBookletJob(printer, {"book.txt, booklet"}, book, job, settings, nullptr,
                                       &failure);
  } else {
    outcome = booklet::PrintSheetSideJob(printer, {"book.txt, pages 6 and 3"},
                                         booklet::PagesShow(book, 3), book.rows.encoding(),
                                         settings, nullptr, &failure);
  }
  ASSERT_EQ(outcome, booklet::JobOutcome::kPrinted);
  QFile printed(path);
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  const QByteArray bytes = printed.readAll();
  const QString fixture = QStringLiteral(LAYOUT_FIXTURES "/%1.pdf").arg(c.fixture);
  if (const char* write = std::getenv("QUILLORY_WRITE_LAYOUT_FIXTURES");
      write && !c.chosen.width_mm) {
    QFile out(QStringLiteral("%1/%2.pdf").arg(QFile::decodeName(write), c.name));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  QFile before(fixture);
  ASSERT_TRUE(before.open(QIODevice::ReadOnly)) << fixture.toStdString();
  EXPECT_TRUE(WithoutDate(bytes) == WithoutDate(before.readAll()))
      << "the default layout moved: " << path.toStdString() << " differs from "
      << fixture.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Papers, DefaultLayoutTest,
    ::testing::Values(
        DefaultCase{"a4_booklet", QPageSize::A4, true, 0},
        DefaultCase{"a4_sections", QPageSize::A4, true, 1},
        DefaultCase{"a4_side", QPageSize::A4, false, 0},
        DefaultCase{"letter_booklet", QPageSize::Letter, true, 0},
        DefaultCase{"letter_side", QPageSize::Letter, false, 0},
        DefaultCase{"a4_chosen", QPageSize::Letter, true, 0, {"A4", 210, 297}, "a4_booklet"},
        DefaultCase{
            "letter_chosen", QPageSize::A4, false, 0, {"Letter", 215.9, 279.4}, "letter_side"}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillory::qt
