// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/keptheader.h"

#include <fcntl.h>
#include <stdlib.h>

#include <QList>
#include <climits>
#include <filesystem>
#include <system_error>

namespace quillory::qt {
namespace {

// The first line of every copy, for a person who comes across one.
constexpr char kFirstLine[] = "Quillory kept this text of a file while a save wrote over it.";

const char* KindName(KeptKind kind) {
  switch (kind) {
    case KeptKind::kSave:
      return "save";
    case KeptKind::kUnsaved:
      return "unsaved";
    case KeptKind::kReplaced:
      return "replaced";
  }
  // Reached only by a value that is none of the named kinds.
  return "save";
}

// Reads a size in decimal, one blank and a SHA-256 in hex, as KeptHeaderOf writes them.
std::optional<SavedContent> ParseContent(const QByteArray& value) {
  const QList<QByteArray> parts = value.split(' ');
  if (parts.size() != 2) return std::nullopt;
  bool ok = false;
  SavedContent content{parts[0].toLongLong(&ok), QByteArray::fromHex(parts[1])};
  // fromHex skips characters that are not hex digits, so a damaged digest shows up as a length
  // other than 32 bytes.
  if (!ok || content.sha256.size() != 32) return std::nullopt;
  return content;
}

}  // namespace

std::optional<KeptHeader> ParseKeptHeader(const QByteArray& bytes) {
  // The first empty line ends the header; later ones belong to the kept text. With `end` at 300,
  // the text starts at 302.
  const qsizetype end = bytes.indexOf("\n\n");
  if (end < 0) return std::nullopt;
  const QList<QByteArray> lines = bytes.left(end).split('\n');
  if (lines.isEmpty() || lines.front() != kFirstLine) return std::nullopt;
  KeptHeader header;
  header.text_at = end + 2;
  int found = 0;
  for (const QByteArray& line : lines.mid(1)) {
    // Only the first blank separates key from value, so the value of "saved" keeps the blank
    // between its size and digest.
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0) return std::nullopt;
    const QByteArray key = line.left(blank);
    const QByteArray value = line.mid(blank + 1);
    bool ok = true;
    if (key == "path") {
      header.path = QByteArray::fromPercentEncoding(value);
    } else if (key == "device") {
      header.device = static_cast<dev_t>(value.toULongLong(&ok));
    } else if (key == "inode") {
      header.inode = static_cast<ino_t>(value.toULongLong(&ok));
    } else if (key == "begun") {
      header.begun = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODate);
      ok = header.begun.isValid();
    } else if (key == "saved") {
      const std::optional<SavedContent> saved = ParseContent(value);
      ok = saved.has_value();
      if (ok) header.saved = *saved;
    } else {
      // Added later, so not counted: a copy of an earlier version has none of them.
      if (key == "born") header.born = value;
      if (key == "kept") {
        header.kept = ParseContent(value);
        if (!header.kept) return std::nullopt;
      }
      if (key == "kind") {
        if (value == "unsaved") {
          header.kind = KeptKind::kUnsaved;
        } else if (value == "replaced") {
          header.kind = KeptKind::kReplaced;
        } else if (value != "save") {
          return std::nullopt;
        }
      }
      // Keys not known here also pass through without an error, so a header with additional lines
      // can still be read.
      continue;
    }
    if (!ok) return std::nullopt;
    ++found;
  }
  // The five are path, device, inode, begun and saved. A header lacking only its inode line comes
  // to four and is refused.
  if (found != 5) return std::nullopt;
  return header;
}

QByteArray KeptHeaderOf(KeptKind kind, const std::string& path, const struct stat* file,
                        const QByteArray& born, const SavedContent& saved, const QByteArray& text) {
  const SavedContent kept = ContentOf(text);
  // Percent-encoding the path keeps a line break in a file name from ending its line or the
  // header: it is written as %0A. Slashes stay readable. A null `file` gives device and inode 0.
  QByteArray header = QByteArray(kFirstLine) + "\nkind " + KindName(kind) + "\npath " +
                      QByteArray::fromStdString(path).toPercentEncoding("/") + "\ndevice " +
                      QByteArray::number(static_cast<qulonglong>(file ? file->st_dev : 0)) +
                      "\ninode " +
                      QByteArray::number(static_cast<qulonglong>(file ? file->st_ino : 0));
  // Left out when unknown; the parsed header then has an empty birth time, which SameBirth does
  // not count as a difference.
  if (!born.isEmpty()) header += "\nborn " + born;
  header += "\nbegun " + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() +
            "\nsaved " + QByteArray::number(saved.size) + ' ' + saved.sha256.toHex() + "\nkept " +
            QByteArray::number(kept.size) + ' ' + kept.sha256.toHex() + "\n\n";
  return header;
}

QByteArray BirthOf(int fd, const std::string& path) {
  struct statx file {};
  // An empty path asks about the open file `fd` itself; otherwise `fd` is the folder a relative
  // path starts from, or AT_FDCWD for the current one.
  const int flags = path.empty() ? AT_EMPTY_PATH : 0;
  // statx can succeed without supplying a birth time, so the returned mask has to be tested too.
  if (::statx(fd, path.empty() ? "" : path.c_str(), flags, STATX_BTIME, &file) != 0 ||
      !(file.stx_mask & STATX_BTIME)) {
    return {};
  }
  // The nanoseconds are not padded: 5 seconds and 7 nanoseconds give "5.7". The result is for
  // comparing as text, not for reading as a decimal number.
  return QByteArray::number(static_cast<qlonglong>(file.stx_btime.tv_sec)) + '.' +
         QByteArray::number(file.stx_btime.tv_nsec);
}

bool SameBirth(const QByteArray& recorded, const QByteArray& now) {
  // Where either is unknown (a file system that keeps none), the other tests decide.
  return recorded.isEmpty() || now.isEmpty() || recorded == now;
}

std::string CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  // realpath follows links but needs the file to exist. For one that does not, the path is only
  // made absolute and tidied as text: "a/../b.txt" in /tmp becomes "/tmp/b.txt", with no links
  // followed.
  if (::realpath(path.c_str(), resolved)) return resolved;
  std::error_code ignored;
  return std::filesystem::absolute(path, ignored).lexically_normal().string();
}

}  // namespace quillory::qt
