// SPDX-License-Identifier: GPL-3.0-or-later
// The test sheet as it comes out of the printer, read back from PDF files in English and German:
// every line of both sides on the paper, whole, the choice it teaches in large type.
#include "windows/testsheet.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPageSize>
#include <QStringList>
#include <QTranslator>
#include <algorithm>
#include <utility>
#include <vector>

#include "booklet/spreadprinter.h"
#include "qt/chosenprinter.h"
#include "qt/qtprinter.h"
#include "support/pdfpages.h"
#include "support/standins.h"

namespace quillory::windows {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("TestSheet", text); }

// The words of `lines`, as the sheet's text holds them, one space between.
QString Words(const QStringList& lines) { return lines.join(QLatin1Char(' ')).simplified(); }

// The scale's numbers and letters stand in type far smaller than any line's.
bool IsScaleLabel(const pdf::PdfWord& word) { return word.box.height() < 10; }

struct Side {
  const char* name;
  QString pdf;
  QStringList lines;
};

class TestSheetPdfTest : public ::testing::TestWithParam<const char*>,
                         protected support::StandInServices {};

TEST_P(TestSheetPdfTest, EveryLineOfBothSidesStandsWholeOnThePaper) {
  // Installed for the whole test (the expected lines are translated too); it goes with the test.
  QTranslator translator;
  const bool german = std::string(GetParam()) == "de";
  if (german) {
    ASSERT_TRUE(translator.load(QStringLiteral(QUILLORY_DATA_DIR "/translations/quillory_de.qm")));
    QCoreApplication::installTranslator(&translator);
  }
  qt::QtPrinter qt_printer;
  qt::ChosenPrinter pdf_printer(qt_printer);
  const QString back_pdf = Path(QStringLiteral("sheet.pdf"));
  const QString front_pdf = Path(QStringLiteral("front.pdf"));
  qt_printer.SetPdfOutput(back_pdf);
  const Services to_pdf{files, messages, dialog, pdf_printer, clock, Folder()};
  // The front is kept as the sheet is turned; the back then goes into the same file.
  messages.answers = {0};
  messages.on_show = [&](const support::Message&) { QFile::copy(back_pdf, front_pdf); };
  TestSheet(to_pdf, nullptr, QStringLiteral("Print Booklet")).Print(booklet::PrintRequest{});

  const Side sides[] = {
      {"front",
       front_pdf,
       {Tr("TEST SHEET, FRONT"), Tr("This is the top of every page."),
        Tr("Mark the edge of the sheet that went into the printer first,"),
        Tr("and whether this side lay up or down in the paper tray."),
        Tr("See how the sheet came out: printed side up, or down.")}},
      {"back",
       back_pdf,
       {Tr("TEST SHEET, BACK"), Tr("If this line stands upright behind the front's top line,"),
        Tr("the turn was right: turn the stack the same way for the booklet."),
        Tr("If it stands upside down, turn the stack the other way round,"),
        Tr("bottom to top, or let the printer turn it by the other edge."),
        Tr("A printer that prints both sides on the long edge: choose “Turn the backs”."),
        Tr("Front came out printed side up: choose"), Tr("Print the Backs"),
        Tr("Front came out printed side down: choose"), Tr("Print the Backs Last to First"),
        Tr("Hold the sheet against the light, this side towards you: where the front's cross falls "
           "on this side's scale is how far the backs are to move, X to the right and Y down, in "
           "millimetres. Add it to the backs' shift.")}},
  };
  for (const Side& side : sides) {
    SCOPED_TRACE(side.name);
    EXPECT_EQ(side.lines[0].startsWith(QStringLiteral("TESTBLATT")), german);
    const std::optional<pdf::PdfPages> pages = pdf::ReadPdf(side.pdf);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->page_count, 1);
    const QRectF paper(QPointF(0, 0), pages->first_page_size);
    QStringList words;
    for (const pdf::PdfWord& word : pages->first_page) {
      if (IsScaleLabel(word)) continue;
      words << word.text;
      EXPECT_TRUE(paper.contains(word.box))
          << word.text.toStdString() << " ends at x = " << word.box.right()
          << ", y = " << word.box.bottom() << " on a page of " << paper.width() << " x "
          << paper.height();
    }
    // Nothing is cut off: every word of every line is there, in order.
    EXPECT_EQ(Words(words).toStdString(), Words(side.lines).toStdString());
  }

  // The choice for the backs stands out: its words are taller than the lines around them.
  const std::optional<pdf::PdfPages> back = pdf::ReadPdf(back_pdf);
  ASSERT_TRUE(back && !back->first_page.empty());
  const double title_height = back->first_page.front().box.height();
  const QString last_choice_word = Tr("Print the Backs Last to First").split(' ').back();
  const auto choice =
      std::find_if(back->first_page.begin(), back->first_page.end(),
                   [&](const pdf::PdfWord& word) { return word.text == last_choice_word; });
  ASSERT_NE(choice, back->first_page.end());
  EXPECT_GT(choice->box.height(), 1.2 * title_height);
}

INSTANTIATE_TEST_SUITE_P(Languages, TestSheetPdfTest, ::testing::Values("en", "de"));

