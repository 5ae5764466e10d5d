#include "windows/helpfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillory::windows {
bool IsInstalledDataDir(const QString& data_dir) {
  return QFileInfo::exists(QDir(data_dir).filePath(QString::fromLatin1(kInstalledMarker)));
}

QString UserHelpFilePath() {
  const QString user_data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (user_data.isEmpty()) return {};
  return QDir(user_data).filePath(QStringLiteral("quillory/") + QString::fromLatin1(kHelpFileName));
}

QString HelpFilePath(const QString& data_dir) {
  if (IsInstalledDataDir(data_dir)) {
    const QString user_copy = UserHelpFilePath();
    if (!user_copy.isEmpty() && QFileInfo::exists(user_copy)) return user_copy;
  }
  return QDir(data_dir).filePath(QString::fromLatin1(kHelpFileName));
}

QString PrepareHelpSave(const QString& data_dir) {
  if (!IsInstalledDataDir(data_dir))
    return QDir(data_dir).filePath(QString::fromLatin1(kHelpFileName));
  const QString user_copy = UserHelpFilePath();
  // A folder that cannot be made shows up as the save's own failure, with its path.
  if (!user_copy.isEmpty()) QDir().mkpath(QFileInfo(user_copy).path());
  return user_copy;
}

}  // namespace quillory::windows
