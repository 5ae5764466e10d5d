// SPDX-License-Identifier: GPL-3.0-or-later
// booklet-print's sheet layout, read back from the PDF files it prints: the defaults as before the
// layout could be chosen, the space at the fold, the paper and the creep.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <string>
#include <vector>

#include "support/pdfpages.h"
#include "support/qtpaths.h"
#include "support/tempfolder.h"

namespace {

using quillory::pdf::PdfWord;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kTolerance = 0.3;  // points

// booklet-print run on the book the default layout's files were printed from, in a locale whose
// paper is A4, with no printer on the system. OUT stands for the PDF file.
struct LayoutRun {
  explicit LayoutRun(const QStringList& given) {
    QFile::copy(QStringLiteral(LAYOUT_FIXTURES "/book.txt"), book);
    QStringList args{book};
    for (QString arg : given) args << arg.replace("OUT", out);
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CUPS_SERVER", quillory::support::QtPath(dir, "no-spooler.sock"));
    env.insert("LC_ALL", "C.UTF-8");
    tool.setProcessEnvironment(env);
    tool.start(BOOKLET_PRINT, args);
    EXPECT_TRUE(tool.waitForFinished(60'000));
    exit_code = tool.exitCode();
    err = tool.readAllStandardError().toStdString();
  }

  // The words of each page and the page's size.
  std::vector<std::vector<PdfWord>> Pages() const {
    return quillory::pdf::WordsAndBoxesOfEveryPage(out).value_or(
        std::vector<std::vector<PdfWord>>{});
  }
  QSizeF PageSize() const {
    const auto pages = quillory::pdf::ReadPdf(out);
    return pages ? pages->first_page_size : QSizeF();
  }

  quillory::support::TempFolder dir;
  const QString book = quillory::support::QtPath(dir, "book.txt");
  const QString out = quillory::support::QtPath(dir, "out.pdf");
  int exit_code = -1;
  std::string err;
};

// Without a layout chosen, and with the locale's own A4 chosen, the booklet and a sheet side show
// what the files printed before the layout could be chosen show: the same words on the same pages
// of the same size, each where it was. (booklet-print writes its PDF files on cairo, the files
// before were Qt's: what each page shows is the same, not the bytes. A word's bottom is read from
// its font's descent, which a reader takes a little lower from cairo's font of one-byte codes.)
TEST(BookletPrintLayoutTest, DefaultsPrintAsBefore) {
  constexpr double kPlace = quillory::pdf::kPlaceAgainstQt;
  constexpr double kBottom = quillory::pdf::kBottomAgainstQt;
  struct Case {
    QStringList args;
    const char* fixture;
  };
  for (const Case& c :
       {Case{{"--booklet", "--pdf", "OUT"}, "a4_booklet"},
        Case{{"--booklet", "--paper", "A4", "--pdf", "OUT"}, "a4_booklet"},
        Case{{"--booklet", "--gutter", "0", "--creep", "0", "--pdf", "OUT"}, "a4_booklet"},
        Case{{"3", "--pdf", "OUT"}, "a4_side"}}) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const LayoutRun run(c.args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("fold")));
    const QString before = QStringLiteral(LAYOUT_FIXTURES "/%1.pdf").arg(c.fixture);
    const auto expected = quillory::pdf::ReadPdf(before);
    ASSERT_TRUE(expected);
    const auto printed = quillory::pdf::ReadPdf(run.out);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->first_page_size, expected->first_page_size);
    EXPECT_EQ(printed->title, expected->title);
    EXPECT_EQ(printed->page_count, expected->page_count);
    const auto pages = run.Pages();
    const auto expected_pages = quillory::pdf::WordsAndBoxesOfEveryPage(before);
    ASSERT_TRUE(expected_pages);
    ASSERT_EQ(pages.size(), expected_pages->size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      ASSERT_EQ(pages[p].size(), (*expected_pages)[p].size()) << "page " << p + 1;
      for (std::size_t w = 0; w < pages[p].size(); ++w) {
        const PdfWord& word = pages[p][w];
        const PdfWord& was = (*expected_pages)[p][w];
        SCOPED_TRACE("page " + std::to_string(p + 1) + ": " + was.text.toStdString());
        EXPECT_EQ(word.text, was.text);
        EXPECT_NEAR(word.box.left(), was.box.left(), kPlace);
        EXPECT_NEAR(word.box.right(), was.box.right(), kPlace);
        EXPECT_NEAR(word.box.top(), was.box.top(), kPlace);
        EXPECT_NEAR(word.box.bottom(), was.box.bottom(), kBottom);
      }
    }
  }
}

