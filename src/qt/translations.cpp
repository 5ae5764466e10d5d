// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <memory>

#include "platform/version.h"

namespace quillory::qt {
namespace {

// Installs `translator` for the rest of the run; the application owns it.
void Install(std::unique_ptr<QTranslator> translator) {
  QCoreApplication::installTranslator(translator.get());
  translator.release()->setParent(QCoreApplication::instance());
}

}  // namespace

QString InstallTranslations(const QString& translations_dir) {
  auto own = std::make_unique<QTranslator>();
  if (!own->load(QLocale(), QStringLiteral("quillory"), QStringLiteral("_"), translations_dir)) {
    return {};
  }
  const QString language = own->language().section(QLatin1Char('_'), 0, 0);
  Install(std::move(own));
  // Qt's dialogs speak the program's language, and only that: half a window in another language
  // would be worse than one all in English.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(QStringLiteral("qtbase_") + language,
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    Install(std::move(qt));
  }
  return language;
}

QString DataDir() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                         QString::fromUtf8(kDataFromBin));
}

std::string HeaderText() {
  return QCoreApplication::translate("Header", "Page",
                                     "the word of each page's header, before its number")
             .toStdString() +
         ' ';
}

}  // namespace quillory::qt
