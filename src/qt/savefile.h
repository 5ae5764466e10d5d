// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <string>

#include "platform/fileerror.h"
#include "qt/keptcopy.h"

namespace quillory::qt {

// How the lines of a saved text end: CR LF, or LF alone for a file that was read with LF endings.
enum class LineEnd { kCrLf, kLf };

// What a save did: saved, or not, and then what is at the path.
enum class SaveStatus {
  kSaved,
  kUnchanged,  // not saved: the file is as it was before
  kNoFile,     // not saved: there was no file at the path, and there is none
  // Not saved, and the file was written in place part way: its old text could not be written
  // back, and is kept aside, to be offered back when the file is next opened (FindKeptText).
  kDamaged,
};

// Writes `text` followed by the line end as the whole content of the file at `path` (the system's
// bytes of its name, which need not be UTF-8), creating it when it does not exist; a symbolic link
// is followed and kept. kSaved means that every byte reached the disk. A failed save (disk full, a
// file size limit, the folder gone) leaves the old file as it was. Anything that is not a regular
// file (a pipe, a device, a folder) is refused, and so is a file this process may not write,
// though its folder would let a new file replace it.
//
// The new content goes into a new file that takes the old one's owner, group, mode and extended
// attributes (ACLs among them) and replaces it in one rename. Where no such file can take the old
// one's place (a file of several hard links, a folder that takes no new file, an owner or group
// this process cannot give) the old file is written in place, after room for the new text has been
// claimed and a copy of its old text is on the disk (keptcopy.h), which goes once the new text is
// on the disk: a save cut off part way leaves the old text in the copy. The old text is written
// back should the write fail. With the reason (and the path) in *error when the file could not
// be written.
SaveStatus SaveTextFile(const std::string& path, const QByteArray& text, LineEnd end,
                        platform::FileError* error);

// Puts a kept text (keptcopy.h) back into the file at `path`, byte for byte, as a save writes it,
// and removes its copy. What the file held is first kept itself, as a copy of kind kReplaced whose
// path goes into *replaced (empty when there was no file); nothing is written when it cannot be
// kept. kSaved when the file holds the kept text.
SaveStatus RestoreKeptText(const std::string& path, const KeptText& kept,
                           platform::FileError* error, std::string* replaced = nullptr);

// Why no file may be written at `path` (the system's bytes of its name): what is there, after
// following symbolic links, is not a regular file (a pipe, a device, a socket, a folder), or it is
// the very file `kept` names (the same device and inode), the book a document is printed from.
// Empty when a file may be written there, also when there is nothing there yet. Saves and printing
// into a file ask it alike, so that both refuse the same things in the same words.
std::string RefusedTarget(const std::string& path, const std::string& kept = {});

// Moments of a save at which a test may stop the saving process, to kill it there.
enum class SavePoint {
  kTemporaryPartial,  // the new file holds the text but not yet its line end
  kTemporaryWritten,  // the new file holds all of it, not yet synced to the disk
  kBeforeRename,      // the new file is on the disk and is about to replace the old one
  kAfterRename,       // the new file has replaced the old one, which is gone
  kInPlaceClaimed,    // in place: the room is claimed, nothing kept aside or written yet
  kInPlaceKeeping,    // in place: the copy of the old text is written in part, not yet named
  kInPlaceKept,       // in place: the copy of the old text is on the disk, the file untouched
  kInPlacePartial,    // in place: the text is written over the old one, its line end not yet
  kInPlaceWritten,    // in place: all of it is written, not yet synced to the disk
  kInPlaceSynced,     // in place: the new text is on the disk, its copy of the old not yet gone
};

// Called at each of those moments of every save, on the saving thread. Nothing is called unless
// a test sets it; the saves do the same either way.
using SavePointHook = void (*)(SavePoint);
void SetSavePointHook(SavePointHook hook);

}  // namespace quillory::qt
