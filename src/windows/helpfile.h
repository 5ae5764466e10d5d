#pragma once

#include <QDir>
#include <QString>

namespace quillory::windows {

// The help text shown by the help window and edited by the help editor.
inline QString HelpFilePath(const QString& data_dir) {
  return QDir(data_dir).filePath(QStringLiteral("QuilloryHelp.txt"));
}

}  // namespace quillory::windows
