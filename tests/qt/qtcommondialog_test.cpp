// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/qtcommondialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "qt/messagebox.h"
#include "qt/qtprinter.h"
#include "qt/recentbooks.h"
#include "qt/settings.h"
#include "qt/shownname.h"
#include "support/qtpaths.h"

namespace quillory::qt {
namespace {

// The machine's own printers are none of these tests' business.
const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

TEST(NameFiltersTest, EachPairOfDescriptionAndPatternIsOneFilter) {
  struct Case {
    const char* filter;
    QStringList expected;
  };
  const Case cases[] = {
      {"*.txt |*.txt", {"*.txt  (*.txt)"}},
      {"Text (*.txt)|*.txt|All files|*.*", {"Text (*.txt) (*.txt)", "All files (*.*)"}},
      {"Books|*.txt;*.text", {"Books (*.txt *.text)"}},
      {"", {}},
      {"No pattern", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(NameFilters(c.filter), c.expected);
  }
}

// Writes down each message instead of showing it.
class RecordedMessages final : public MessageBoxes {
 public:
  void Show(QWidget*, const QString& text, MessageStyle, const QString&) override { shown << text; }
  int Ask(QWidget*, const QString& text, const QStringList&, int cancel, const QString&) override {
    shown << text;
    return cancel;
  }
  QStringList shown;
};

class QtCommonDialogTest : public ::testing::Test {
 protected:
  QtCommonDialogTest() {
    QFile book(support::QtPath(dir, QStringLiteral("book.txt")));
    EXPECT_TRUE(book.open(QIODevice::WriteOnly));
  }

  // Answers the open dialog once it is up: picks `name` in it, or cancels for an empty name.
  void AnswerOpen(const QString& name) {
    QTimer::singleShot(0, [this, name] {
      auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(open, nullptr);
      EXPECT_EQ(QDir(open->directory()).canonicalPath(),
                QDir(support::QtPath(dir.path())).canonicalPath());
      // The dialog trims the blank that ends the description.
      EXPECT_EQ(open->nameFilters(), QStringList{"*.txt (*.txt)"});
      if (name.isEmpty()) {
        open->reject();
      } else {
        open->selectFile(support::QtPath(dir, name));
        static_cast<QDialog*>(open)->accept();  // public there
      }
    });
  }

  // Answers the printer dialog once it is up: `answer` looks at it and accepts or rejects it.
  // The printer is looked up first, while events run, so the answer waits for the dialog (but no
  // longer than the fixture lives).
  void AnswerPrinter(const std::function<void(QPrintDialog&)>& answer) {
    auto* poll = new QTimer(&answers_);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
      auto* shown = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!shown) return;
      poll->deleteLater();
      poll->stop();
      answer(*shown);
      if (shown->isVisible()) shown->reject();  // an answer that failed part way
    });
    poll->start(10);
  }

  // Chooses Print to File in the printer dialog, into `path`.
  static void ChoosePdf(QPrintDialog& shown, const QString& path) {
    auto* printers = shown.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    printers->setCurrentIndex(printers->count() - 1);  // Print to File comes last
    auto* file = shown.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    file->setText(path);
  }

  QObject answers_;
  support::TempFolder dir;
  QtPrinter printer;
  RecordedMessages messages;
  QtCommonDialog dialog{printer, messages};
};

TEST_F(QtCommonDialogTest, OpenGivesTheChosenFileOrNothingForACancel) {
  const std::string start = QFile::encodeName(support::QtPath(dir.path())).toStdString();
  AnswerOpen({});
  EXPECT_EQ(dialog.ShowOpen(nullptr, start, "*.txt |*.txt"), std::nullopt);

  AnswerOpen(QStringLiteral("book.txt"));
  EXPECT_EQ(dialog.ShowOpen(nullptr, start, "*.txt |*.txt"),
            QFile::encodeName(support::QtPath(dir, QStringLiteral("book.txt"))).toStdString());
  EXPECT_TRUE(messages.shown.isEmpty());
}

// The folders of the books loaded last are offered in the open dialog's history and side bar.
TEST_F(QtCommonDialogTest, OpenOffersTheFoldersOfTheRecentBooks) {
  support::TempFolder other;
  Settings settings(support::QtPath(dir, QStringLiteral("quillory.conf")));
  RecentBooks recent(&settings, QString());
  recent.Add(support::QtPath(other, QStringLiteral("older.txt")));
  recent.Add(support::QtPath(dir, QStringLiteral("book.txt")));
  dialog.OfferRecentBooks(&recent);
  const QString newest = QDir(support::QtPath(dir.path())).absolutePath();
  const QString older = QDir(support::QtPath(other.path())).absolutePath();
  QTimer::singleShot(0, [&] {
    auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->history(), QStringList({newest, older}));
    const QList<QUrl> places = open->sidebarUrls();
    EXPECT_TRUE(places.contains(QUrl::fromLocalFile(newest)));
    EXPECT_TRUE(places.contains(QUrl::fromLocalFile(older)));
    open->reject();
  });
  EXPECT_EQ(dialog.ShowOpen(nullptr, QFile::encodeName(newest).toStdString(), "*.txt |*.txt"),
            std::nullopt);
}

