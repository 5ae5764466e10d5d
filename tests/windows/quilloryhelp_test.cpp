// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/quilloryhelp.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/activewindow.h"
#include "support/standins.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

using support::WriteBytes;

class HelpTest : public ::testing::Test {
 protected:
  QString HelpPath() const { return stubs_.Path("QuilloryHelp.txt"); }
  // Goes through the list's model rather than the widget, so rows scrolled out of sight are
  // counted too.
  QStringList Rows() {
    QStringList rows;
    const auto* model = help_.findChild<QListView*>("lstHelp")->model();
    for (int r = 0; r < model->rowCount(); ++r) rows << model->index(r, 0).data().toString();
    return rows;
  }

  // Must stay above help_: members are built in the order they are declared and destroyed in
  // reverse, so the services exist before the window takes them and outlive it.
  support::StandInServices stubs_;
  QuilloryHelp help_{stubs_.services};
};

// The blank middle line keeps its row and the last line needs no line end. The second activation
// must again give three rows, not six, so filling replaces what was there.
TEST_F(HelpTest, ShowsOneRowPerLineAtEveryActivation) {
  ASSERT_TRUE(WriteBytes(HelpPath(), "Load Text File\r\n\r\nlast"));
  const QStringList lines{"Load Text File", "", "last"};
  help_.Activate();
  EXPECT_EQ(Rows(), lines);
  help_.Activate();
  EXPECT_EQ(Rows(), lines);
  EXPECT_TRUE(stubs_.messages.shown.empty());
}

TEST_F(HelpTest, AnEmptyOrUnreadableHelpFileGivesAnEmptyList) {
  struct Case {
    // Brings the path into the state under test; nothing is there when it runs.
    const char* name;
    std::function<void(const QString&)> make;
    bool reported;
  };
  // An empty file is read without trouble and has no rows, so it is not reported; a missing file
  // and a folder cannot be read, so they are.
  const Case cases[] = {
      {"empty", [](const QString& path) { ASSERT_TRUE(WriteBytes(path, "")); }, false},
      {"missing", [](const QString& path) { QFile::remove(path); }, true},
      {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from one visible row, so an empty list afterwards proves that the old row was
    // cleared.
    ASSERT_TRUE(WriteBytes(HelpPath(), "old row\r\n"));
    help_.Activate();
    ASSERT_EQ(Rows().size(), 1);
    QFile::remove(HelpPath());
    c.make(HelpPath());
    stubs_.messages.shown.clear();
    help_.Activate();
    EXPECT_TRUE(Rows().isEmpty());
    ASSERT_EQ(stubs_.messages.shown.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_TRUE(stubs_.messages.shown[0].text.contains(HelpPath()));
      EXPECT_TRUE(stubs_.messages.shown[0].title.isEmpty());
    }
    // Takes away the folder of the last case; on a file or a missing path it fails and changes
    // nothing.
    QDir().rmdir(HelpPath());
  }
}

// The window opens at its size in twips with the list where it stood; the button there too, as
// wide as its caption needs. The list takes what the window grows by.
TEST_F(HelpTest, WindowOpensLaidOutInTwipsAndTheListGrowsWithIt) {
  EXPECT_EQ(help_.objectName(), "QuilloryHelp");
  EXPECT_EQ(help_.windowTitle(), "Quillory Help");
  help_.Open();
  EXPECT_EQ(help_.size(), QSize(658, 376));
  EXPECT_LT(help_.minimumSize().width(), help_.maximumSize().width());
  const auto* list = help_.findChild<QListView*>("lstHelp");
  EXPECT_EQ(list->geometry(), QRect(16, 32, 625, 303));
  EXPECT_EQ(list->font().family(), "Courier");
  EXPECT_EQ(list->font().pointSizeF(), 9.75);
  const auto* button = help_.findChild<QPushButton*>("cmdEditHelp");
  EXPECT_EQ(button->text(), "&Edit Help");
  EXPECT_EQ(button->pos(), QPoint(16, 344));
  EXPECT_EQ(button->height(), 25);
  EXPECT_GE(button->width(), 65);

  help_.resize(958, 576);
  ASSERT_TRUE(QTest::qWaitFor([&] { return list->width() == 925; }));
  EXPECT_EQ(list->geometry(), QRect(16, 32, 925, 503));
  EXPECT_EQ(button->pos(), QPoint(16, 544));
}

// About Quillory, from the help window's button, names the version, the licence and the home.
TEST_F(HelpTest, AboutTellsTheVersionTheLicenceAndWhereTheProgramComesFrom) {
  help_.Open();
  auto* button = help_.findChild<QPushButton*>("cmdAbout");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), "&About Quillory");
  button->click();
  auto* about = help_.findChild<QWidget*>("QuilloryAbout");
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(about->isVisible());
  EXPECT_EQ(about->windowTitle(), "About Quillory");
  QString text;
  for (const QLabel* label : about->findChildren<QLabel*>()) text += label->text() + "\n";
  EXPECT_TRUE(text.contains("Quillory " QUILLORY_VERSION)) << text.toStdString();
  EXPECT_TRUE(text.contains("GNU General Public License, version 3 or any later version"));
  EXPECT_TRUE(text.contains("(GPL-3.0-or-later)"));
  EXPECT_TRUE(text.contains("https://github.com/quillory/quillory")) << text.toStdString();
  // Escape closes it; a second click brings the same window back.
  QTest::keyClick(about, Qt::Key_Escape);
  EXPECT_FALSE(about->isVisible());
  button->click();
  EXPECT_EQ(help_.findChildren<QWidget*>("QuilloryAbout").size(), 1);
  EXPECT_TRUE(about->isVisible());
}

