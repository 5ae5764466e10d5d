// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookdrop.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSysInfo>
#include <filesystem>
#include <system_error>

#include "windows/bookstate.h"

namespace quillory::windows {
namespace {

// The dropped file's name as the system's bytes. QUrl::toLocalFile decodes it as UTF-8, with a
// replacement character for each byte that is not, and so names another file; the URL itself
// still holds the bytes, percent-encoded.
std::string LocalBytes(const QUrl& url) {
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

// Whether a file URL's host is this machine: none, "localhost", or the machine's own name, as
// file managers write them. Another host's file is not reachable by its path here.
bool ThisMachine(const QString& host) {
  return host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 ||
         host.compare(QSysInfo::machineHostName(), Qt::CaseInsensitive) == 0;
}

}  // namespace

BookDrop DroppedBook(const QList<QUrl>& urls) {
  if (urls.size() != 1) {
    return {{},
            QCoreApplication::translate(
                "BookDrop",
                "Only one book can be loaded at a time. Drop a single text file on the window "
                "to load it.")};
  }
  const QUrl& url = urls.front();
  if (!url.isLocalFile()) {
    return {{},
            QCoreApplication::translate(
                "BookDrop",
                "%1 is not a file on this computer, so it cannot be loaded. Save it as a text "
                "file first, then drop that file on the window.")
                .arg(url.toDisplayString())};
  }
  if (!ThisMachine(url.host())) {
    return {{},
            QCoreApplication::translate(
                "BookDrop",
                "%1 is on the computer %2, not on this one, so it cannot be loaded. Copy it to "
                "this computer first, then drop the copy on the window.")
                .arg(url.toDisplayString(), url.host())};
  }
  const std::string path = LocalBytes(url);
  const QString shown = BookState::Shown(path);
  // A name cut at a zero byte would be another file's.
  if (path.find('\0') != std::string::npos) {
    return {{},
            QCoreApplication::translate(
                "BookDrop",
                "%1 holds a zero byte, which no file name on this computer can hold, so nothing "
                "was loaded.")
                .arg(url.toDisplayString())};
  }
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    return {{},
            QCoreApplication::translate(
                "BookDrop", "%1 is a folder. Drop a single text file on the window to load it.")
                .arg(shown)};
  }
  return {path, {}};
}

}  // namespace quillory::windows
