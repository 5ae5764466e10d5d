// SPDX-License-Identifier: GPL-3.0-or-later
// The test sheet as it comes out of the printer, read back from PDF files in English and German:
// every line of both sides on the paper, whole, the choice it teaches in large type.
#include "windows/testsheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTranslator>
#include <algorithm>

#include "booklet/spreadprinter.h"
#include "qt/qtprinter.h"
#include "support/pdfpages.h"
#include "support/standins.h"

namespace quillory::windows {
namespace {

QString Tr(const char* text) { return QCoreApplication::translate("TestSheet", text); }

// The words of `lines`, as the sheet's text holds them, one space between.
QString Words(const QStringList& lines) { return lines.join(QLatin1Char(' ')).simplified(); }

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
  qt::QtPrinter pdf_printer;
  const QString back_pdf = Path(QStringLiteral("sheet.pdf"));
  const QString front_pdf = Path(QStringLiteral("front.pdf"));
  pdf_printer.SetPdfOutput(back_pdf);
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
        Tr("Front came out printed side up: choose"), Tr("Print the Backs"),
        Tr("Front came out printed side down: choose"), Tr("Print the Backs Last to First")}},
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
  EXPECT_GT(back->first_page.back().box.height(), 1.2 * title_height);
}

INSTANTIATE_TEST_SUITE_P(Languages, TestSheetPdfTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace quillory::windows
