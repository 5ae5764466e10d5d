// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quillory::qt {

class Settings;

// The books loaded last, newest first: kept in the settings, offered by the open-file dialog, and
// told to the desktop's list of recently used files, where the file manager and the desktop's
// search find them.
class RecentBooks {
 public:
  static constexpr int kKept = 10;

  // Remembers in `settings` (nothing without them) and tells the desktop's list at `xbel_path`
  // (none when empty).
  RecentBooks(Settings* settings, QString xbel_path);

  // The desktop's list of recently used files: $XDG_DATA_HOME/recently-used.xbel.
  static QString DesktopListPath();

  // The books, newest first, and the folders they are in, each once.
  QStringList Books() const;
  QStringList Folders() const;

  // The book at `path` was loaded: it comes first, and the desktop is told.
  void Add(const QString& path);

 private:
  Settings* settings_;
  QString xbel_path_;
};

// Puts `path` into the XBEL list of recently used files at `xbel_path` as visited now, opened by
// this program as a file of type `mime`: a bookmark of its own, or the one the file has already,
// every other bookmark and application entry kept as it is. The list is written whole or not at
// all; false when it cannot be read or written, which only leaves it as it was.
bool AddToRecentlyUsed(const QString& xbel_path, const QString& path, const QString& mime,
                       const QDateTime& now);

}  // namespace quillory::qt
