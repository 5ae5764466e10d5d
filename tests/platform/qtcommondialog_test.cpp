/*
 * Checks how filter text becomes Qt name filters, and what the open dialog leaves in FileName
 * after a choice and after a cancel. ShowOpen blocks while its dialog is up, so each test step
 * first queues an answer with AnswerOpen, which then runs from the dialog's own event loop. The
 * fixture's temporary folder is both where the dialog starts and where the file to pick lies.
 */
#include "platform/qtcommondialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/messagebox.h"
#include "platform/qtprinter.h"

namespace quillory::platform {
namespace {

TEST(NameFiltersTest, EachPairOfDescriptionAndPatternIsOneFilter) {
  struct Case {
    const char* filter;
    QStringList expected;
  };
  // A description keeps its own trailing blank and another precedes the bracket, hence two blanks
  // in the first case. Semicolons between patterns turn into blanks, and text without a bar gives
  // no filter.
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
    dialog.InitDir = QFile::encodeName(dir.path()).toStdString();
    dialog.Filter = "*.txt |*.txt";
    QFile book(dir.filePath(QStringLiteral("book.txt")));
    // The file has to exist before the dialog opens, since the open test picks it by name.
    EXPECT_TRUE(book.open(QIODevice::WriteOnly));
  }

  // Answers the open dialog once it is up: picks `name` in it, or cancels for an empty name.
  void AnswerOpen(const QString& name) {
    QTimer::singleShot(0, [this, name] {
      auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(open, nullptr);
      // Canonical paths are compared because the temporary folder may be reached through a
      // symbolic link.
      EXPECT_EQ(QDir(open->directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
      // The dialog trims the blank that ends the description.
      EXPECT_EQ(open->nameFilters(), QStringList{"*.txt (*.txt)"});
      if (name.isEmpty()) {
        open->reject();
      } else {
        open->selectFile(dir.filePath(name));
        static_cast<QDialog*>(open)->accept();  // public there
      }
    });
  }

  QTemporaryDir dir;
  QtPrinter printer;
  RecordedMessages messages;
  // Members are built in order of declaration, so the printer and messages must stay above the
  // dialog that is built from them.
  QtCommonDialog dialog{printer, messages};
};

TEST_F(QtCommonDialogTest, OpenGivesTheChosenFileAndACancelKeepsTheLastOne) {
  AnswerOpen({});
  dialog.ShowOpen(nullptr);
  EXPECT_EQ(dialog.FileName, "");

  AnswerOpen(QStringLiteral("book.txt"));
  dialog.ShowOpen(nullptr);
  const std::string chosen =
      QFile::encodeName(dir.filePath(QStringLiteral("book.txt"))).toStdString();
  EXPECT_EQ(dialog.FileName, chosen);

  // FileName now holds a path, so this cancel shows that the earlier choice survives; the first
  // one could only show that an empty name stays empty.
  AnswerOpen({});
  dialog.ShowOpen(nullptr);
  EXPECT_EQ(dialog.FileName, chosen);
}

}  // namespace
}  // namespace quillory::platform
