#pragma once

#include <QByteArray>
#include <QString>

#include "platform/fileerror.h"

namespace quillory::platform {

// How the lines of a saved text end: CR LF, or LF alone for a file that was read with LF endings.
enum class LineEnd { kCrLf, kLf };

// Writes `text` followed by the line end as the whole content of the file at `path`, creating it
// when it does not exist. The new content replaces the old in one step, so a write that fails part
// way (disk full, the folder gone) leaves the old file whole. False, with the path and the system's
// reason in *error, when the file could not be written.
bool SaveTextFile(const QString& path, const QByteArray& text, LineEnd end, FileError* error);

}  // namespace quillory::platform
