// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/helpfile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListView>
#include <QPlainTextEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "support/activewindow.h"
#include "support/standins.h"
#include "support/systemreason.h"
#include "support/tempfolder.h"
#include "windows/quilloryhelp.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

using support::ReadBytes;
using support::WriteBytes;

// The data folder of an installation: marked as one, and read-only like files under /usr/share.
// The user's data folder is a temporary one, through $XDG_DATA_HOME.
class InstalledHelpTest : public ::testing::Test {
 protected:
  // The members are already built when this body runs, so the help window exists before the
  // variable is set and the files are written. The tests therefore call Activate before they look
  // at any text.
  InstalledHelpTest() {
    qputenv("XDG_DATA_HOME", user_.path().c_str());
    EXPECT_TRUE(WriteBytes(InstalledHelp(), "Installed help\r\n"));
    EXPECT_TRUE(WriteBytes(stubs_.Path(QString::fromLatin1(kInstalledMarker)), ""));
    // Permissions go last, since neither file could be created in a folder without write
    // permission. The folder is locked as well as the file: a read-only file alone could still be
    // replaced by renaming another over it.
    QFile::setPermissions(InstalledHelp(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(stubs_.Folder(), QFile::ReadOwner | QFile::ExeOwner);
  }
  ~InstalledHelpTest() override {
    // Runs before the members are destroyed, so the folder is writable again when its files have
    // to be deleted.
    QFile::setPermissions(stubs_.Folder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qunsetenv("XDG_DATA_HOME");
  }

  QString InstalledHelp() const { return stubs_.Path(QString::fromLatin1(kHelpFileName)); }
  QString UserCopy() const {
    return support::QtPath(user_.path() / "quillory" / "QuilloryHelp.txt");
  }
  // Reads the list's model, so rows count whether or not they are scrolled into view.
  QStringList Rows() {
    QStringList rows;
    const auto* model = help_.findChild<QListView*>("lstHelp")->model();
    for (int r = 0; r < model->rowCount(); ++r) rows << model->index(r, 0).data().toString();
    return rows;
  }

  support::TempFolder user_;
  support::StandInServices stubs_;
  // Declared after stubs_, whose services it is given, and before editor_, which refers to a child
  // of this window.
  QuilloryHelp help_{stubs_.services};
  QuilloryTextEdit& editor_ = *help_.findChild<QuilloryTextEdit*>("QuilloryHelpEdit");
};

// Activates both windows twice around one save: the first round must read the installed text, the
// second the user's copy.
TEST_F(InstalledHelpTest, EditHelpSavesTheUsersCopyWhichIsReadFromThenOn) {
  help_.Activate();
  EXPECT_EQ(Rows(), QStringList{"Installed help"});
  editor_.Activate();
  EXPECT_EQ(editor_.CurrentFile(), InstalledHelp());
  editor_.findChild<QPlainTextEdit*>("TextDisplay")->setPlainText(QStringLiteral("My own help"));

  editor_.Save();

  EXPECT_TRUE(stubs_.messages.shown.empty());
  // The text typed has no line end. The save adds CR LF, and reading the file back into the editor
  // drops it again.
  EXPECT_EQ(ReadBytes(UserCopy()), "My own help\r\n");
  EXPECT_EQ(ReadBytes(InstalledHelp()), "Installed help\r\n");
  EXPECT_TRUE(editor_.windowTitle().startsWith(QStringLiteral("Help Edit ") + UserCopy()));
  help_.Activate();
  EXPECT_EQ(Rows(), QStringList{"My own help"});
  editor_.Activate();
  EXPECT_EQ(editor_.CurrentFile(), UserCopy());
  EXPECT_EQ(editor_.findChild<QPlainTextEdit*>("TextDisplay")->toPlainText(), "My own help");
}

// A user's data folder whose name is not UTF-8 takes the user's copy itself, not a folder named
// with replacement characters beside it, and Help reads it from there.
TEST_F(InstalledHelpTest, AUserDataFolderNotNamedInUtf8TakesTheUsersCopy) {
  const std::filesystem::path data_home = user_.path() /
                                          "donn\xE9"
                                          "es";
  qputenv("XDG_DATA_HOME", data_home.c_str());
  editor_.Activate();
  editor_.findChild<QPlainTextEdit*>("TextDisplay")->setPlainText(QStringLiteral("My own help"));
  ASSERT_TRUE(editor_.Save());
  EXPECT_TRUE(stubs_.messages.shown.empty());
  EXPECT_EQ(support::ReadFile(data_home / "quillory" / "QuilloryHelp.txt"), "My own help\r\n");
  EXPECT_EQ(support::FileNames(user_.path()), std::vector<std::string>{"donn\xE9"
                                                                       "es"});
  help_.Activate();
  EXPECT_EQ(Rows(), QStringList{"My own help"});
}

// Where the user's copy has no folder, Edit Help says why and saves nothing anywhere else: no
// home folder at all (HOME unset, and Qt would make one up under the root), or a user's data
// folder that cannot be made.
TEST_F(InstalledHelpTest, WithoutAFolderForTheUsersCopyNothingIsSaved) {
  const QByteArray home = qgetenv("HOME");
  const std::filesystem::path made_up = "/.local/share/quillory/QuilloryHelp.txt";
  const bool made_up_before = std::filesystem::exists(made_up);
  ASSERT_TRUE(WriteBytes(support::QtPath(user_.path() / "blocker"), "a file, not a folder"));
  struct Case {
    const char* name;
    const char* data_home;  // nullptr: unset, and HOME too
    std::string says;
  };
  const Case cases[] = {
      {"NoHome", nullptr, "there is no usable home folder"},
      {"FolderCannotBeMade", "blocker/share", "cannot be made:\n" + support::SystemReason(ENOTDIR)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.data_home) {
      qputenv("XDG_DATA_HOME", (user_.path() / c.data_home).c_str());
    } else {
      qunsetenv("XDG_DATA_HOME");
      qunsetenv("HOME");
    }
    stubs_.messages.shown.clear();
    editor_.Activate();
    editor_.findChild<QPlainTextEdit*>("TextDisplay")->insertPlainText(QStringLiteral("My help"));
    EXPECT_FALSE(editor_.Save());
    qputenv("HOME", home);
    ASSERT_EQ(stubs_.messages.shown.size(), 1u);
    const QString& message = stubs_.messages.shown.front().text;
    EXPECT_TRUE(message.contains(QString::fromStdString(c.says))) << message.toStdString();
    if (c.data_home) {
      EXPECT_TRUE(message.contains(support::QtPath(user_.path() / c.data_home / "quillory")))
          << message.toStdString();
    }
    EXPECT_TRUE(message.contains("Nothing was saved.")) << message.toStdString();
    EXPECT_EQ(ReadBytes(InstalledHelp()), "Installed help\r\n");
    EXPECT_EQ(std::filesystem::exists(made_up), made_up_before);
    EXPECT_TRUE(editor_.HasUnsavedChanges());
    editor_.findChild<QPlainTextEdit*>("TextDisplay")->document()->setModified(false);
  }
}

TEST(HelpFileTest, AFolderThatIsNoInstallationHoldsTheOneHelpText) {
  const support::TempFolder data, user;
  qputenv("XDG_DATA_HOME", user.path().c_str());
  // A user's copy is there, but the build tree's help text is the one read and saved.
  std::filesystem::create_directory(user.path() / "quillory");
  ASSERT_TRUE(
      WriteBytes(support::QtPath(user.path() / "quillory" / "QuilloryHelp.txt"), "user\r\n"));
  const std::string in_place = (data.path() / "QuilloryHelp.txt").string();
  EXPECT_EQ(HelpFilePath(support::QtPath(data.path())), in_place);
  EXPECT_EQ(PrepareHelpSave(support::QtPath(data.path()), nullptr), in_place);
  qunsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace quillory::windows
