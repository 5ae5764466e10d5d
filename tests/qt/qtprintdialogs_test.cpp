// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own print preview and print dialog, opened for real on the offscreen platform and answered
// by the test once they wait for the user.
#include "qt/qtprintdialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "qt/qtprinter.h"
#include "support/books.h"
#include "support/qtpaths.h"

namespace quillory::qt {
namespace {

const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

// Runs `answer` on the first modal dialog that waits for the user.
void WhenModal(std::function<void(QWidget*)> answer) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->deleteLater();
      timer->stop();
      answer(modal);
    }
  });
  timer->start(20);
}

class QtPrintDialogsTest : public ::testing::Test {
 protected:
  QtPrintDialogsTest() {
    EXPECT_TRUE(kSpoolerUnreachable);
    printer.SetPdfOutput(pdf_path);
    book = support::BookOf("first page\r\n#NP\r\nsecond\r\n#NP\r\nthird\r\n#NP\r\nfourth\r\n");
  }

  // Paints the booklet's sheet sides into whatever printer the preview hands over.
  void Paint(booklet::Printer& onto) {
    ++paints;
    booklet::PrintBooklet(onto, book, {}, settings, nullptr, nullptr);
  }

  support::TempFolder dir;
  QString pdf_path = support::QtPath(dir, "out.pdf");
  QtPrinter printer;
  QtPrintDialogs dialogs{printer};
  booklet::Book book;
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  int paints = 0;
};

TEST_F(QtPrintDialogsTest, PreviewShowsTheSheetSidesAndItsNoteAndItsPrintButtonOnlyCloses) {
  int shown_pages = -1;
  QString title, note;
  WhenModal([&](QWidget* modal) {
    title = modal->windowTitle();
    auto* pages = modal->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(pages, nullptr);
    shown_pages = pages->pageCount();
    if (auto* label = modal->findChild<QLabel*>(QStringLiteral("previewNote"))) {
      note = label->isVisibleTo(modal) ? label->text() : QString();
    }
    auto* print = modal->findChild<QPushButton*>(QStringLiteral("previewPrint"));
    ASSERT_NE(print, nullptr);
    print->click();
  });
  EXPECT_EQ(dialogs.Preview(
                nullptr, QStringLiteral("Booklet"), QStringLiteral("Only the first"),
                [&](booklet::Printer& p) { Paint(p); }, nullptr),
            true);
  EXPECT_EQ(title, QStringLiteral("Booklet"));
  EXPECT_EQ(note, QStringLiteral("Only the first"));  // inside the window, not in its title
  EXPECT_EQ(shown_pages, 4);                          // eight pages, four sheet sides
  // Printing is the caller's, after the preview: the button painted nothing more and wrote no file.
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(QFileInfo::exists(pdf_path));
}

// The preview's paper, upright, by its name when it has one; a printer not looked up yet is not
// asked for it.
TEST_F(QtPrintDialogsTest, PreviewPaperIsTheFilesPaperOrAPrinterLookedUp) {
  const struct {
    QPageSize size;
    const char* name;
    double width, height;
  } cases[] = {
      {QPageSize(QPageSize::A5), "A5", 148, 210},
      {QPageSize(QSizeF(150, 100), QPageSize::Millimeter), "", 100, 150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    printer.SetPdfOutput(pdf_path, c.size);
    const std::optional<booklet::PaperSize> paper = dialogs.PreviewPaper();
    ASSERT_TRUE(paper);
    EXPECT_EQ(paper->name, c.name);
    EXPECT_NEAR(paper->width_mm, c.width, 0.05);
    EXPECT_NEAR(paper->height_mm, c.height, 0.05);
  }
  QtPrinter not_looked_up;
  EXPECT_EQ(QtPrintDialogs(not_looked_up).PreviewPaper(), std::nullopt);
}

// The preview lays the sheet sides out on the layout's paper, as they will print.
TEST_F(QtPrintDialogsTest, PreviewIsOnTheLayoutsPaper) {
  printer.SetSheetPaper({"A5", 148, 210});
  booklet::PaperGeometry shown;
  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  dialogs.Preview(
      nullptr, QString(), QString(), [&](booklet::Printer& p) { shown = p.Paper(); }, nullptr);
  EXPECT_NEAR(shown.paper_width, 210 * 1440 / 25.4, 20);
  EXPECT_NEAR(shown.paper_height, 148 * 1440 / 25.4, 20);
}

TEST_F(QtPrintDialogsTest, ClosingThePreviewOrThePrintDialogIsNoPrint) {
  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs.Preview(
                nullptr, QString(), QString(), [&](booklet::Printer& p) { Paint(p); }, nullptr),
            false);

  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(dialogs.ChoosePrinter(nullptr, {true, 4, QString()}));
  dialogs.RestoreSides();

  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
  const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {false, 4, QString()});
  ASSERT_TRUE(choice);
  dialogs.RestoreSides();
  EXPECT_TRUE(choice->to_file);
  EXPECT_EQ(choice->file, pdf_path);
  EXPECT_FALSE(choice->range);
}

