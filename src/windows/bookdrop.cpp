// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookdrop.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace quillory::windows {
// Gives either a path or a refusal, never both. The count is checked first, so front() is reached
// only with exactly one URL; next comes whether that URL is a local file, and only then is the
// disk asked about a folder. A local path where nothing exists passes, because isDir() is false
// for it.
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
  const QString path = url.toLocalFile();
  if (QFileInfo(path).isDir()) {
    return {{},
            QCoreApplication::translate(
                "BookDrop", "%1 is a folder. Drop a single text file on the window to load it.")
                .arg(path)};
  }
  return {QFile::encodeName(path).toStdString(), {}};
}

}  // namespace quillory::windows
