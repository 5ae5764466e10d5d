// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/settings.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>

#include "platform/filekind.h"

namespace quillory::qt {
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

QSettings* Settings::File() const {
  if (!file_ && !refused_) {
    // Only a regular file is read: QSettings would wait for ever on a named pipe, and read a
    // device without end.
    const QByteArray name = QFile::encodeName(path_);
    struct stat there {};
    if (::stat(name.constData(), &there) == 0 && !S_ISREG(there.st_mode)) {
      refused_ = true;
      const std::string kind = platform::NotRegularKind(there.st_mode);
      std::fprintf(stderr,
                   "quillory: the settings file %s is %s, not a regular file, so it is not read: "
                   "Quillory starts with its defaults and remembers no choice in this run. Remove "
                   "it, and the choices are remembered again.\n",
                   name.constData(), kind.empty() ? "something else" : kind.c_str());
    } else {
      file_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
    }
  }
  return file_.get();
}

QVariant Settings::Read(const char* key, const QString& which) const {
  QSettings* file = File();
  return file ? file->value(KeyOf(key, which)) : QVariant();
}

void Settings::Write(const char* key, const QString& which, const QVariant& value) {
  if (!File()) return;
  QSettings& file = *File();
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

}  // namespace quillory::qt
