// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

namespace quillory::platform {
namespace {

QString UserSettingsPath() {
  // QStandardPaths follows $XDG_CONFIG_HOME, and ~/.config without it.
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/quillory/quillory.conf");
}

// A printer's name may hold "/", which would open a group of the file.
QString KeyOf(const char* key, const QString& which) {
  QString full = QString::fromLatin1(key);
  if (!which.isEmpty()) {
    full += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(which));
  }
  return full;
}

}  // namespace

Settings::Settings() : Settings(UserSettingsPath()) {}

Settings::Settings(const QString& path) : path_(path) {}

Settings::~Settings() = default;

QSettings& Settings::File() const {
  if (!file_) file_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
  return *file_;
}

QVariant Settings::Read(const char* key, const QString& which) const {
  return File().value(KeyOf(key, which));
}

void Settings::Write(const char* key, const QString& which, const QVariant& value) {
  QSettings& file = File();
  if (value.isValid()) {
    file.setValue(KeyOf(key, which), value);
  } else {
    file.remove(KeyOf(key, which));
  }
  // At once, so that a program that ends abruptly keeps the choice; a failure stays unsaid.
  file.sync();
}

std::optional<QString> RecallPrintFile(const Settings& settings) {
  std::optional<QString> file = settings.Recall(choices::kPrintFile);
  if (!file || file->isEmpty() || !QDir::isAbsolutePath(*file)) return std::nullopt;
  return file;
}

}  // namespace quillory::platform
