#pragma once

#include <QByteArray>
#include <QString>

#include "platform/fileerror.h"

namespace quillory::platform {

// Writes `text` followed by CR LF as the whole content of the file at `path`, creating it when it
// does not exist. The new content replaces the old in one step, so a write that fails part way
// (disk full, the folder gone) leaves the old file whole. False, with the path and the system's
// reason in *error, when the file could not be written.
bool SaveTextFile(const QString& path, const QByteArray& text, FileError* error);

}  // namespace quillory::platform
