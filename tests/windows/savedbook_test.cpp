// SPDX-License-Identifier: GPL-3.0-or-later
// The main window follows the book file when an editor saves it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <string>
#include <vector>

#include "support/activewindow.h"
#include "support/standins.h"
#include "support/tempfolder.h"
#include "support/windowdriver.h"
#include "windows/helpfile.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

using support::WriteBook;

class SavedBookTest : public ::testing::Test,
                      protected support::StandInServices,
                      protected support::MainWindowDriver {
 protected:
  SavedBookTest() : MainWindowDriver(services, dialog) { window.show(); }

  QString Row(const char* list, int row) { return Rows(list).value(row); }
  static QStringList Lines(const QString& word, int count) {
    QStringList lines;
    for (int n = 1; n <= count; ++n) lines << QStringLiteral("%1 %2").arg(word).arg(n);
    return lines;
  }
  // Types `lines` over the whole text of `editor` and saves it.
  static void SaveAs(QuilloryTextEdit* editor, const QStringList& lines) {
    auto* text = editor->findChild<QPlainTextEdit*>(QStringLiteral("TextDisplay"));
    text->selectAll();
    text->insertPlainText(lines.join(u'\n'));
    ASSERT_TRUE(editor->Save());
  }
};

TEST_F(SavedBookTest, TheSavedBookIsLoadedAgainKeepingThePageWhileItIsInTheBooklet) {
  const QString book = Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(WriteBook(book, Lines("old", 150)));  // 5 pages of text, 8 in all
  Load(book);
  ShowPage(QStringLiteral("5"));
  Trigger("mnuEditPages");
  ASSERT_TRUE(support::BecomesActive(window.TextEdit()));

  SaveAs(window.TextEdit(), Lines("new", 200));  // 6 pages of text, still 8 in all
  EXPECT_EQ(Text("txtLines"), "287");
  EXPECT_EQ(Text("txtThisPage"), "5");
  EXPECT_EQ(Row("lstPages(1)", 0), "Page  5");
  EXPECT_EQ(Row("lstPages(1)", 2), "new 137");
  EXPECT_EQ(Row("LstText", 2), "new 1");

  SaveAs(window.TextEdit(), Lines("short", 3));  // page 5 is gone
  EXPECT_EQ(Text("txtLines"), "143");
  EXPECT_EQ(Text("txtThisPage"), "1");
  EXPECT_EQ(Row("lstPages(1)", 0), "Page  1");
  EXPECT_EQ(Row("lstPages(1)", 2), "short 1");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SavedBookTest, TheHelpEditorSavingTheLoadedBookIsFollowedAndOtherFilesAreNot) {
  QuilloryTextEdit* help_edit = window.HelpWindow()->HelpEdit();
  const QString help = support::QtPath(HelpFilePath(Folder()));
  ASSERT_TRUE(WriteBook(help, Lines("help", 2)));
  const QString book = Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(WriteBook(book, Lines("book", 2)));

  Load(book);
  ASSERT_TRUE(WriteBook(book, Lines("book changed", 2)));  // a load would show it
  help_edit->Activate();
  SaveAs(help_edit, Lines("help again", 2));
  EXPECT_EQ(Row("LstText", 2), "book 1");

  Load(help);
  SaveAs(help_edit, Lines("help once more", 2));
  EXPECT_EQ(Row("LstText", 2), "help once more 1");
  EXPECT_EQ(Row("lstPages(1)", 2), "help once more 1");
}

// A name that is not UTF-8 is kept as the system's bytes: the editor opens that very file, saves
// into it and into no other, and the main window shows it again from there.
TEST_F(SavedBookTest, ABookNamedInBytesThatAreNotUtf8IsEditedAndSavedUnderThatName) {
  const std::string folder = support::LocalPath(Folder());
  const std::string name = folder + "/caf\xE9.txt";
  const QString shown = QString::fromUtf8(folder + "/caf\uFFFD.txt");
  support::WriteFile(name, "Bonjour\r\n");
  ASSERT_TRUE(window.LoadFile(name));
  window.PagesShow();
  EXPECT_EQ(Row("LstText", 2), "Bonjour");
  EXPECT_EQ(Text("txtBookTextFile"), shown);

  Trigger("mnuEditPages");
  ASSERT_TRUE(support::BecomesActive(window.TextEdit()));
  auto* text = window.TextEdit()->findChild<QPlainTextEdit*>(QStringLiteral("TextDisplay"));
  EXPECT_EQ(text->toPlainText(), "Bonjour");

  text->insertPlainText(QStringLiteral("Salut "));
  ASSERT_TRUE(window.TextEdit()->Save());
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  EXPECT_TRUE(window.TextEdit()->windowTitle().contains(shown + " - Saved"))
      << window.TextEdit()->windowTitle().toStdString();
  // The one file in the folder is the book, under its own name, with the new text.
  EXPECT_EQ(support::FileNames(folder), std::vector<std::string>{"caf\xE9.txt"});
  EXPECT_EQ(support::ReadFile(name), "Salut Bonjour\r\n");
  EXPECT_EQ(Row("LstText", 2), "Salut Bonjour");
  EXPECT_EQ(Text("txtBookTextFile"), shown);
}

}  // namespace
}  // namespace quillory::windows
