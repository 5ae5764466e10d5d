// SPDX-License-Identifier: GPL-3.0-or-later
// Where Load Text File's dialog starts: the data folder the first time, then the folder of the book
// loaded last, in this run and the next; never the installed data folder once a book was loaded.
#include "windows/bookfolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QUrl>
#include <memory>

#include "qt/recentbooks.h"
#include "qt/settings.h"
#include "support/standins.h"
#include "support/windowdriver.h"
#include "windows/helpfile.h"

namespace quillory::windows {
namespace {

using support::LocalPath;
using support::WriteBook;

class BookFolderTest : public ::testing::Test, protected support::StandInServices {
 protected:
  BookFolderTest() { services.settings = &settings; }

  // A book in the folder `name` of the test's folder; its path.
  QString BookIn(const QString& name) {
    EXPECT_TRUE(QDir(Folder()).mkpath(name));
    const QString path = QDir(Path(name)).filePath(QStringLiteral("book.txt"));
    EXPECT_TRUE(WriteBook(path, {"a row"}));
    return path;
  }

  qt::Settings settings{Path(QStringLiteral("quillory.conf"))};
};

TEST_F(BookFolderTest, DialogStartsInTheDataFolderThenWhereTheLastBookWas) {
  const QString first = BookIn(QStringLiteral("shelf one"));
  const QString second = BookIn(QStringLiteral("shelf two"));
  {
    QuillorySetup window(services);
    const auto load = [&](const QString& path) {
      dialog.answers.push_back(LocalPath(path));
      window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();
      return dialog.seen_init_dir;
    };
    EXPECT_EQ(load(first), LocalPath(Folder()));
    EXPECT_EQ(load(second), LocalPath(Path(QStringLiteral("shelf one"))));
    dialog.answers.push_back(std::nullopt);  // a cancel keeps the folder
    window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();
    EXPECT_EQ(dialog.seen_init_dir, LocalPath(Path(QStringLiteral("shelf two"))));
  }
  // The next run starts where this one left off; a folder gone meanwhile gives the home folder.
  EXPECT_EQ(LocalPath(OpenDialogFolder(&settings, Folder())),
            LocalPath(Path(QStringLiteral("shelf two"))));
  ASSERT_TRUE(QDir(Path(QStringLiteral("shelf two"))).removeRecursively());
  EXPECT_EQ(OpenDialogFolder(&settings, Folder()), QDir::homePath());
}

// Each book loaded goes first in the recent books and into the desktop's list of recently used
// files; a load that fails goes into neither.
TEST_F(BookFolderTest, BooksLoadedAreTheRecentBooksAndTheDesktopIsTold) {
  const QString first = BookIn(QStringLiteral("shelf one"));
  const QString second = BookIn(QStringLiteral("shelf two"));
  const QString xbel = Path(QStringLiteral("recently-used.xbel"));
  qt::RecentBooks recent(&settings, xbel);
  services.recent = &recent;
  QuillorySetup window(services);
  for (const QString& path : {first, second, Path(QStringLiteral("missing.txt"))}) {
    dialog.answers.push_back(LocalPath(path));
    window.findChild<QAction*>(QStringLiteral("mnuLoadTextFile"))->trigger();
  }
  EXPECT_EQ(recent.Books(), QStringList({second, first}));
  QFile list(xbel);
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  const QByteArray bookmarks = list.readAll();
  for (const QString& path : {first, second}) {
    EXPECT_TRUE(bookmarks.contains("href=\"" + QUrl::fromLocalFile(path).toEncoded() + "\""))
        << bookmarks.data();
  }
  EXPECT_FALSE(bookmarks.contains("missing.txt"));
}

TEST_F(BookFolderTest, InstalledDataFolderIsWhereOnlyTheFirstLoadStarts) {
  ASSERT_TRUE(support::WriteBytes(Path(QString::fromLatin1(kInstalledMarker)), {}));
  const QString example = Path(QStringLiteral("Example.txt"));
  ASSERT_TRUE(WriteBook(example, {"an example"}));
  EXPECT_EQ(OpenDialogFolder(&settings, Folder()), Folder());
  RememberBookFolder(&settings, Folder(), example);
  EXPECT_EQ(OpenDialogFolder(&settings, Folder()), QDir::homePath());
}

TEST_F(BookFolderTest, WithoutSettingsEveryLoadStartsInTheDataFolder) {
  RememberBookFolder(nullptr, Folder(), BookIn(QStringLiteral("shelf")));
  EXPECT_EQ(OpenDialogFolder(nullptr, Folder()), Folder());
}

}  // namespace
}  // namespace quillory::windows
