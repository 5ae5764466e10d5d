// SPDX-License-Identifier: GPL-3.0-or-later
// The keys of the commands, pressed on the real windows as a user presses them, and quitting:
// Ctrl+Q or closing the main window closes every window of the program and ends it, once the
// editors have settled their unsaved changes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "support/activewindow.h"
#include "support/englishlocale.h"
#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

using support::LocalPath;
using support::MakeActive;
using support::WriteBook;

class ShortcutsTest : public ::testing::Test,
                      protected support::EnglishLocale,
                      protected support::StandInServices,
                      protected support::MainWindowDriver {
 protected:
  ShortcutsTest() : MainWindowDriver(services, dialog) {
    window.show();
    EXPECT_TRUE(WriteBook(book_, {"Once upon a time"}));
  }

  // Presses `key` with `modifiers` in `target`, the active window, as the keyboard would.
  static void Press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    ASSERT_TRUE(MakeActive(target));
    QTest::keyClick(target, key, modifiers);
  }

  // Opens the book editor on the book, with `typed` typed into it.
  QuilloryTextEdit* EditWith(const QString& typed) {
    Load(LocalPath(book_));
    Trigger("mnuEditPages");
    QuilloryTextEdit* editor = window.TextEdit();
    EXPECT_TRUE(MakeActive(editor));
    if (!typed.isEmpty()) QTest::keyClicks(editor->findChild<QPlainTextEdit*>(), typed);
    return editor;
  }

  // Runs the program's event loop until it ends, with `act` done first; false when it did not end.
  static bool EndsAfter(const std::function<void()>& act) {
    QTimer::singleShot(0, act);
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    give_up.start(5000);
    return QApplication::exec() == 0;
  }

  const QString book_ = Path(QStringLiteral("book.txt"));
};

TEST_F(ShortcutsTest, EachMenuCommandAnswersItsKeys) {
  Load(LocalPath(book_));
  const int opens_before = dialog.opens;
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::function<bool()> done;
  };
  const Case cases[] = {
      {"Load Text File", Qt::Key_O, Qt::ControlModifier,
       [&] { return dialog.opens == opens_before + 1; }},
      {"Print This Page", Qt::Key_P, Qt::ControlModifier, [&] { return printer.documents == 1; }},
      // Print Booklet asks first how the paper goes through the printer.
      {"Print Booklet", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier,
       [&] { return messages.asked.size() == 1 && printer.documents == 1; }},
      {"Edit Pages", Qt::Key_E, Qt::ControlModifier,
       [&] { return window.TextEdit()->isVisible(); }},
      {"Help", Qt::Key_F1, Qt::NoModifier, [&] { return window.HelpWindow()->isVisible(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Press(&window, c.key, c.modifiers);
    EXPECT_TRUE(QTest::qWaitFor(c.done, 1000));
  }
  EXPECT_EQ(dialog.printer_setups, 0);
  EXPECT_TRUE(window.isVisible());
}

// The keys of the commands work whichever control has the focus: a text field takes none of them
// for its own (Ctrl+E is the end of the line to Qt's), and still takes what is typed into it.
TEST_F(ShortcutsTest, CommandKeysWorkWhateverHasTheFocus) {
  Load(LocalPath(book_));
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QWidget* (*opened)(QuillorySetup&);
  };
  const Key keys[] = {
      {"Edit Pages", Qt::Key_E, Qt::ControlModifier,
       [](QuillorySetup& w) -> QWidget* { return w.TextEdit(); }},
      {"Help", Qt::Key_F1, Qt::NoModifier,
       [](QuillorySetup& w) -> QWidget* { return w.HelpWindow(); }},
  };
  for (const char* name :
       {"txtBookTextFile", "txtThisPage", "LstText", "lstPages(0)", "lstPages(1)", "chkWrap"}) {
    for (const Key& k : keys) {
      SCOPED_TRACE(std::string(name) + ": " + k.name);
      ASSERT_TRUE(MakeActive(&window));
      QWidget* control = Child<QWidget>(name);
      control->setFocus(Qt::MouseFocusReason);
      ASSERT_TRUE(control->hasFocus());
      QTest::keyClick(control, k.key, k.modifiers);
      QWidget* opened = k.opened(window);
      EXPECT_TRUE(QTest::qWaitFor([&] { return opened->isVisible(); }, 1000));
      opened->close();
    }
  }
  const int opens_before = dialog.opens;
  ASSERT_TRUE(MakeActive(&window));
  Field("txtThisPage")->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(Field("txtThisPage"), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialog.opens, opens_before + 1);

  // Offscreen a field of Qt's takes Ctrl+E for nothing, as on Windows; the desktops' binding makes
  // it the end of the line. A command on Ctrl+A, which a field takes for Select All everywhere,
  // shows that the window's command wins all the same.
  QAction command;
  command.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  window.addAction(&command);
  int triggered = 0;
  QObject::connect(&command, &QAction::triggered, [&] { ++triggered; });
  for (const char* name : {"txtBookTextFile", "txtThisPage"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(MakeActive(&window));
    QLineEdit* field = Field(name);
    field->setFocus(Qt::MouseFocusReason);
    field->deselect();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(field->hasSelectedText());
  }
  EXPECT_EQ(triggered, 2);

  // The page field still takes its own keys.
  TypePage(QStringLiteral("3"));
  QTest::keyClick(Field("txtThisPage"), Qt::Key_Home);
  QTest::keyClicks(Field("txtThisPage"), QStringLiteral("1"));
  EXPECT_EQ(PageText(), QStringLiteral("13"));
}

// The read-only path field is no stop of Tab; a click still gives it the focus, to copy the path.
TEST_F(ShortcutsTest, ThePathFieldTakesTheFocusOnlyWhenClicked) {
  ASSERT_TRUE(MakeActive(&window));
  QLineEdit* path = Field("txtBookTextFile");
  Field("txtThisPage")->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 12; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), path) << "after " << i + 1 << " Tab";
  }
  QTest::mouseClick(path, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), path);
}

