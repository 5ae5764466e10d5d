// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory::qt {
class Settings;
}  // namespace quillory::qt

namespace quillory::windows {

// The folder Load Text File's dialog starts in: the data folder, where the example book is, the
// first time; after that the folder of the book loaded last. Without settings, always the data
// folder.
QString OpenDialogFolder(const qt::Settings* settings, const QString& data_dir);

// Remembers the folder of the book at `path`, loaded just now, for the next dialog. An installed
// data folder is never where the user's books are: after its example book the dialog starts in
// the home folder.
void RememberBookFolder(qt::Settings* settings, const QString& data_dir, const QString& path);

}  // namespace quillory::windows
