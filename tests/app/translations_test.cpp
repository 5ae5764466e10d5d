// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language: under a German locale the menus, the messages, the help
// text and Qt's own dialogs speak German; under any other the texts are the English ones, Qt's
// too. Registered twice, once for each environment (LANG and LANGUAGE below).
#include "qt/translations.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include "support/standins.h"
#include "windows/helpfile.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

namespace quillory::app {
namespace {

const bool kGerman = qgetenv("LANG").startsWith("de");

class TranslationsTest : public ::testing::Test, protected support::StandInServices {
 protected:
  static void SetUpTestSuite() {
    language_ = qt::InstallTranslations(QStringLiteral(QUILLORY_DATA_DIR "/translations"));
  }

  QStringList MenuCaptions(const windows::QuillorySetup& window) const {
    QStringList captions;
    for (const QAction* action : window.menuBar()->actions()) captions << action->text();
    return captions;
  }

  static inline QString language_;
};

TEST_F(TranslationsTest, MenusAndMessagesSpeakTheUsersLanguage) {
  EXPECT_EQ(language_, kGerman ? QStringLiteral("de") : QString());
  windows::QuillorySetup window(services);
  const QStringList english = {"&Load Text File",  "&Printer Setup", "Booklet La&yout…",
                               "Print &This Page", "Print &Booklet", "Print in &Sections",
                               "&Edit Pages",      "&Help"};
  const QStringList german = {
      "Textdatei &laden", "&Druckereinrichtung", "Heftl&ayout …",      "Diese &Seite drucken",
      "&Heft drucken",    "In La&gen drucken",   "Seiten &bearbeiten", "H&ilfe"};
  EXPECT_EQ(MenuCaptions(window), kGerman ? german : english);

  window.findChild<QAction*>(QStringLiteral("mnuPrintPages"))->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kGerman ? QStringLiteral("Keine Textdatei ausgewählt")
                                            : QStringLiteral("No Text File Selected"));
  EXPECT_EQ(messages.shown[0].title, kGerman ? QStringLiteral("Fehler") : QStringLiteral("Error"));
}

// The header word, which the window and the tools take from one place.
TEST_F(TranslationsTest, HeaderWordSpeaksTheUsersLanguage) {
  EXPECT_EQ(qt::HeaderText(), kGerman ? "Seite " : "Page ");
}

// Qt's dialogs follow the program's language, and only that.
TEST_F(TranslationsTest, QtsOwnTextsFollowTheProgramsLanguage) {
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Close"),
            kGerman ? QStringLiteral("Schließen") : QStringLiteral("Close"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "All Files (*)"),
            kGerman ? QStringLiteral("Alle Dateien (*)") : QStringLiteral("All Files (*)"));
}

// The help text is the German file where the data folder holds one and the user reads German.
TEST_F(TranslationsTest, HelpTextIsChosenByLanguage) {
  EXPECT_EQ(windows::HelpFileName(QStringLiteral(QUILLORY_DATA_DIR)),
            kGerman ? QStringLiteral("QuilloryHelp_de.txt") : QStringLiteral("QuilloryHelp.txt"));
  // A folder without the German text gives the English one in any language.
  EXPECT_EQ(windows::HelpFileName(Folder()), QStringLiteral("QuilloryHelp.txt"));
}

// The key of a caption's mnemonic, the letter after its one "&"; nothing without one.
QChar Mnemonic(const QString& caption) {
  const qsizetype at = caption.indexOf(QLatin1Char('&'));
  if (at < 0 || at + 1 >= caption.size() || caption.indexOf(QLatin1Char('&'), at + 1) >= 0) {
    return {};
  }
  return caption[at + 1].toLower();
}

// Each button of a question or a window has a mnemonic of its own, in each language.
void ExpectMnemonicsOfTheirOwn(const QStringList& captions, const char* where) {
  SCOPED_TRACE(where);
  QSet<QChar> keys;
  for (const QString& caption : captions) {
    const QChar key = Mnemonic(caption);
    EXPECT_TRUE(key.isLetter()) << caption.toStdString();
    EXPECT_FALSE(keys.contains(key)) << caption.toStdString() << " repeats a mnemonic";
    keys.insert(key);
  }
}

TEST_F(TranslationsTest, DialogButtonsHaveMnemonicsThatDoNotClash) {
  const QString book = Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(support::WriteBook(book, {QStringLiteral("text")}));
  windows::QuillorySetup window(services);
  window.show();
  dialog.answers.push_back(support::LocalPath(book));
  window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();

  // Each page's header is worded in the user's language; English stays as it always was.
  EXPECT_EQ(window.book().rows.Row(0), kGerman ? "Seite  1" : "Page  1");

  // How the paper goes through the printer: cancelled.
  messages.answers = {2};
  window.findChild<QAction*>(QStringLiteral("mnuPrintBooklet"))->trigger();
  ASSERT_EQ(messages.asked.size(), 1u);
  ExpectMnemonicsOfTheirOwn(messages.asked[0], "the paper question");
  EXPECT_EQ(messages.asked[0].value(2), kGerman ? QStringLiteral("&Abbrechen") : "&Cancel");

  // The unsaved edits, when the editor closes: kept editing.
  windows::QuilloryTextEdit* editor = window.TextEdit();
  window.findChild<QAction*>(QStringLiteral("mnuEditPages"))->trigger();
  QTest::keyClicks(editor->findChild<QWidget*>(QStringLiteral("TextDisplay")), "typed");
  messages.answers = {2};
  editor->close();
  ASSERT_EQ(messages.asked.size(), 2u);
  ExpectMnemonicsOfTheirOwn(messages.asked[1], "the unsaved edits");
  EXPECT_EQ(messages.asked[1], kGerman
                                   ? QStringList({"&Speichern", "&Verwerfen", "&Weiter bearbeiten"})
                                   : QStringList({"&Save", "&Discard", "&Keep Editing"}));

  // The help window's buttons.
  QStringList buttons;
  for (const QPushButton* button :
       window.HelpWindow()->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    buttons << button->text();
  }
  EXPECT_EQ(buttons.size(), 2);
  ExpectMnemonicsOfTheirOwn(buttons, "the help window");
}

}  // namespace
}  // namespace quillory::app