// A range of sheet sides, as the preview numbers them, comes back from the dialog; the printer is
// left printing every page it is handed, so that the range is not applied twice.
TEST_F(QtPrintDialogsTest, RangeOfSheetSidesComesBackAndIsNotLeftOnThePrinter) {
  bool offered = false;
  int highest = 0;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    offered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
    auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
    auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
    auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
    ASSERT_TRUE(range && from && to);
    highest = to->maximum();
    range->setChecked(true);
    from->setValue(2);
    to->setValue(3);
    dialog->accept();
  });
  const std::optional<PrintChoice> choice = dialogs.ChoosePrinter(nullptr, {true, 4, QString()});
  dialogs.RestoreSides();
  ASSERT_TRUE(choice);
  EXPECT_TRUE(offered);
  EXPECT_EQ(highest, 4);
  ASSERT_TRUE(choice->range);
  EXPECT_EQ(choice->range->first, 2);
  EXPECT_EQ(choice->range->second, 3);
  QPrinter* system = printer.SystemPrinter(nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->printRange(), QPrinter::AllPages);
  EXPECT_TRUE(system->pageRanges().isEmpty());
}

// The preset of two-sided printing and the paper kept follow Qt's dialog through controls of Qt's
// own form: a Qt that renames them fails here.
TEST_F(QtPrintDialogsTest, PresetOfBothSidesFindsTheDialogsControls) {
  QPrinter* system = printer.SystemPrinter(nullptr);
  ASSERT_NE(system, nullptr);
  QPrintDialog dialog(system);
  bool found = false;
  bool kept = false;
  WhenModal([&](QWidget* modal) {
    found = PresetBothSides(*qobject_cast<QPrintDialog*>(modal));
    kept = KeepPaperUnlessChosen(*qobject_cast<QPrintDialog*>(modal));
    qobject_cast<QDialog*>(modal)->reject();
  });
  dialog.exec();
  EXPECT_TRUE(found);
  EXPECT_TRUE(kept);
}

TEST(ProposedPdfFileTest, TheBooksNameUnlessOneWasChosenForTheBook) {
  const struct {
    const char* current;
    const char* book;
    const char* proposed;
  } cases[] = {
      {"", "/books/tale.txt", "/books/tale.pdf"},
      {"/root/print.pdf", "/books/tale.txt", "/books/tale.pdf"},      // Qt's own default
      {"/books/other.pdf", "/books/tale.txt", "/books/tale.pdf"},     // another book's
      {"/elsewhere/tale.pdf", "/books/tale.txt", "/books/tale.pdf"},  // another folder
      {"/books/tale-sheet-3.pdf", "/books/tale.txt", "/books/tale-sheet-3.pdf"},  // chosen
      {"/books/notes.pdf", "/books/notes", "/books/notes.pdf"},
      {"/tmp/x.pdf", "", "/tmp/x.pdf"},  // no book
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProposedPdfFile(QString::fromUtf8(c.current), QString::fromUtf8(c.book)),
              QString::fromUtf8(c.proposed))
        << c.current << " for " << c.book;
  }
}

// The print dialog shows the proposed name.
TEST_F(QtPrintDialogsTest, DialogProposesTheBooksPdfName) {
  const QString book = support::QtPath(dir, "tale.txt");
  QString shown;
  WhenModal([&](QWidget* modal) {
    if (auto* name = modal->findChild<QLineEdit*>(QStringLiteral("filename"))) shown = name->text();
    qobject_cast<QDialog*>(modal)->reject();
  });
  EXPECT_FALSE(dialogs.ChoosePrinter(nullptr, {true, 4, book}));
  dialogs.RestoreSides();
  EXPECT_EQ(shown, support::QtPath(dir, "tale.pdf"));
  EXPECT_EQ(printer.PdfPath(), pdf_path);  // the cancel kept the choice
}

}  // namespace
}  // namespace quillory::qt
