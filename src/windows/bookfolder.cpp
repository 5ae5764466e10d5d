// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookfolder.h"

#include <QDir>
#include <QFileInfo>

#include "qt/settings.h"
#include "windows/helpfile.h"

namespace quillory::windows {

// Picks the folder the open dialog starts in and stores it again after a load. Both functions go
// through one settings key: what is read back falls to the data folder when absent or empty, to
// home when it is gone.
QString OpenDialogFolder(const qt::Settings* settings, const QString& data_dir) {
  if (!settings) return data_dir;
  const auto folder = settings->Recall(qt::choices::kBookFolder);
  if (!folder || folder->isEmpty()) return data_dir;
  // A folder removed since is no place to start in.
  return QFileInfo(*folder).isDir() ? *folder : QDir::homePath();
}

void RememberBookFolder(qt::Settings* settings, const QString& data_dir, const QString& path) {
  if (!settings) return;
  const QString folder = QFileInfo(path).absolutePath();
  // Compared as QFileInfo, so two spellings of one folder can still match.
  const bool in_data_dir = IsInstalledDataDir(data_dir) && QFileInfo(folder) == QFileInfo(data_dir);
  settings->Remember(qt::choices::kBookFolder, in_data_dir ? QDir::homePath() : folder);
}

}  // namespace quillory::windows