// The controls look like those of the window that owns them; the lists keep their own font.
TEST(HelpOwnerTest, TheWindowsTakeTheirOwnersFont) {
  QWidget owner;
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSizeF(8.25);
  owner.setFont(font);
  support::StandInServices stubs;
  auto* help = new QuilloryHelp(stubs.services, &owner);
  // Qt does not by itself pass a parent's font on to a child that is a window of its own, so the
  // equal fonts below depend on the windows taking it over.
  EXPECT_TRUE(help->isWindow());
  EXPECT_EQ(help->findChild<QPushButton*>("cmdEditHelp")->font(), font);
  EXPECT_EQ(help->HelpEdit()->findChild<QPushButton*>("cmdSave")->font(), font);
  EXPECT_EQ(help->findChild<QListView*>("lstHelp")->font().family(), "Courier");
  EXPECT_EQ(help->HelpEdit()->findChild<QPlainTextEdit*>("TextDisplay")->font().family(),
            "Courier");
}

// The help editor opens on the help file, and what is saved there is what the help window shows
// when the user comes back to it.
TEST_F(HelpTest, EditHelpOpensTheHelpEditorOnTheHelpFile) {
  ASSERT_TRUE(WriteBytes(HelpPath(), "old\r\n"));
  help_.Open();
  ASSERT_TRUE(support::BecomesActive(&help_));
  EXPECT_EQ(Rows(), QStringList{"old"});

  QuilloryTextEdit* editor = help_.HelpEdit();
  EXPECT_TRUE(editor->isWindow());
  EXPECT_EQ(editor->parent(), &help_);
  help_.findChild<QPushButton*>("cmdEditHelp")->click();
  ASSERT_TRUE(support::BecomesActive(editor));
  EXPECT_EQ(editor->findChild<QLabel*>("lblCurrentFile")->text(), HelpPath());
  EXPECT_EQ(support::ShownCaption(editor), "Help Edit  " + HelpPath());
  auto* text = editor->findChild<QPlainTextEdit*>("TextDisplay");
  EXPECT_EQ(text->toPlainText(), "old");

  text->setPlainText("new\nrows");
  editor->findChild<QPushButton*>("cmdSave")->click();
  help_.Open();
  ASSERT_TRUE(support::BecomesActive(&help_));
  EXPECT_EQ(Rows(), (QStringList{"new", "rows"}));

  // Opening the open editor again brings it back, and it reads the file anew.
  help_.findChild<QPushButton*>("cmdEditHelp")->click();
  ASSERT_TRUE(support::BecomesActive(editor));
  EXPECT_EQ(text->toPlainText(), "new\nrows");
  EXPECT_TRUE(stubs_.messages.shown.empty());
}

}  // namespace
}  // namespace quillory::windows
