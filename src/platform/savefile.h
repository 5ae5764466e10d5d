#pragma once

#include <QByteArray>
#include <QString>

#include "platform/fileerror.h"

namespace quillory::platform {

// How the lines of a saved text end: CR LF, or LF alone for a file that was read with LF endings.
enum class LineEnd { kCrLf, kLf };

// Writes `text` followed by the line end as the whole content of the file at `path`, creating it
// when it does not exist; a symbolic link is followed and kept. Success means that every byte
// reached the disk. A failed save (disk full, a file size limit, the folder gone) leaves the old
// file as it was. Anything that is not a regular file (a pipe, a device, a folder) is refused, and
// so is a file this process may not write, though its folder would let a new file replace it.
//
// The new content goes into a new file that takes the old one's owner, group, mode and extended
// attributes (ACLs among them) and replaces it in one rename. Where no such file can take the old
// one's place (a file of several hard links, a folder that takes no new file, an owner or group
// this process cannot give) the old file is written in place, after room for the new text has been
// claimed, and its old text is written back should the write fail. False, with the path and the
// system's reason in *error, when the file could not be written.
bool SaveTextFile(const QString& path, const QByteArray& text, LineEnd end, FileError* error);

}  // namespace quillory::platform