// "caf\xE9.txt" shows as "caf\uFFFD.txt", as does a file named in those very characters: which
// of the two was chosen cannot be told, so neither is opened, and the message says why.
TEST_F(QtCommonDialogTest, OpenOfANameShownLikeAnotherOpensNeither) {
  const std::string start = QFile::encodeName(support::QtPath(dir.path())).toStdString();
  std::ofstream(start + "/caf\xE9.txt") << "one";
  std::ofstream(start + "/caf\xEF\xBF\xBD.txt") << "other";
  AnswerOpen(QString::fromUtf8("caf\uFFFD.txt"));
  EXPECT_EQ(dialog.ShowOpen(nullptr, start, "*.txt |*.txt"), std::nullopt);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].contains(QString::fromUtf8("caf\uFFFD.txt")));
}

// A file whose name is not UTF-8 is shown with a replacement character; the name shown leads back
// to that file, part by part, never to the file the shown name's own bytes would name.
TEST(FileShownAsTest, LeadsBackToTheBytesOfTheEntryShown) {
  const support::TempFolder dir;
  const std::string base = dir.path().string();
  std::filesystem::create_directory(base + "/d\xFF");
  for (const char* file : {"/caf\xE9.txt", "/plain.txt", "/d\xFF/x.txt", "/two\xE9", "/two\xE8"}) {
    std::ofstream(base + file) << "text";
  }
  const QString shown = QFile::decodeName(QByteArray::fromStdString(base));
  struct Case {
    const char* shown;  // after the folder, in UTF-8
    std::string path;   // after the folder, in bytes
    bool several;
  };
  const Case cases[] = {
      {"/caf\uFFFD.txt", "/caf\xE9.txt", false},
      {"/plain.txt", "/plain.txt", false},
      {"/d\uFFFD/x.txt", "/d\xFF/x.txt", false},
      // Two names that show alike: which was chosen cannot be told.
      {"/two\uFFFD", "", true},
      // Nothing shows so: the name as shown, which the load reports missing.
      {"/gone\uFFFD.txt", "/gone\xEF\xBF\xBD.txt", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const ShownName name = FileShownAs(shown + QString::fromUtf8(c.shown));
    EXPECT_EQ(name.path, base + c.path);
    EXPECT_EQ(name.several, c.several);
  }
}

// Printer Setup sets up and prints nothing: its button reads "OK", the page ranges that mean
// nothing for one sheet side are hidden, copies stay. Reopened, it shows the current choice, and
// a cancel leaves that choice as it was for the next print.
TEST_F(QtCommonDialogTest, PrinterSetupShowsTheCurrentChoiceAndACancelKeepsIt) {
  ASSERT_TRUE(kSpoolerUnreachable);
  const QString chosen = support::QtPath(dir, QStringLiteral("chosen.pdf"));
  const QString cancelled = support::QtPath(dir, QStringLiteral("cancelled.pdf"));
  AnswerPrinter([&](QPrintDialog& shown) {
    const auto* buttons = shown.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    const auto* ranges = shown.findChild<QGroupBox*>(QStringLiteral("gbPrintRange"));
    ASSERT_NE(ranges, nullptr);
    EXPECT_TRUE(ranges->isHidden());
    const auto* copies = shown.findChild<QSpinBox*>(QStringLiteral("copies"));
    ASSERT_NE(copies, nullptr);
    EXPECT_FALSE(copies->isHidden());
    ChoosePdf(shown, chosen);
    shown.accept();
  });
  dialog.ShowPrinter(nullptr, {});
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
  EXPECT_EQ(printer.PdfPath(), chosen);

  AnswerPrinter([&](QPrintDialog& shown) {
    const auto* printers = shown.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    EXPECT_EQ(printers->currentIndex(), printers->count() - 1);
    const auto* file = shown.findChild<QLineEdit*>(QStringLiteral("filename"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text(), chosen);
    ChoosePdf(shown, cancelled);
    shown.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(3);
    shown.reject();
  });
  dialog.ShowPrinter(nullptr, {});
  EXPECT_EQ(printer.PdfPath(), chosen);
  ASSERT_NE(printer.SystemPrinter(nullptr), nullptr);
  EXPECT_EQ(printer.SystemPrinter(nullptr)->copyCount(), 1);

  printer.SetFontName("Courier New");
  printer.Print("printed");
  EXPECT_TRUE(printer.EndDoc(nullptr));
  EXPECT_TRUE(QFile::exists(chosen));
  EXPECT_FALSE(QFile::exists(cancelled));
}

// Printer Setup proposes the book's name with ".pdf" in the book's folder, not a name left from
// another book, and keeps one the user chose for this book.
TEST_F(QtCommonDialogTest, PrinterSetupProposesThePdfFileUnderTheBooksName) {
  ASSERT_TRUE(kSpoolerUnreachable);
  const std::string tale =
      QFile::encodeName(support::QtPath(dir, QStringLiteral("tale.txt"))).toStdString();
  const std::string other =
      QFile::encodeName(support::QtPath(dir, QStringLiteral("other.txt"))).toStdString();
  const QString chosen = support::QtPath(dir, QStringLiteral("tale-sheet-2.pdf"));
  const struct {
    const std::string& book;
    QString shown;
    QString choose;  // empty: cancel
  } steps[] = {
      {tale, support::QtPath(dir, QStringLiteral("tale.pdf")), chosen},
      {tale, chosen, QString()},
      {other, support::QtPath(dir, QStringLiteral("other.pdf")), QString()},
  };
  for (const auto& step : steps) {
    QString shown;
    AnswerPrinter([&](QPrintDialog& dialog) {
      if (const auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
        shown = file->text();
      }
      if (step.choose.isEmpty()) return dialog.reject();
      ChoosePdf(dialog, step.choose);
      dialog.accept();
    });
    dialog.ShowPrinter(nullptr, step.book);
    EXPECT_EQ(shown, step.shown) << step.book;
  }
  EXPECT_EQ(printer.PdfPath(), chosen);
}

// What Printer Setup chose is where the next run prints: Print to File with its file, taken at
// once, without a print server. A cancelled setup changes nothing remembered. The copy count is
// this run's alone: the next run makes one copy, and drops a count an earlier version kept.
TEST_F(QtCommonDialogTest, PrinterSetupIsRememberedForTheNextRun) {
  ASSERT_TRUE(kSpoolerUnreachable);
  Settings settings(support::QtPath(dir, QStringLiteral("quillory.conf")));
  const QString chosen = support::QtPath(dir, QStringLiteral("chosen.pdf"));
  {
    QtPrinter remembering(&settings);
    QtCommonDialog setup(remembering, messages);
    AnswerPrinter([&](QPrintDialog& shown) {
      ChoosePdf(shown, chosen);
      shown.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
      shown.accept();
    });
    setup.ShowPrinter(nullptr, {});
    AnswerPrinter([&](QPrintDialog& shown) {
      ChoosePdf(shown, support::QtPath(dir, QStringLiteral("cancelled.pdf")));
      shown.findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(5);
      shown.reject();
    });
    setup.ShowPrinter(nullptr, {});
  }
  EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();

  EXPECT_EQ(settings.Recall(choices::kCopies), std::nullopt);

  settings.Remember(choices::kCopies, 500);
  QtPrinter next_run(&settings);
  EXPECT_EQ(next_run.PdfPath(), chosen);
  EXPECT_EQ(settings.Recall(choices::kCopies), std::nullopt);
  QPrinter* system = next_run.SystemPrinter(nullptr);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->copyCount(), 1);
  EXPECT_EQ(next_run.Copies(), 1);
}

// With a print server that takes connections and never answers, Printer Setup says so after a
// few seconds instead of freezing for minutes while Qt looks for printers.
TEST_F(QtCommonDialogTest, PrinterSetupOnASilentServerSaysItCannotBeReached) {
  QTcpServer silent;
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
  const QByteArray before = qgetenv("CUPS_SERVER");
  const QString address = QString("127.0.0.1:%1").arg(silent.serverPort());
  qputenv("CUPS_SERVER", address.toUtf8());
  AnswerPrinter([](QPrintDialog& shown) {
    ADD_FAILURE() << "the dialog came up";
    shown.reject();
  });
  dialog.ShowPrinter(nullptr, {});
  qputenv("CUPS_SERVER", before);
  ASSERT_EQ(messages.shown.size(), 1);
  EXPECT_TRUE(messages.shown[0].startsWith(
      QString("The printer cannot be set up: the print server %1 did not answer within 5 seconds.")
          .arg(address)))
      << messages.shown[0].toStdString();
}

}  // namespace
}  // namespace quillory::qt