// --gutter keeps every glyph that far from the fold; the warning of the rows it cuts names it.
TEST(BookletPrintLayoutTest, GutterKeepsTheFoldFreeAndIsNamed) {
  const LayoutRun run({"--booklet", "--gutter", "12.5", "--pdf", "OUT"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("rows are longer than the page and will be cut; the first is on "
                                 "page 1. Rows stop 12.5 mm before the fold, to keep the space at "
                                 "the fold free.\n"));
  const double fold = run.PageSize().width() / 2;
  const double space = 12.5 * kPointsPerMm;
  const auto pages = run.Pages();
  ASSERT_EQ(pages.size(), 4u);
  for (const auto& page : pages) {
    for (const PdfWord& word : page) {
      SCOPED_TRACE(word.text.toStdString());
      EXPECT_TRUE(word.box.right() <= fold - space + kTolerance ||
                  word.box.left() >= fold + space - kTolerance);
    }
  }
}

// --wrap alone wraps at the narrower page's width with the space kept: no row is cut then, not even
// on the sheets the creep moves, and none reaches into the space.
TEST(BookletPrintLayoutTest, WrapFitsThePagesBesideTheGutter) {
  for (const char* paper : {"A4", "A5"}) {
    SCOPED_TRACE(paper);
    const LayoutRun run(
        {"--booklet", "--wrap", "--gutter", "20", "--paper", paper, "--pdf", "OUT"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_THAT(run.err, Not(HasSubstr("will be cut")));
    const double fold = run.PageSize().width() / 2;
    for (const auto& page : run.Pages()) {
      for (const PdfWord& word : page) {
        EXPECT_TRUE(word.box.right() <= fold - 20 * kPointsPerMm + kTolerance ||
                    word.box.left() >= fold + 20 * kPointsPerMm - kTolerance);
      }
    }
  }
}

// --paper A5 prints A5 sheets, long side across, every row of every page on the printable area
// and each page on its half.
TEST(BookletPrintLayoutTest, PaperA5HoldsEveryRow) {
  const LayoutRun run({"--booklet", "--paper", "A5", "--pdf", "OUT"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const QSizeF size = run.PageSize();
  EXPECT_NEAR(size.width(), 210 * kPointsPerMm, 1);
  EXPECT_NEAR(size.height(), 148 * kPointsPerMm, 1);
  const auto pages = run.Pages();
  ASSERT_EQ(pages.size(), 4u);
  int headers = 0;
  for (const auto& page : pages) {
    for (const PdfWord& word : page) {
      SCOPED_TRACE(word.text.toStdString());
      EXPECT_LE(word.box.bottom(), size.height() - 10 + kTolerance);
      EXPECT_TRUE(word.box.right() <= size.width() / 2 + kTolerance ||
                  word.box.left() >= size.width() / 2);
      if (word.text == "Page") ++headers;
    }
  }
  EXPECT_EQ(headers, 8);
  // The last row of the fixture's page 5, row 149, is on the page.
  bool last = false;
  for (const auto& page : pages) {
    for (const PdfWord& word : page) last = last || word.text == "149";
  }
  EXPECT_TRUE(last);
}

// --creep moves sheet 2's pages toward the fold by the paper's thickness; with a space at the fold
// that leaves the left pages no room, it is held back, and stderr says by how much.
TEST(BookletPrintLayoutTest, CreepMovesTheInnerSheetAndSaysWhatWasHeldBack) {
  const LayoutRun plain({"--booklet", "--pdf", "OUT"});
  const LayoutRun creep({"--booklet", "--creep", "0.8", "--pdf", "OUT"});
  ASSERT_EQ(creep.exit_code, 0) << creep.err;
  EXPECT_THAT(creep.err, Not(HasSubstr("held back")));
  const auto before = plain.Pages();
  const auto after = creep.Pages();
  ASSERT_EQ(after.size(), 4u);
  ASSERT_EQ(before.size(), 4u);
  const double fold = creep.PageSize().width() / 2;
  for (std::size_t side = 0; side < 4; ++side) {
    SCOPED_TRACE("side " + std::to_string(side + 1));
    const double shift = side < 2 ? 0 : 0.8 * kPointsPerMm;  // sides 3 and 4 are sheet 2
    ASSERT_FALSE(after[side].empty());
    const auto first = [&](const std::vector<PdfWord>& page, bool left) {
      double x = 1e9;
      for (const PdfWord& word : page) {
        if ((word.box.left() < fold) == left) x = std::min(x, word.box.left());
      }
      return x;
    };
    EXPECT_NEAR(first(after[side], true), first(before[side], true) + shift, kTolerance);
    EXPECT_NEAR(first(after[side], false), first(before[side], false) - shift, kTolerance);
  }

  // One sheet side read alone, pages 6 and 3 of eight, is on sheet 2 as well.
  const LayoutRun side({"3", "--creep", "0.8", "--pdf", "OUT"});
  ASSERT_EQ(side.exit_code, 0) << side.err;
  ASSERT_EQ(side.Pages().size(), 1u);
  EXPECT_EQ(side.Pages()[0].front().box.left(), after[2].front().box.left());

  const LayoutRun held({"--booklet", "--gutter", "5", "--creep", "0.8", "--pdf", "OUT"});
  ASSERT_EQ(held.exit_code, 0) << held.err;
  EXPECT_THAT(held.err, HasSubstr("booklet-print: The creep was held back by up to 0.8 mm on the "
                                  "inner sheets: their text would otherwise reach into the space "
                                  "at the fold.\n"));
}

}  // namespace
