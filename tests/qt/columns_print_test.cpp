// SPDX-License-Identifier: GPL-3.0-or-later
// Rows print in the columns the wrap counts: a tab to the next multiple of 8 columns, wide
// characters in two, marks in none; after wrapping at the width of the page, no row of any book is
// cut, and every character of it reaches the paper.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <cstdlib>
#include <map>
#include <string>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/bytesource.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"
#include "qt/qtprinter.h"
#include "qt/qttext.h"
#include "support/pdfpages.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

// No spooler of the machine may answer: these tests print to PDF files only.
const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

constexpr double kPointsPerTwip = 1.0 / 20;

const booklet::PrintSettings kPrintFont{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};

std::string Times(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

booklet::Book Wrapped(const std::string& bytes, std::int64_t width) {
  booklet::Book book;
  booklet::MemorySource source(bytes);
  booklet::LoadOptions options;
  options.format.wrap_width = width;
  EXPECT_EQ(booklet::LoadLines(book, source, options), booklet::LoadStatus::kLoaded);
  return book;
}

// How often each character other than blanks occurs.
std::map<char32_t, int> Tally(const QString& text) {
  std::map<char32_t, int> tally;
  for (const char32_t c : text.toUcs4()) {
    if (!QChar::isSpace(c)) ++tally[c];
  }
  return tally;
}

class ColumnsPrintTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(kSpoolerUnreachable); }

  QString PdfPath(const std::string& name) const {
    return QFile::decodeName((dir_.path() / name).c_str());
  }

  support::TempFolder dir_;
  QtPrinter printer_;
};

// Lines that counting code points wrapped into rows too wide for the page, in a UTF-8 book and in
// a Windows-1252 one, wrapped at the width of A4 and of Letter: none is counted as cut, and the
// booklet printed holds every character of the book.
TEST_F(ColumnsPrintTest, NoRowIsCutAfterWrapping) {
  const std::string kChangelog =
      "\t* debian/rules: build with the hardening flags,\tand drop the patches\tthat upstream "
      "took in 1.2.3.\t(Closes: #123456)";
  struct Case {
    const char* what;
    std::string line;
    bool read_back = true;  // whether the PDF's text gives the characters back
  };
  const Case utf8[] = {
      {"tabs at every column", Times("a\tbc\tdef\tghij\tklmno\tpqrstu\tvwxyzab\tcdefghij\t", 4)},
      {"a changelog's tabs", kChangelog},
      {"Chinese", Times("\xE4\xB8\xAD\xE6\x96\x87", 60)},
      {"Chinese among tabs", Times("\xE4\xB8\xAD\t\xE6\x96\x87\xE5\xAD\x97 ", 20)},
      {"fullwidth letters", Times("\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3", 30)},
      {"combining accents", Times("e\xCC\x81", 150)},
      {"accents among words", Times("cafe\xCC\x81 na\xCC\x88ive ", 20)},
      {"emoji", Times("\xF0\x9F\x98\x80\xF0\x9F\x91\x8D ", 40), false},
      {"Hebrew, drawn wider than a column", Times("\xD7\x90", 150)},
      {"Devanagari, drawn wider than a column", Times("\xE0\xA4\x95", 150), false},
      {"mixed",
       Times("\xE4\xB8\xAD\xE6\x96\x87\tr\xC3\xA9sum\xC3\xA9 e\xCC\x81\t\xF0\x9F\x98\x80 text ", 8),
       false},
  };
  const Case windows1252[] = {
      {"Windows-1252 with tabs", Times("caf\xE9\tcr\xE8me br\xFBl\xE9"
                                       "e\t\x80 ",
                                       20)},
      {"Windows-1252 soft hyphens", Times("Silben\xAD"
                                          "tren\xADnung\t",
                                          20)},
  };
  for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
    SCOPED_TRACE(QPageSize::name(paper).toStdString());
    const QString path = PdfPath("booklet.pdf");
    printer_.SetPdfOutput(path, QPageSize(paper));
    const std::int64_t width = booklet::WrapWidth(printer_, kPrintFont);
    ASSERT_GT(width, 30);
    for (const auto& [cases, encoding] :
         {std::pair(std::span<const Case>(utf8), booklet::Encoding::kUtf8),
          std::pair(std::span<const Case>(windows1252), booklet::Encoding::kWindows1252)}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The line on the left page (2) and on the right one (3).
        const booklet::Book book =
            Wrapped("p1\r\n#NP\r\n" + c.line + "\r\n#NP\r\n" + c.line, width);
        ASSERT_EQ(book.rows.encoding(), encoding);
        const booklet::CutRows cut =
            booklet::CountCutRows(printer_, book.rows, {{2, 3}}, kPrintFont);
        EXPECT_EQ(cut.count, 0) << "first on page " << cut.first_page;

        printer_.SetPdfOutput(path, QPageSize(paper));
        ASSERT_TRUE(booklet::PrintSpread(printer_, booklet::PagesShow(book, 2), encoding,
                                         kPrintFont, nullptr, nullptr));
        const auto pages = pdf::ReadPdf(path);
        ASSERT_TRUE(pages.has_value());
        if (!c.read_back) continue;
        const std::map<char32_t, int> wanted =
            Tally(DecodeText("Page 2 Page 3 " + c.line + c.line, encoding)
                      .normalized(QString::NormalizationForm_C));
        const std::map<char32_t, int> printed = Tally(pages->first_page_text);
        for (const auto& [character, count] : wanted) {
          // A letter and its marks print composed where they compose; format characters print
          // nothing.
          if (QChar::category(character) == QChar::Mark_NonSpacing ||
              QChar::category(character) == QChar::Other_Format) {
            continue;
          }
          const auto found = printed.find(character);
          EXPECT_EQ(found == printed.end() ? 0 : found->second, count)
              << "U+" << std::hex << static_cast<std::uint32_t>(character);
        }
      }
    }
  }
}

