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

QString UserHelpFilePath(const QString& data_dir) {
  // As the XDG base folders have it: a relative value is ignored. Without HOME, Qt would make up a
  // folder under the root.
  QString user_data = qEnvironmentVariable("XDG_DATA_HOME");
  if (!user_data.startsWith(QLatin1Char('/'))) {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.startsWith(QLatin1Char('/'))) return {};
    user_data = home + QStringLiteral("/.local/share");
  }
  // The name depends on the translations in data_dir, not on those in the user's folder.
  return QDir(user_data).filePath(QStringLiteral("quillory/") + HelpFileName(data_dir));
}

QString HelpFilePath(const QString& data_dir) {
  if (IsInstalledDataDir(data_dir)) {
    const QString user_copy = UserHelpFilePath(data_dir);
    // Until the user has saved a copy, the installed text is read.
    if (!user_copy.isEmpty() && QFileInfo::exists(user_copy)) return user_copy;
  }
  return QDir(data_dir).filePath(HelpFileName(data_dir));
}

std::optional<QString> PrepareHelpSave(const QString& data_dir, platform::FileError* error) {
  if (!IsInstalledDataDir(data_dir)) {
    return QDir(data_dir).filePath(HelpFileName(data_dir));
  }
  const QString user_copy = UserHelpFilePath(data_dir);
  if (user_copy.isEmpty()) {
    if (error) *error = {};
    return std::nullopt;
  }
  const std::string folder = QFile::encodeName(QFileInfo(user_copy).path()).toStdString();
  std::error_code failed;
  // A folder that already exists is no failure here, so later saves pass through as well.
  std::filesystem::create_directories(folder, failed);
  if (failed) {
    if (error) *error = {folder, failed.message()};
    return std::nullopt;
  }
  return user_copy;
}

}  // namespace quillory::windows
