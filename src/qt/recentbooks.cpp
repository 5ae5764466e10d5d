// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/recentbooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "qt/settings.h"

namespace quillory::qt {
namespace {

// Keeps a most-recent-first list of books in the settings and mirrors each addition into the
// desktop's XBEL file. Add rebuilds the settings list from what Books returns, then hands the same
// absolute path to AddToRecentlyUsed. That function builds the whole new list in memory, either as
// a fresh document or by streaming the old one through a reader into a writer, and only then
// replaces the file. Either destination can be absent without affecting the other.
constexpr char kBookmarkNs[] = "http://www.freedesktop.org/standards/desktop-bookmarks";
constexpr char kMimeNs[] = "http://www.freedesktop.org/standards/shared-mime-info";
constexpr char kApplicationName[] = "Quillory";
// How the desktop starts this program on the file again.
constexpr char kExec[] = "'quillory %f'";

// Qt's zzz gives milliseconds, and the literal 000 pads them to six digits: 42 ms past the second
// ends in ".042000Z". The conversion to UTC is what makes the Z true.
QString Stamp(const QDateTime& time) {
  return time.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz000Z"));
}

void WriteApplication(QXmlStreamWriter& out, const QString& when, int count) {
  out.writeEmptyElement(QLatin1String(kBookmarkNs), QStringLiteral("application"));
  out.writeAttribute(QStringLiteral("name"), QLatin1String(kApplicationName));
  out.writeAttribute(QStringLiteral("exec"), QLatin1String(kExec));
  out.writeAttribute(QStringLiteral("modified"), when);
  out.writeAttribute(QStringLiteral("count"), QString::number(count));
}

void WriteBookmark(QXmlStreamWriter& out, const QString& href, const QString& mime,
                   const QString& when) {
  out.writeStartElement(QStringLiteral("bookmark"));
  out.writeAttribute(QStringLiteral("href"), href);
  for (const char* name : {"added", "modified", "visited"}) {
    out.writeAttribute(QLatin1String(name), when);
  }
  out.writeStartElement(QStringLiteral("info"));
  out.writeStartElement(QStringLiteral("metadata"));
  out.writeAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
  out.writeEmptyElement(QLatin1String(kMimeNs), QStringLiteral("mime-type"));
  out.writeAttribute(QStringLiteral("type"), mime);
  out.writeStartElement(QLatin1String(kBookmarkNs), QStringLiteral("applications"));
  WriteApplication(out, when, 1);
  out.writeEndElement();  // applications
  out.writeEndElement();  // metadata
  out.writeEndElement();  // info
  out.writeEndElement();  // bookmark
}

}  // namespace

// The settings are borrowed: nothing here deletes them, so they must outlive this object.
RecentBooks::RecentBooks(Settings* settings, QString xbel_path)
    : settings_(settings), xbel_path_(std::move(xbel_path)) {}

QString RecentBooks::DesktopListPath() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("recently-used.xbel"));
}

QStringList RecentBooks::Books() const {
  if (!settings_) return {};
  // Empty and repeated entries go before the cut to kKept, so they take up none of its places; of
  // repeated entries the first, hence the newest, stays.
  QStringList books = settings_->Recall(choices::kRecentBooks).value_or(QStringList());
  books.removeAll(QString());
  books.removeDuplicates();
  return books.mid(0, kKept);
}

QStringList RecentBooks::Folders() const {
  QStringList folders;
  // Folders follow the order of their newest book, since removing duplicates keeps the first
  // occurrence.
  for (const QString& book : Books()) folders << QFileInfo(book).absolutePath();
  folders.removeDuplicates();
  return folders;
}

void RecentBooks::Add(const QString& path) {
  // Made absolute so that one book reached by relative and absolute paths is one entry; symbolic
  // links are not resolved.
  const QString book = QFileInfo(path).absoluteFilePath();
  if (settings_) {
    QStringList books = Books();
    // Removing before prepending moves a known book instead of repeating it: adding C to A, B, C
    // gives C, A, B.
    books.removeAll(book);
    books.prepend(book);
    settings_->Remember(choices::kRecentBooks, books.mid(0, kKept));
  }
  if (!xbel_path_.isEmpty()) {
    AddToRecentlyUsed(xbel_path_, book, QMimeDatabase().mimeTypeForFile(book).name(),
                      QDateTime::currentDateTimeUtc());
  }
}

