// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

namespace quillory::qt {

// Installs the program's own translation for the user's language (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG), from the folder `translations_dir`, and with it Qt's own for the same language. A
// language the program has no translation of keeps every text in English, Qt's dialogs too.
// Returns the language installed, such as "de", or nothing.
QString InstallTranslations(const QString& translations_dir);

// The data folder as seen from the running program, in the build tree and in an installation;
// the program's and the tools' translations are in its translations folder.
QString DataDir();

// The header text of each page in the user's language, once the translations are installed:
// "Page ", "Seite ". Here rather than in the window, so that the tools can speak it too.
std::string HeaderText();

}  // namespace quillory::qt
