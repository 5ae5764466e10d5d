// Qt's own print preview and print dialog, opened for real on the offscreen platform and answered
// by the test once they wait for the user.
#include "qt/qtprintdialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <cstdlib>
#include <functional>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "qt/qtprinter.h"
#include "support/books.h"
#include "support/qtpaths.h"

namespace quillory::platform {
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

TEST_F(QtPrintDialogsTest, PreviewShowsTheSheetSidesAndItsPrintButtonOnlyCloses) {
  int shown_pages = -1;
  QString title;
  WhenModal([&](QWidget* modal) {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
    ASSERT_NE(preview, nullptr);
    title = preview->windowTitle();
    shown_pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
    for (QAction* action : preview->findChildren<QAction*>()) {
      if (action->text() == QStringLiteral("Print")) return action->trigger();
    }
    ADD_FAILURE() << "no print button";
  });
  EXPECT_TRUE(
      dialogs.Preview(nullptr, QStringLiteral("Booklet"), [&](booklet::Printer& p) { Paint(p); }));
  EXPECT_EQ(title, QStringLiteral("Booklet"));
  EXPECT_EQ(shown_pages, 4);  // eight pages, four sheet sides
  // Printing is the caller's, after the preview: the button painted nothing more and wrote no file.
  EXPECT_EQ(paints, 1);
  EXPECT_FALSE(QFileInfo::exists(pdf_path));
}

TEST_F(QtPrintDialogsTest, ClosingThePreviewOrThePrintDialogIsNoPrint) {
  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_FALSE(dialogs.Preview(nullptr, QString(), [&](booklet::Printer& p) { Paint(p); }));

  bool range_offered = true;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    range_offered = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
    dialog->reject();
  });
  EXPECT_FALSE(dialogs.ChoosePrinter(nullptr, true));
  EXPECT_FALSE(range_offered);  // the whole booklet prints, whatever range were chosen
  dialogs.RestoreSides();

  WhenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->accept(); });
  EXPECT_TRUE(dialogs.ChoosePrinter(nullptr, false));
  dialogs.RestoreSides();
  EXPECT_TRUE(dialogs.PrintsToFile());
}

}  // namespace
}  // namespace quillory::platform
