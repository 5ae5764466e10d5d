#include "windows/helpfile.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace quillory::windows {

QString HelpFileName(const QString& data_dir) {
  const QString english = QString::fromLatin1(kHelpFileName);
  for (const QString& language : QLocale().uiLanguages()) {
    // "de-DE" and "de" alike take QuilloryHelp_de.txt.
    const QString code = language.section(QLatin1Char('-'), 0, 0);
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
  const QString user_data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (user_data.isEmpty()) return {};
  return QDir(user_data).filePath(QStringLiteral("quillory/") + HelpFileName(data_dir));
}

QString HelpFilePath(const QString& data_dir) {
  if (IsInstalledDataDir(data_dir)) {
    const QString user_copy = UserHelpFilePath(data_dir);
    if (!user_copy.isEmpty() && QFileInfo::exists(user_copy)) return user_copy;
  }
  return QDir(data_dir).filePath(HelpFileName(data_dir));
}

QString PrepareHelpSave(const QString& data_dir) {
  if (!IsInstalledDataDir(data_dir)) return QDir(data_dir).filePath(HelpFileName(data_dir));
  const QString user_copy = UserHelpFilePath(data_dir);
  // A folder that cannot be made shows up as the save's own failure, with its path.
  if (!user_copy.isEmpty()) QDir().mkpath(QFileInfo(user_copy).path());
  return user_copy;
}

}  // namespace quillory::windows
