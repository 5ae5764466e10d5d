// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/start.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <cstring>

#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/quillorysetup.h"

namespace quillory::app {
namespace {

using Action = CommandLine::Action;
using support::LocalPath;
using support::WriteBook;

TEST(CommandLineTest, ReadsOneBookAndTheTwoQuestionsAndLeavesQtItsOptions) {
  struct Case {
    std::vector<std::string> args;
    Action action;
    std::string book;
    // The number of leading arguments handed on to Qt. A book before "--" is counted with them,
    // while "--" and what follows are not: "-platform offscreen book.txt" gives 3, and "-reverse
    // -- -platform" gives 1.
    std::size_t qt_args;  // for kRun
  };
  // The wrong cases cover an option without its value, an unknown option, an empty name and two
  // books, also when "--" stands between them. A lone "-" is a book's name.
  const Case cases[] = {
      {{}, Action::kRun, "", 0},
      {{"book.txt"}, Action::kRun, "book.txt", 1},
      {{"--", "--help"}, Action::kRun, "--help", 0},
      {{"-"}, Action::kRun, "-", 1},
      {{"--help"}, Action::kHelp, "", 0},
      {{"book.txt", "--version"}, Action::kVersion, "", 0},
      // Qt's options, with their values, are Qt's to take.
      {{"-platform", "offscreen", "--help"}, Action::kHelp, "", 0},
      {{"-platform", "offscreen", "book.txt"}, Action::kRun, "book.txt", 3},
      {{"--style", "fusion", "-reverse", "-qwindowtitle", "--bogus"}, Action::kRun, "", 5},
      {{"-style=fusion", "--display", ":1", "b.txt"}, Action::kRun, "b.txt", 4},
      // After "--" nothing is an option, Qt's or the program's, and Qt is not shown it.
      {{"-reverse", "--", "-platform"}, Action::kRun, "-platform", 1},
      {{"--", "--"}, Action::kRun, "--", 0},
      {{"-platform"}, Action::kWrong, "", 0},
      {{"--bogus"}, Action::kWrong, "", 0},
      {{"-x", "book.txt"}, Action::kWrong, "", 0},
      {{"a.txt", "b.txt"}, Action::kWrong, "", 0},
      {{"a.txt", "--", "b.txt"}, Action::kWrong, "", 0},
      {{""}, Action::kWrong, "", 0},
  };
  for (const Case& c : cases) {
    // Names the arguments of the failing case, since all cases share the checks below.
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const CommandLine line = ParseCommandLine(c.args);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.book, c.book);
    // An error text must be there exactly when the arguments are wrong, so a case fails both when
    // the reason is missing and when a good command line carries one.
    EXPECT_EQ(line.error.empty(), c.action != Action::kWrong);
    // The zeros given for the other actions are placeholders and are not compared.
    if (c.action == Action::kRun) {
      EXPECT_EQ(line.qt_args, c.qt_args);
    }
  }
}

// Bases are built in the order listed, so StandInServices has to come before MainWindowDriver,
// whose constructor is handed the services.
class StartTest : public ::testing::Test,
                  protected support::StandInServices,
                  protected support::MainWindowDriver {
 protected:
  StartTest() : MainWindowDriver(services, dialog) { window.show(); }

  int RowCount(const char* list) { return static_cast<int>(Rows(list).size()); }
};

TEST_F(StartTest, ABookNamedAtTheStartIsLoadedAsLoadTextFileLoadsIt) {
  const QString path = Path(QStringLiteral("book.txt"));
  ASSERT_TRUE(WriteBook(path, {"Once upon a time"}));
  // A relative name, as a shell gives it, is shown and kept in full.
  const QString previous = QDir::currentPath();
  // The current folder belongs to the whole process. It is changed just for the load and put back
  // before the checks, so a failed check cannot leave later tests in the wrong folder.
  ASSERT_TRUE(QDir::setCurrent(Folder()));
  LoadBookAtStart(window, "book.txt");
  QDir::setCurrent(previous);

  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Text("txtBookTextFile"), path);
  // One line of text is padded to four pages of 36 rows, and the count is one less than their
  // product: 4 * 36 - 1 = 143.
  EXPECT_EQ(Text("txtLines"), QStringLiteral("143"));
  EXPECT_EQ(RowCount("lstPages(1)"), 36);
  // Rows 0 and 1 of a page are its header and a blank row, so the first text line is row 2.
  // value() gives an empty string for a list that is too short, which fails the check instead of
  // ending the test program.
  EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral("Once upon a time"));

  // The window holds the name in full, so a cancelled Load Text File loads this book again.
  EXPECT_EQ(window.state().path(), LocalPath(path));
  // New text in the same file tells a fresh read from rows still left from the first load.
  ASSERT_TRUE(WriteBook(path, {"Changed"}));
  // No file name stands for a cancelled dialog.
  Load(std::nullopt);
  EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral("Changed"));
}

