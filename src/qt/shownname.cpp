// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/shownname.h"

#include <dirent.h>

#include <QFile>
#include <QStringList>
#include <cstring>
#include <memory>
#include <vector>

namespace quillory::qt {
namespace {

struct CloseFolder {
  void operator()(DIR* folder) const { ::closedir(folder); }
};

// The entries of `folder` whose names show as `shown`.
std::vector<std::string> EntriesShownAs(const std::string& folder, const QString& shown) {
  std::vector<std::string> found;
  const std::unique_ptr<DIR, CloseFolder> entries(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!entries) return found;
  while (const dirent* entry = ::readdir(entries.get())) {
    if (QFile::decodeName(entry->d_name) == shown) found.emplace_back(entry->d_name);
  }
  return found;
}

}  // namespace

ShownName FileShownAs(const QString& shown_path) {
  ShownName name;
  const QStringList parts = shown_path.split(QLatin1Char('/'));
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const QString& part = parts[i];
    if (i > 0) name.path += '/';
    // A name without a replacement character is its own UTF-8 bytes: no other bytes show as it.
    if (!part.contains(QChar::ReplacementCharacter)) {
      name.path += QFile::encodeName(part).toStdString();
      continue;
    }
    const std::vector<std::string> entries = EntriesShownAs(name.path, part);
    if (entries.size() > 1) {
      name.path.pop_back();
      if (name.path.empty()) name.path.push_back('/');
      name.several = true;
      name.shown = part;
      return name;
    }
    name.path += entries.empty() ? QFile::encodeName(part).toStdString() : entries.front();
  }
  return name;
}

}  // namespace quillory::qt
