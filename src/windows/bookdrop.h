// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <string>

namespace quillory::windows {

// What a drop on the main window gives: the one book file to load, or why it loads nothing.
struct BookDrop {
  std::string path;  // the file's path as the system's bytes; empty when refused
  QString refusal;   // the message that says why nothing is loaded
};

// Takes the files dropped: exactly one file, not a folder, on this machine, named by the bytes the
// URL holds, whether or not they are UTF-8.
BookDrop DroppedBook(const QList<QUrl>& urls);

}  // namespace quillory::windows