// A tab prints as far as the next multiple of 8 columns, a wide character in two columns, and a
// row of neither prints as it always did.
TEST_F(ColumnsPrintTest, TabsStopEveryEightColumns) {
  const QString path = PdfPath("tabs.pdf");
  printer_.SetPdfOutput(path);
  const double column =
      printer_.CharacterWidth(kPrintFont.font_name, kPrintFont.font_size) * kPointsPerTwip;
  const booklet::Book book =
      Wrapped("p1\r\n#NP\r\nab\tX\r\nabcdefgh\tY\r\n\t\tZ\r\nplain W\r\n", 0);
  ASSERT_TRUE(booklet::PrintSpread(printer_, booklet::PagesShow(book, 2), book.rows.encoding(),
                                   kPrintFont, nullptr, nullptr));
  const auto pages = pdf::ReadPdf(path);
  ASSERT_TRUE(pages.has_value());
  const double left = printer_.PageLayout().paintRect(QPageLayout::Point).left() +
                      booklet::kGridTwips * booklet::kLeftColumn * kPointsPerTwip;
  const std::map<QString, int> columns = {{"X", 8}, {"Y", 16}, {"Z", 16}, {"W", 6}};
  int found = 0;
  for (const pdf::PdfWord& word : pages->first_page) {
    const auto it = columns.find(word.text);
    if (it == columns.end()) continue;
    ++found;
    EXPECT_NEAR(word.box.left(), left + it->second * column, 0.5) << word.text.toStdString();
  }
  EXPECT_EQ(found, 4);
  // The lists show the same columns.
  EXPECT_EQ(DecodeShownText("ab\tX", booklet::Encoding::kUtf8), QStringLiteral("ab      X"));
  EXPECT_EQ(DecodeShownText("\xE4\xB8\xAD\t|", booklet::Encoding::kUtf8),
            QString::fromUtf8("\xE4\xB8\xAD      |"));
}

}  // namespace
}  // namespace quillory::qt
