// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory::app {

// Installs the program's own translation for the user's language (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), from the folder `translations_dir`, and with it Qt's own for the same language. A
// language the program has no translation of keeps every text in English, Qt's dialogs too.
// Returns the language installed, such as "de", or nothing.
QString InstallTranslations(const QString& translations_dir);

}  // namespace quillory::app
