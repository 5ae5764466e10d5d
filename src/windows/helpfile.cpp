// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/helpfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <filesystem>
#include <system_error>

namespace quillory::windows {

// Chooses which help text is read and where it is saved. The language picks the file name by what
// the data folder holds, and the installed marker then decides between that folder and the user's
// own. Reading and saving share both choices, so a saved text is the one read next while language
// and folders stay the same.
QString HelpFileName(const QString& data_dir) {
  const QString english = QString::fromLatin1(kHelpFileName);
  for (const QString& language : QLocale().uiLanguages()) {
    // "de-DE" and "de" alike take QuilloryHelp_de.txt.
    const QString code = language.section(QLatin1Char('-'), 0, 0);
    // English ends the search: with the languages de, en and fr and no German file, French is
    // never tried.
    if (code.isEmpty() || code == QLatin1String("C") || code == QLatin1String("en")) break;
    const QString name =
        english.section(QLatin1Char('.'), 0, 0) + QLatin1Char('_') + code + QStringLiteral(".txt");
    if (QFileInfo::exists(QDir(data_dir).filePath(name))) return name;
  }
  return english;
}

bool IsInstalledDataDir(const QString& data_dir) {
  return QFileInfo::exists(QDir(data_dir).filePath(QString::fromLatin1(kInstalledMarker)));
}

std::string UserHelpFilePath(const QString& data_dir) {
  // As the XDG base folders have it: a relative value is ignored. Without HOME, Qt would make up a
  // folder under the root. The bytes of the folder's name as they are: decoded into a QString, a
  // name that is not UTF-8 would become another folder's.
  std::string user_data = qgetenv("XDG_DATA_HOME").toStdString();
  if (!user_data.starts_with('/')) {
    const std::string home = qgetenv("HOME").toStdString();
    if (!home.starts_with('/')) return {};
    user_data = home + "/.local/share";
  }
  return (std::filesystem::path(user_data) / "quillory" /
          QFile::encodeName(HelpFileName(data_dir)).toStdString())
      .lexically_normal()
      .string();
}

std::string HelpFilePath(const QString& data_dir) {
  if (IsInstalledDataDir(data_dir)) {
    const std::string user_copy = UserHelpFilePath(data_dir);
    std::error_code missing;
    if (!user_copy.empty() && std::filesystem::exists(user_copy, missing)) return user_copy;
  }
  return QFile::encodeName(QDir(data_dir).filePath(HelpFileName(data_dir))).toStdString();
}

std::optional<std::string> PrepareHelpSave(const QString& data_dir, platform::FileError* error) {
  if (!IsInstalledDataDir(data_dir)) {
    return QFile::encodeName(QDir(data_dir).filePath(HelpFileName(data_dir))).toStdString();
  }
  const std::string user_copy = UserHelpFilePath(data_dir);
  if (user_copy.empty()) {
    if (error) *error = {};
    return std::nullopt;
  }
  const std::string folder = std::filesystem::path(user_copy).parent_path().string();
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (failed) {
    if (error) *error = {folder, failed.message()};
    return std::nullopt;
  }
  return user_copy;
}

}  // namespace quillory::windows