class TestSheetScaleTest : public ::testing::Test, protected support::StandInServices {
 protected:
  // The scale's labels of the front and of the back, the back laid out by `layout`.
  std::pair<std::vector<pdf::PdfWord>, std::vector<pdf::PdfWord>> Labels(
      const booklet::SheetLayout& layout) {
    qt::QtPrinter qt_printer;
    qt::ChosenPrinter pdf_printer(qt_printer);
    const QString back_pdf = Path(QStringLiteral("sheet.pdf"));
    const QString front_pdf = Path(QStringLiteral("front.pdf"));
    QFile::remove(front_pdf);
    qt_printer.SetPdfOutput(back_pdf, QPageSize(QPageSize::A4));
    const Services to_pdf{files, messages, dialog, pdf_printer, clock, Folder()};
    messages.answers = {0};
    messages.on_show = [&](const support::Message&) { QFile::copy(back_pdf, front_pdf); };
    booklet::PrintRequest request;
    request.settings.layout = layout;
    EXPECT_TRUE(TestSheet(to_pdf, nullptr, QStringLiteral("Print Booklet")).Print(request));
    std::pair<std::vector<pdf::PdfWord>, std::vector<pdf::PdfWord>> labels;
    for (const auto& [pdf, side] :
         {std::pair{front_pdf, &labels.first}, {back_pdf, &labels.second}}) {
      const std::optional<pdf::PdfPages> pages = pdf::ReadPdf(pdf);
      EXPECT_TRUE(pages);
      if (!pages) continue;
      page_width_ = pages->first_page_size.width();
      page_height_ = pages->first_page_size.height();
      for (const pdf::PdfWord& word : pages->first_page) {
        if (IsScaleLabel(word)) side->push_back(word);
      }
    }
    return labels;
  }

  double page_width_ = 0;
  double page_height_ = 0;
};

// The cross and its scale stand at the fold, at the same place on the front and on the back, so
// that held against the light the back shows how far it lies from the front; the back is laid
// out as the booklet's backs are: turned, or shifted by X and Y, right and down, with the front's
// scale where it was.
TEST_F(TestSheetScaleTest, TheScaleStandsAtTheSamePlaceOnBothSidesAndMovesWithTheBacksShift) {
  const auto [front, back] = Labels({});
  ASSERT_EQ(front.size(), 6U);  // -10 and 10 on each arm, X and Y
  ASSERT_EQ(back.size(), front.size());
  std::vector<QString> texts;
  for (std::size_t i = 0; i < front.size(); ++i) {
    texts.push_back(front[i].text);
    EXPECT_EQ(back[i].text, front[i].text);
    EXPECT_NEAR(back[i].box.center().x(), front[i].box.center().x(), 0.1);
    EXPECT_NEAR(back[i].box.center().y(), front[i].box.center().y(), 0.1);
  }
  EXPECT_THAT(texts, ::testing::IsSupersetOf({QStringLiteral("-10"), QStringLiteral("10"),
                                              QStringLiteral("X"), QStringLiteral("Y")}));
  // -10 and 10 of the across arm stand on one row, either side of the fold.
  std::optional<double> middle;
  for (const pdf::PdfWord& left : front) {
    for (const pdf::PdfWord& right : front) {
      if (left.text == "-10" && right.text == "10" &&
          std::abs(left.box.top() - right.box.top()) < 0.5) {
        middle = (left.box.center().x() + right.box.center().x()) / 2;
      }
    }
  }
  ASSERT_TRUE(middle);
  EXPECT_NEAR(*middle, page_width_ / 2, 1.5);

  // Turned for a printer that turns the sheet on its long edge, the back's scale stands where a
  // half turn about the sheet's centre puts it, and comes back to the front's place once the
  // printer has turned the sheet.
  booklet::SheetLayout turned;
  turned.turn_backs = true;
  const auto [front_again, turned_back] = Labels(turned);
  ASSERT_EQ(turned_back.size(), front.size());
  for (std::size_t i = 0; i < front.size(); ++i) {
    const auto same =
        std::find_if(turned_back.begin(), turned_back.end(), [&](const pdf::PdfWord& word) {
          return word.text == back[i].text &&
                 std::abs(word.box.center().x() - (page_width_ - back[i].box.center().x())) < 0.5 &&
                 std::abs(word.box.center().y() - (page_height_ - back[i].box.center().y())) < 0.5;
        });
    EXPECT_NE(same, turned_back.end()) << back[i].text.toStdString();
  }

  booklet::SheetLayout shifted;
  shifted.back_shift_x_mm = 4;
  shifted.back_shift_y_mm = -2.5;
  const auto [front_too, moved] = Labels(shifted);
  ASSERT_EQ(moved.size(), front.size());
  constexpr double kPointsPerMm = 72 / 25.4;
  for (std::size_t i = 0; i < front.size(); ++i) {
    EXPECT_NEAR(front_too[i].box.center().x(), front[i].box.center().x(), 0.1);
    EXPECT_NEAR(moved[i].box.center().x(), front[i].box.center().x() + 4 * kPointsPerMm, 0.1);
    EXPECT_NEAR(moved[i].box.center().y(), front[i].box.center().y() - 2.5 * kPointsPerMm, 0.1);
  }
}

}  // namespace
}  // namespace quillory::windows
