// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the main window: one text file loads as Load Text File loads it; several files,
// a folder or a file that is not on this machine load nothing and say why.
#include "windows/bookdrop.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <string>

#include "support/standins.h"
#include "support/tempfolder.h"
#include "support/windowdriver.h"
#include "windows/quillorysetup.h"

namespace quillory::windows {
namespace {

using support::LocalPath;
using support::WriteBook;

class BookDropTest : public ::testing::Test,
                     protected support::StandInServices,
                     protected support::MainWindowDriver {
 protected:
  BookDropTest() : MainWindowDriver(services, dialog) { window.show(); }

  // Drags `urls` over the page field, where a user lets go, and drops them; whether the window
  // took the drag.
  bool Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    return Drop(data);
  }
  bool Drop(const QMimeData& data) {
    QWidget* target = Field("txtThisPage");
    const QPointF at = target->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
  }

  QString Book(const QString& name, const QStringList& lines) {
    const QString path = Path(name);
    EXPECT_TRUE(WriteBook(path, lines));
    return path;
  }
};

TEST_F(BookDropTest, OneTextFileLoadsAsLoadTextFileLoadsIt) {
  const QString book = Book(QStringLiteral("dropped book.txt"), {"Once upon a time"});
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(book)}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Text("txtBookTextFile"), book);
  EXPECT_EQ(Text("txtLines"), QStringLiteral("143"));
  EXPECT_EQ(Rows("lstPages(1)").value(2), QStringLiteral("Once upon a time"));
  EXPECT_EQ(PageText(), QStringLiteral("1"));  // the field took no text from the drop
  EXPECT_EQ(dialog.opens, 0);
}

TEST_F(BookDropTest, SeveralFilesAFolderOrARemoteFileLoadNothingAndSaySo) {
  const QString kept = Book(QStringLiteral("kept.txt"), {"kept"});
  Load(kept);
  const QString other = Book(QStringLiteral("other.txt"), {"other"});
  ASSERT_TRUE(QDir(Folder()).mkdir(QStringLiteral("shelf")));
  struct Case {
    const char* name;
    QList<QUrl> urls;
    const char* said;
  };
  const Case cases[] = {
      {"two files",
       {QUrl::fromLocalFile(other), QUrl::fromLocalFile(kept)},
       "Only one book can be loaded at a time."},
      {"a folder", {QUrl::fromLocalFile(Path(QStringLiteral("shelf")))}, "is a folder."},
      {"a web address",
       {QUrl(QStringLiteral("https://example.org/book.txt"))},
       "is not a file on this computer"},
      // Not the local //otherhost/..., which would name another file of this machine.
      {"another computer's file",
       {QUrl(QStringLiteral("file://otherhost") + other)},
       "is on the computer otherhost, not on this one, so it cannot be loaded."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    EXPECT_TRUE(Drop(c.urls));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.said)))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(Text("txtBookTextFile"), kept);
    EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("kept"));
  }
}

// A file URL whose host is "localhost" (as some file managers write it) names this machine's file.
TEST_F(BookDropTest, AFileOfLocalhostLoadsThatFile) {
  const QString book = Book(QStringLiteral("local book.txt"), {"Once upon a time"});
  for (const char* host : {"localhost", "LocalHost"}) {
    SCOPED_TRACE(host);
    QUrl url = QUrl::fromLocalFile(book);
    url.setHost(QString::fromLatin1(host));
    ASSERT_TRUE(Drop({url}));
    EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
    EXPECT_EQ(Text("txtBookTextFile"), book);
    EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("Once upon a time"));
  }
}

// A dropped name that is not UTF-8 loads that very file, not the one its replacement characters
// would name; a name with a zero byte in it names no file and loads nothing.
TEST_F(BookDropTest, ANameThatIsNotUtf8LoadsThatVeryFile) {
  const std::string folder = LocalPath(Folder());
  support::WriteFile(folder + "/caf\xE9.txt", "the dropped book\r\n");
  support::WriteFile(folder + "/caf\xEF\xBF\xBD.txt", "the book its shown name names\r\n");
  support::WriteFile(folder + "/caf", "the book before the zero byte\r\n");
  std::filesystem::create_directory(folder + "/shelf\xFF");
  // As a file manager drops them: the bytes of each name percent-encoded.
  const auto url = [&](const char* encoded) {
    return QUrl::fromEncoded(QUrl::fromLocalFile(Folder()).toEncoded() + '/' + encoded);
  };

  ASSERT_TRUE(Drop({url("caf%E9.txt")}));
  EXPECT_TRUE(messages.shown.empty()) << messages.shown[0].text.toStdString();
  EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("the dropped book"));
  EXPECT_EQ(Text("txtBookTextFile"), Folder() + QStringLiteral("/caf\uFFFD.txt"));

  struct Case {
    const char* name;
    const char* encoded;
    const char* said;
  };
  const Case cases[] = {
      {"a zero byte", "caf%00", "holds a zero byte"},
      {"a folder not named in UTF-8", "shelf%FF", "is a folder."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    ASSERT_TRUE(Drop({url(c.encoded)}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(c.said)))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(Rows("LstText").value(2), QStringLiteral("the dropped book"));
  }
}

// A dropped file that cannot be read is reported as one chosen in the dialog is.
TEST_F(BookDropTest, DroppedFileThatCannotBeReadIsReported) {
  QMimeData text;
  text.setText(QStringLiteral("3"));
  EXPECT_FALSE(Drop(text));  // a drag of text and no files is not taken at all
  ASSERT_TRUE(Drop({QUrl::fromLocalFile(Path(QStringLiteral("gone.txt")))}));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("The book file could not be read.")))
      << messages.shown[0].text.toStdString();
  EXPECT_TRUE(Text("txtBookTextFile").isEmpty());
}

}  // namespace
}  // namespace quillory::windows