TEST_F(StartTest, ABookThatCannotBeReadIsReportedOverTheEmptyWindow) {
  const QString missing = Path(QStringLiteral("missing.txt"));
  LoadBookAtStart(window, LocalPath(missing));

  // An assertion, because the checks after it index the first message.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.contains(missing));
  // The expected reason is taken from the C library rather than written out, so the check holds in
  // whatever language and encoding the library reports it.
  EXPECT_TRUE(messages.shown[0].text.contains(QString::fromLocal8Bit(std::strerror(ENOENT))));
  // After the failed load the window shows no name, no line count and no rows, as if no book had
  // been asked for.
  EXPECT_TRUE(Text("txtBookTextFile").isEmpty());
  EXPECT_TRUE(Text("txtLines").isEmpty());
  EXPECT_EQ(RowCount("LstText"), 0);
}

// The icon comes from the desktop's icon theme by the application id; a desktop without it in its
// theme gets the program's own, which still draws.
TEST(ProgramIconTest, ThemeIconByApplicationIdElseTheBundledOne) {
  // The theme name and search paths are global to the process, so both are kept here and restored
  // at the end for the tests that follow.
  const QString theme_before = QIcon::themeName();
  const QStringList paths_before = QIcon::themeSearchPaths();
  support::TempFolder themes;
  const QDir theme(support::QtPath(themes.path()) + QStringLiteral("/plain"));
  ASSERT_TRUE(theme.mkpath(QStringLiteral("48x48/apps")));
  // Qt takes a folder for an icon theme by its index.theme, and looks for icons in the directories
  // listed there.
  ASSERT_TRUE(support::WriteBytes(theme.filePath(QStringLiteral("index.theme")),
                                  "[Icon Theme]\nName=plain\nDirectories=48x48/apps\n\n"
                                  "[48x48/apps]\nSize=48\nType=Fixed\n"));
  // With the temporary folder as the sole search path, a theme installed on the machine cannot
  // supply the icon.
  QIcon::setThemeSearchPaths({support::QtPath(themes.path())});
  QIcon::setThemeName(QStringLiteral("plain"));

  // This has to be drawn before the red icon is written below, while the theme is still without
  // one and the bundled icon must answer.
  const QImage bundled = ProgramIcon().pixmap(48, 48).toImage();
  EXPECT_FALSE(bundled.isNull());
  EXPECT_GT(bundled.width(), 0);

  QImage red(48, 48, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(
      red.save(theme.filePath(QStringLiteral("48x48/apps/io.github.quillory.Quillory.png"))));
  // Picture, theme directory and request are all 48 pixels, so the icon needs no scaling and its
  // middle pixel keeps the plain red that tells it from the bundled one.
  const QImage themed = ProgramIcon().pixmap(48, 48).toImage();
  EXPECT_EQ(themed.pixelColor(24, 24), QColor(Qt::red));

  QIcon::setThemeName(theme_before);
  QIcon::setThemeSearchPaths(paths_before);
}

}  // namespace
}  // namespace quillory::app