bool AddToRecentlyUsed(const QString& xbel_path, const QString& path, const QString& mime,
                       const QDateTime& now) {
  const QString href = QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded());
  const QString when = Stamp(now);
  QByteArray old;
  if (QFile file(xbel_path); file.exists()) {
    if (!file.open(QIODevice::ReadOnly)) return false;
    old = file.readAll();
  }
  QByteArray written;
  QXmlStreamWriter out(&written);
  bool found = false;
  // A missing file leaves `old` empty and so takes the same path as a blank one: a new document is
  // started.
  if (old.trimmed().isEmpty()) {
    out.setAutoFormatting(true);
    out.writeStartDocument();
    // Declared ahead of the root element, so that the nested elements can use these prefixes.
    out.writeNamespace(QLatin1String(kBookmarkNs), QStringLiteral("bookmark"));
    out.writeNamespace(QLatin1String(kMimeNs), QStringLiteral("mime"));
    out.writeStartElement(QStringLiteral("xbel"));
    out.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    WriteBookmark(out, href, mime, when);
    out.writeEndElement();
    out.writeEndDocument();
  } else {
    // Every token is copied as it is, but for this file's bookmark: its times and this program's
    // entry in it, which is added where it is missing.
    QXmlStreamReader in(old);
    // Counts open elements: 1 inside xbel, 2 inside a bookmark directly under it. Each start that
    // is passed must be matched by one decrement.
    int depth = 0;
    int ours_at = -1;  // the depth of this file's bookmark, while inside it
    bool ours_listed = false;
    while (!in.atEnd()) {
      in.readNext();
      if (in.hasError()) break;
      if (in.isStartElement()) {
        ++depth;
        const QStringView name = in.name();
        if (ours_at < 0 && name == QLatin1String("bookmark") && in.namespaceUri().isEmpty() &&
            in.attributes().value(QLatin1String("href")) == href) {
          ours_at = depth;
          found = true;
          for (const QXmlStreamNamespaceDeclaration& ns : in.namespaceDeclarations()) {
            out.writeNamespace(ns.namespaceUri().toString(), ns.prefix().toString());
          }
          out.writeStartElement(QStringLiteral("bookmark"));
          for (const QXmlStreamAttribute& attribute : in.attributes()) {
            // The qualified name keeps any prefix on the copied attribute; "added" keeps its old
            // time.
            const QStringView key = attribute.qualifiedName();
            const bool now_stamped =
                key == QLatin1String("modified") || key == QLatin1String("visited");
            out.writeAttribute(key.toString(), now_stamped ? when : attribute.value().toString());
          }
          if (!in.attributes().hasAttribute(QLatin1String("visited"))) {
            out.writeAttribute(QStringLiteral("visited"), when);
          }
          continue;
        }
        if (ours_at > 0 && name == QLatin1String("application") &&
            in.namespaceUri() == QLatin1String(kBookmarkNs) &&
            in.attributes().value(QLatin1String("name")) == QLatin1String(kApplicationName)) {
          ours_listed = true;
          // A missing or unreadable count converts to 0 and so becomes 1; a count of 4 becomes 5.
          WriteApplication(out, when, in.attributes().value(QLatin1String("count")).toInt() + 1);
          in.skipCurrentElement();
          // Skipping consumed the end tag too, so the end branch below never sees it and the depth
          // is lowered here.
          --depth;
          continue;
        }
      } else if (in.isEndElement()) {
        if (ours_at > 0 && !ours_listed && in.name() == QLatin1String("applications") &&
            in.namespaceUri() == QLatin1String(kBookmarkNs)) {
          // Written before the closing tag is copied, which places the new entry last inside the
          // applications element.
          WriteApplication(out, when, 1);
          ours_listed = true;
        }
        if (depth == ours_at) ours_at = -1;
        // The root is about to close without a match, so the new bookmark becomes its last child.
        if (depth == 1 && !found && in.name() == QLatin1String("xbel")) {
          WriteBookmark(out, href, mime, when);
          found = true;
        }
        --depth;
      }
      out.writeCurrentToken(in);
    }
    // Malformed XML, or a document whose root is not xbel, ends here before the file on disk is
    // touched.
    if (in.hasError() || !found) return false;
  }
  QSaveFile file(xbel_path);
  // The folder must exist before the open, because QSaveFile puts its temporary file there.
  if (!QDir().mkpath(QFileInfo(xbel_path).absolutePath())) return false;
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(written);
  // The rename happens here; an earlier write error makes commit return false and leaves the old
  // list in place.
  return file.commit();
}

}  // namespace quillory::qt
