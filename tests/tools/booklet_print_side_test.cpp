// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-print BOOK PAGE reads only the side's two pages: what it prints is what the whole-book
// load prints, row for row in the same places, and the same rows are told as cut.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <string>
#include <vector>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printjob.h"
#include "booklet/spread.h"
#include "qt/cairopdfprinter.h"
#include "support/pdfpages.h"
#include "support/qtpaths.h"
#include "support/tempfolder.h"

namespace quillory {
namespace {

// The side of `page` as the whole book prints it into `pdf`, on the printer booklet-print writes
// PDF files with, and the cut rows it tells.
booklet::CutRows PrintWholeBookSide(const std::string& book_path, std::int64_t page,
                                    const std::string& pdf) {
  booklet::Book book;
  // An EXPECT, since the ASSERT macros return without a value and this function has to return its
  // cut rows.
  EXPECT_EQ(booklet::LoadFile(book, book_path, booklet::DiskTextFiles{}),
            booklet::LoadStatus::kLoaded);
  // The partner of a page depends on the total: page 1 shares its side with page 4 in a booklet of
  // four, page 3 with page 6 in one of eight.
  const std::int64_t pages = booklet::PageTotal(book);
  // The test passes booklet-print no font option, so the defaults belong here; another font or
  // size could change the boxes and the rows that are cut.
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  qt::CairoPdfPrinter printer;
  printer.SetPdfFile(pdf);
  // The list holds this one side, so long rows elsewhere in the book do not enter the count.
  const booklet::CutRows cut =
      booklet::CountCutRows(printer, book.rows, {booklet::SheetSidePages(page, pages)}, settings);
  // The name must stay the one the test writes the book under, because the titles of the two PDF
  // files are compared.
  const booklet::JobTicket ticket{booklet::SheetSideName("book.txt", page, pages)};
  EXPECT_EQ(booklet::PrintSheetSideJob(printer, ticket, booklet::PagesShow(book, page),
                                       book.rows.encoding(), settings, nullptr, nullptr),
            booklet::JobOutcome::kPrinted);
  return cut;
}

// For each page, PrintWholeBookSide makes the expected PDF and cut rows in this process;
// booklet-print then prints the same file from its own process, and both PDFs are read back.
TEST(BookletPrintSideTest, PrintsWhatTheWholeBookPrints) {
  std::string long_book;
  for (int i = 0; i < 200; ++i) {
    // Row 0 divides by both 37 and 11; the order of the checks makes it "#NP".
    long_book += i % 37 == 0 ? "#NP" : i % 11 == 0 ? "#note" : "row " + std::to_string(i);
    // Rows 7, 57, 107 and 157 get the long tail; none of them divides by 37 or 11, so it always
    // lengthens a plain row, never a marker or a comment.
    long_book += i % 50 == 7 ? std::string(400, 'x') : "";
    long_book += "\r\n";
  }
  std::string lf_book;
  for (int i = 0; i < 120; ++i) lf_book += "Caf\xC3\xA9 " + std::to_string(i) + "\n";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::int64_t> pages;
  } cases[] = {
      {"CR LF, markers, comments and rows too long", long_book, {1, 2, 5, 8}},
      {"LF and UTF-8", lf_book, {1, 4, 7}},
      {"Windows-1252", "first\r\n#NP\r\nCaf\xE9 on page two\r\n", {2}},
  };
  const support::TempFolder dir;
  for (const auto& c : cases) {
    const std::string book = dir.Write("book.txt", c.bytes);
    for (const std::int64_t page : c.pages) {
      SCOPED_TRACE(std::string(c.what) + ", page " + std::to_string(page));
      const std::string whole = (dir.path() / "whole.pdf").string();
      const booklet::CutRows cut = PrintWholeBookSide(book, page, whole);
      const std::string side = (dir.path() / "side.pdf").string();
      QProcess tool;
      tool.start(BOOKLET_PRINT, {QString::fromStdString(book), QString::number(page), "--pdf",
                                 QString::fromStdString(side)});
      ASSERT_TRUE(tool.waitForFinished(60'000));
      EXPECT_EQ(tool.exitCode(), 0);
      const std::string err = tool.readAllStandardError().toStdString();
      if (cut.count == 0) {
        EXPECT_THAT(err, ::testing::Not(::testing::HasSubstr("cut")));
      } else {
        // Without the plural ending, the text fits both "1 row" and "4 rows".
        EXPECT_THAT(err, ::testing::HasSubstr(std::to_string(cut.count) + " row"));
        EXPECT_THAT(err, ::testing::HasSubstr("will be cut"));
        // The full stop ends the number: "page 1." is not found in "page 12.".
        EXPECT_THAT(err, ::testing::HasSubstr("page " + std::to_string(cut.first_page) + "."));
      }

      const auto printed = pdf::ReadPdf(QString::fromStdString(side));
      const auto expected = pdf::ReadPdf(QString::fromStdString(whole));
      ASSERT_TRUE(printed && expected);
      EXPECT_EQ(printed->page_count, expected->page_count);
      EXPECT_EQ(printed->title, expected->title);
      EXPECT_EQ(printed->first_page_size, expected->first_page_size);
      EXPECT_EQ(printed->first_page_text, expected->first_page_text);
      EXPECT_EQ(printed->font_names, expected->font_names);
      // The loop indexes both lists by one counter, so a difference in length has to end the test
      // here.
      ASSERT_EQ(printed->first_page.size(), expected->first_page.size());
      for (std::size_t w = 0; w < printed->first_page.size(); ++w) {
        EXPECT_EQ(printed->first_page[w].text, expected->first_page[w].text);
        // Exact equality, without a tolerance, because both files come from the same kind of
        // printer.
        EXPECT_EQ(printed->first_page[w].box, expected->first_page[w].box);
      }
    }
  }
}

}  // namespace
}  // namespace quillory
