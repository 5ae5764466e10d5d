// SPDX-License-Identifier: GPL-3.0-or-later
// The books loaded last: ten, newest first, in the settings; and each told to the desktop's list of
// recently used files (recently-used.xbel in $XDG_DATA_HOME) as a bookmark with its type and this
// program's entry, every other entry of the list kept, the list written whole or left alone.
#include "qt/recentbooks.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QXmlStreamReader>
#include <map>

#include "qt/settings.h"
#include "support/qtpaths.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

// A file that cannot be opened reads as empty bytes, the same as an empty file, so a missing list
// shows up in the checks on its contents rather than here.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing truncates an existing file but creates no folders, so the parent must exist.
// The file closes on return, so a caller that reads the path next finds all the bytes.
bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A bookmark as the desktop reads it: its mime type and each application's count.
struct Bookmark {
  QString mime;
  std::map<QString, int> counts;
  // Kept as the attribute's raw text, so a comparison covers the exact format, down to the
  // microseconds and the Z.
  QString modified;
};

// Reads the XML as a stream: each bookmark start sets href, and the type and application elements
// after it are filed under that href until the next bookmark. Bookmarks that repeat an href share
// one map entry, so the map's size counts distinct hrefs.
std::map<QString, Bookmark> Bookmarks(const QByteArray& xbel) {
  std::map<QString, Bookmark> found;
  QXmlStreamReader in(xbel);
  QString href;
  const QString bookmark_ns =
      QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
  while (!in.atEnd()) {
    in.readNext();
    if (!in.isStartElement()) continue;
    if (in.name() == QLatin1String("bookmark")) {
      href = in.attributes().value("href").toString();
      // Indexing the map creates the entry, so a bookmark without any metadata is still counted.
      found[href].modified = in.attributes().value("modified").toString();
    } else if (in.name() == QLatin1String("mime-type")) {
      // name() leaves out the namespace prefix, which is why mime:mime-type in the file matches
      // here.
      found[href].mime = in.attributes().value("type").toString();
    } else if (in.name() == QLatin1String("application") && in.namespaceUri() == bookmark_ns) {
      found[href].counts[in.attributes().value("name").toString()] =
          in.attributes().value("count").toInt();
    }
  }
  // atEnd() also turns true after a parse error, so malformed XML ends the loop like a complete
  // document; only this check tells them apart.
  EXPECT_FALSE(in.hasError()) << in.errorString().toStdString();
  return found;
}

// Percent-encodes the path as the list's href does: a space becomes %20 and # becomes %23, since a
// bare # would start a URL fragment.
QString Href(const QString& path) {
  return QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
}

// A fixed UTC time lets the timestamps written be compared as exact text.
const QDateTime kNow = QDateTime(QDate(2027, 1, 2), QTime(10, 30), Qt::UTC);

TEST(RecentBooksTest, KeepsTheLastTenNewestFirstEachOnce) {
  support::TempFolder dir;
  Settings settings(support::QtPath(dir, QStringLiteral("quillory.conf")));
  RecentBooks recent(&settings, QString());
  QStringList added;
  for (int i = 1; i <= 12; ++i) {
    // Prepending keeps this list newest first too: after the loop book12 is at index 0 and book1
    // at 11, so mid(0, 10) is book12 down to book3.
    added.prepend(support::QtPath(dir, QStringLiteral("book%1.txt").arg(i)));
    recent.Add(added.front());
  }
  EXPECT_EQ(recent.Books(), added.mid(0, 10));
  // Index 5 is book7, which is still among the ten. The size alone would not reveal a duplicate
  // that pushed book3 out, hence the count below.
  recent.Add(added[5]);  // loaded again: first, and only once
  EXPECT_EQ(recent.Books().size(), 10);
  EXPECT_EQ(recent.Books().front(), added[5]);
  EXPECT_EQ(recent.Books().count(added[5]), 1);
  // Ten books from one folder give that folder once.
  EXPECT_EQ(recent.Folders(), QStringList{QDir(support::QtPath(dir.path())).absolutePath()});
  // The next run remembers them.
  Settings next_run(support::QtPath(dir, QStringLiteral("quillory.conf")));
  // The second Settings opens the same path while the first still exists, so the books must be
  // readable without the first being destroyed.
  EXPECT_EQ(RecentBooks(&next_run, QString()).Books(), recent.Books());
  EXPECT_TRUE(RecentBooks(nullptr, QString()).Books().isEmpty());
}

TEST(RecentBooksTest, TheDesktopsListIsInTheUsersDataFolder) {
  support::TempFolder dir;
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  // Set before DesktopListPath() is called, so that the path it returns can be checked against
  // this folder.
  qputenv("XDG_DATA_HOME", QFile::encodeName(support::QtPath(dir.path())));
  const QString list = RecentBooks::DesktopListPath();
  const QString book = support::QtPath(dir, QStringLiteral("book.txt"));
  ASSERT_TRUE(Write(book, "text\r\n"));
  // Without settings the desktop's list is still written. Add() is given no type, so the
  // text/plain expected below is its own finding.
  RecentBooks(nullptr, list).Add(book);
  qputenv("XDG_DATA_HOME", before);
  EXPECT_EQ(list, support::QtPath(dir, QStringLiteral("recently-used.xbel")));
  const auto bookmarks = Bookmarks(Read(list));
  ASSERT_EQ(bookmarks.count(Href(book)), 1u);
  EXPECT_EQ(bookmarks.at(Href(book)).mime, "text/plain");
  EXPECT_EQ(bookmarks.at(Href(book)).counts.at("Quillory"), 1);
}

