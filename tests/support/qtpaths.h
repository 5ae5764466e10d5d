// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Paths of a test's folder as Qt takes them.

#include <QFile>
#include <QString>
#include <filesystem>

#include "support/tempfolder.h"

namespace quillory::support {

inline QString QtPath(const std::filesystem::path& path) { return QFile::decodeName(path.c_str()); }

// The file `name` in `folder`.
inline QString QtPath(const TempFolder& folder, const QString& name) {
  return QtPath(folder.path() / QFile::encodeName(name).toStdString());
}

}  // namespace quillory::support
