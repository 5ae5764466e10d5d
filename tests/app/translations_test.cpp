// SPDX-License-Identifier: GPL-3.0-or-later
// The program in the user's language: under a German locale the menus, the messages, the help
// text and Qt's own dialogs speak German; under any other the texts are the English ones, Qt's
// too. Registered twice, once for each environment (LANG and LANGUAGE below).
#include "app/translations.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenuBar>

#include "support/standins.h"
#include "windows/helpfile.h"
#include "windows/quillorysetup.h"

namespace quillory::app {
namespace {

const bool kGerman = qgetenv("LANG").startsWith("de");

class TranslationsTest : public ::testing::Test, protected support::StandInServices {
 protected:
  static void SetUpTestSuite() {
    language_ = InstallTranslations(QStringLiteral(QUILLORY_DATA_DIR "/translations"));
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
  const QStringList english = {"&Load Text File",
                               "&Printer Setup",
                               "Print &This Page",
                               "Print &Booklet",
                               "Print in &Sections",
                               "&Edit Pages",
                               "&Help"};
  const QStringList german = {"Textdatei &laden",
                              "&Druckereinrichtung",
                              "Diese &Seite drucken",
                              "&Heft drucken",
                              "In La&gen drucken",
                              "Seiten &bearbeiten",
                              "H&ilfe"};
  EXPECT_EQ(MenuCaptions(window), kGerman ? german : english);

  window.findChild<QAction*>(QStringLiteral("mnuPrintPages"))->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, kGerman ? QStringLiteral("Keine Textdatei ausgewählt")
                                            : QStringLiteral("No Text File Selected"));
  EXPECT_EQ(messages.shown[0].title, kGerman ? QStringLiteral("Fehler") : QStringLiteral("Error"));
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

}  // namespace
}  // namespace quillory::app