TEST(RecentlyUsedTest, ANewListHoldsTheBookmarkWithItsTypeAndThisProgram) {
  support::TempFolder dir;
  // The share folder does not exist yet, so adding the bookmark has to create it.
  const QString list = support::QtPath(dir, QStringLiteral("share/recently-used.xbel"));
  const QString book = QStringLiteral("/books/Mein Buch #1.txt");
  ASSERT_TRUE(AddToRecentlyUsed(list, book, QStringLiteral("text/plain"), kNow));
  const QByteArray xbel = Read(list);
  // These checks search the raw bytes, because Bookmarks() does not collect exec or visited and
  // the exact spelling matters.
  EXPECT_TRUE(xbel.contains("href=\"file:///books/Mein%20Buch%20%231.txt\"")) << xbel.data();
  EXPECT_TRUE(xbel.contains("exec=\"'quillory %f'\""));
  EXPECT_TRUE(xbel.contains("visited=\"2027-01-02T10:30:00.000000Z\""));
  const auto bookmarks = Bookmarks(xbel);
  ASSERT_EQ(bookmarks.size(), 1u);
  EXPECT_EQ(bookmarks.at(Href(book)).counts.at("Quillory"), 1);
}

// Another program's bookmarks stay as they are (the same XML, entities aside); the book's own
// bookmark gets this program's entry beside the other program's, and a second visit counts.
TEST(RecentlyUsedTest, OthersEntriesAreKeptAndTheBooksBookmarkIsShared) {
  support::TempFolder dir;
  const QString list = support::QtPath(dir, QStringLiteral("recently-used.xbel"));
  // One bookmark belongs to an unrelated file; the other is for the book added below and already
  // carries another program's entry.
  const QByteArray others = R"(<?xml version="1.0" encoding="UTF-8"?>
<xbel version="1.0"
      xmlns:bookmark="http://www.freedesktop.org/standards/desktop-bookmarks"
      xmlns:mime="http://www.freedesktop.org/standards/shared-mime-info"
>
  <bookmark href="file:///home/u/photo.png" added="2026-12-01T09:00:00.000000Z" modified="2026-12-01T09:00:00.000000Z" visited="2026-12-01T09:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="image/png"/>
        <bookmark:applications>
          <bookmark:application name="Image Viewer" exec="&apos;eog %u&apos;" modified="2026-12-01T09:00:00.000000Z" count="3"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
  <bookmark href="file:///home/u/book.txt" added="2026-12-02T09:00:00.000000Z" modified="2026-12-02T09:00:00.000000Z" visited="2026-12-02T09:00:00.000000Z">
    <info>
      <metadata owner="http://freedesktop.org">
        <mime:mime-type type="text/plain"/>
        <bookmark:applications>
          <bookmark:application name="Mousepad" exec="&apos;mousepad %u&apos;" modified="2026-12-02T09:00:00.000000Z" count="1"/>
        </bookmark:applications>
      </metadata>
    </info>
  </bookmark>
</xbel>
)";
  ASSERT_TRUE(Write(list, others));
  // The first visit adds this program's entry with count 1, the second raises it to 2; Mousepad's
  // count must stay at 1.
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(AddToRecentlyUsed(list, QStringLiteral("/home/u/book.txt"),
                                  QStringLiteral("text/plain"), kNow));
  }
  const QByteArray xbel = Read(list);
  const auto bookmarks = Bookmarks(xbel);
  ASSERT_EQ(bookmarks.size(), 2u);
  // The photo's bookmark as it was.
  const Bookmark& photo = bookmarks.at("file:///home/u/photo.png");
  EXPECT_EQ(photo.mime, "image/png");
  EXPECT_EQ(photo.counts, (std::map<QString, int>{{"Image Viewer", 3}}));
  EXPECT_EQ(photo.modified, "2026-12-01T09:00:00.000000Z");
  // The input spells these apostrophes as entities; they come back as plain characters, which is
  // the same attribute value.
  EXPECT_TRUE(xbel.contains("exec=\"'eog %u'\"")) << xbel.data();
  const Bookmark& book = bookmarks.at("file:///home/u/book.txt");
  EXPECT_EQ(book.mime, "text/plain");
  EXPECT_EQ(book.counts, (std::map<QString, int>{{"Mousepad", 1}, {"Quillory", 2}}));
  EXPECT_EQ(book.modified, "2027-01-02T10:30:00.000000Z");
  // Only the book's bookmark was added on 2 December, the photo's a day earlier, so this text can
  // only come from the book: a visit moves modified but keeps added.
  EXPECT_TRUE(xbel.contains("added=\"2026-12-02T09:00:00.000000Z\""));
}

// A list that is not XBEL is never replaced by one that lost its entries.
TEST(RecentlyUsedTest, AListThatCannotBeReadIsLeftAsItWas) {
  support::TempFolder dir;
  const QString list = support::QtPath(dir, QStringLiteral("recently-used.xbel"));
  // The elements are never closed, so a parser meets a valid bookmark before it reaches the error
  // at the end.
  const QByteArray broken = "<xbel version=\"1.0\"><bookmark href=\"file:///a\">";
  ASSERT_TRUE(Write(list, broken));
  EXPECT_FALSE(AddToRecentlyUsed(list, QStringLiteral("/home/u/book.txt"),
                                 QStringLiteral("text/plain"), kNow));
  EXPECT_EQ(Read(list), broken);
}

}  // namespace
}  // namespace quillory::qt
