#pragma once

// The platform services the editor and help windows are built with, from the windows' stand-ins:
// message boxes that record instead of waiting, a clock that stands still, and a dialog and
// printer they never use. Files are real ones, in a temporary folder that serves as the data
// folder.

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "platform/linereader.h"
#include "windows/services.h"
#include "windows/standins.h"

namespace quillory::windows::testing {

using standins::BecomesActive;
using standins::Message;
using RecordedMessages = standins::MessageLog;

// The dialog and the printer are never used by the editor and help windows.
struct StubServices : standins::StandInServices {
  StubServices() { clock.time = {14, 5}; }

  QString Path(const QString& name) const { return dir.filePath(name); }
};

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace quillory::windows::testing
