// SPDX-License-Identifier: GPL-3.0-or-later
// The main window follows the book file when an editor saves it.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/activewindow.h"
#include "support/standins.h"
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
  const QString help = HelpFilePath(Folder());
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

// A name that is not UTF-8 is kept as the system's bytes: the editor opens that very file, and a
// save that Qt's file names cannot carry is refused rather than written to another file.
TEST_F(SavedBookTest, ABookNamedInBytesThatAreNotUtf8IsEditedAndNeverSavedElsewhere) {
  const std::string folder = support::LocalPath(Folder());
  const std::string name = folder + "/caf\xE9.txt";
  {
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("Bonjour\r\n", file);
    std::fclose(file);
  }
  ASSERT_TRUE(window.LoadFile(name));
  window.PagesShow();
  EXPECT_EQ(Row("LstText", 2), "Bonjour");
  EXPECT_EQ(Text("txtBookTextFile"), QString::fromUtf8(folder + "/caf\uFFFD.txt"));

  Trigger("mnuEditPages");
  ASSERT_TRUE(support::BecomesActive(window.TextEdit()));
  auto* text = window.TextEdit()->findChild<QPlainTextEdit*>(QStringLiteral("TextDisplay"));
  EXPECT_EQ(text->toPlainText(), "Bonjour");

  text->insertPlainText(QStringLiteral("Salut "));
  EXPECT_FALSE(window.TextEdit()->Save());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("not valid UTF-8")));
  // Nothing new in the folder, and the book as it was.
  const auto entries = std::filesystem::directory_iterator(folder);
  EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
  EXPECT_EQ(Row("LstText", 2), "Bonjour");
}

}  // namespace
}  // namespace quillory::windows