TEST_F(ShortcutsTest, EditorSavesWithCtrlSAndClosesWithCtrlW) {
  QuilloryTextEdit* editor = EditWith(QStringLiteral("New "));
  Press(editor, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(support::ReadBytes(book_), QByteArray("New Once upon a time\r\n"));
  EXPECT_TRUE(support::ShownCaption(editor).endsWith(QStringLiteral(" - Saved 02:05 PM")));

  Press(editor, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(messages.asked.empty());

  window.HelpWindow()->Open();
  Press(window.HelpWindow(), Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(window.HelpWindow()->isVisible());
  EXPECT_TRUE(window.isVisible());
}

// Ctrl+Q quits from any of the program's windows, here the help editor, and closes them all.
TEST_F(ShortcutsTest, CtrlQClosesEveryWindowAndEndsTheProgram) {
  Trigger("mnuHelp");
  QuilloryTextEdit* help_edit = window.HelpWindow()->HelpEdit();
  help_edit->Open();
  QuilloryTextEdit* editor = EditWith({});
  ASSERT_TRUE(EndsAfter([&] { Press(help_edit, Qt::Key_Q, Qt::ControlModifier); }));
  for (QWidget* shown :
       {static_cast<QWidget*>(&window), static_cast<QWidget*>(editor),
        static_cast<QWidget*>(help_edit), static_cast<QWidget*>(window.HelpWindow())}) {
    EXPECT_FALSE(shown->isVisible()) << shown->objectName().toStdString();
  }
  EXPECT_TRUE(messages.asked.empty());
}

// Unsaved changes are asked about before anything closes: Keep Editing keeps every window open
// and the program running; Save and Discard let it end, with the text saved or left.
TEST_F(ShortcutsTest, QuittingAsksAboutUnsavedChangesFirst) {
  enum Answer { kSave, kDiscard, kKeepEditing };
  struct Case {
    const char* name;
    Answer answer;
    bool ends;
    QByteArray file;
  };
  const Case cases[] = {
      {"keep editing", kKeepEditing, false, "Once upon a time\r\n"},
      {"discard", kDiscard, true, "Once upon a time\r\n"},
      {"save", kSave, true, "Changed Once upon a time\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(WriteBook(book_, {"Once upon a time"}));
    window.show();
    Trigger("mnuHelp");
    QuilloryTextEdit* editor = EditWith(QStringLiteral("Changed "));
    messages.asked.clear();
    messages.answers = {c.answer};
    window.close();
    ASSERT_EQ(messages.asked.size(), 1u);
    EXPECT_EQ(messages.asked[0], QStringList({"&Save", "&Discard", "&Keep Editing"}));
    EXPECT_EQ(window.isVisible(), !c.ends);
    EXPECT_EQ(editor->isVisible(), !c.ends);
    EXPECT_EQ(window.HelpWindow()->isVisible(), !c.ends);
    EXPECT_EQ(support::ReadBytes(book_), c.file);
    if (!c.ends) {
      EXPECT_TRUE(editor->HasUnsavedChanges());
      messages.answers = {kDiscard};
      window.close();
    }
  }
}

}  // namespace
}  // namespace quillory::windows
