// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <functional>
#include <string>

#include "qt/keptfolder.h"
#include "qt/keptheader.h"
#include "qt/kepttext.h"
#include "qt/savedcontent.h"

namespace quillory::qt {

// A save that writes over a file in place first keeps the file's text in a copy of its own, so
// that a save cut off part way (the program killed, the power gone) leaves the old text somewhere.
// The copies live in the user's state folder, $XDG_STATE_HOME/quillory (~/.local/state/quillory
// by default), each a short header (the file's path, device, inode and birth time, when the save
// began, the size and SHA-256 of the text it wrote and of the text kept) followed by the kept
// bytes. The same folder keeps an editor's unsaved text when the program is ended by a signal, and
// the text a restore writes over.
//
// Only what this user made there is read: the folder is kept to this user alone (mode 0700), and
// a copy is read only when it is a regular file of this user's, not reached through a link, of at
// most kMostKeptBytes, and one of the first kMostCopies; anything else is left alone and said on
// standard error. A copy is matched by its header alone; its text is read only when offered.
// A copy stays until the user answers for it; one that no file matches any more (the file
// replaced, moved or gone), and one of a text a restore wrote over, is removed kKeptDays after it
// was made.
//
// Here the copies are written; the header's form is in keptheader.h, the folder in keptfolder.h,
// the reading in keptreading.h, the finding of a kept text for a file in kepttext.h, and the
// removal of copies past their time in keptcleanup.h.

// The copy kept for one save in place.
class KeptCopy {
 public:
  KeptCopy() = default;
  KeptCopy(const KeptCopy&) = delete;
  KeptCopy& operator=(const KeptCopy&) = delete;

  // Keeps `old`, the text of the file `path` (the system's bytes of its name) whose status is
  // `file`, before `saved` is written over it. The copy is on the disk when this returns;
  // `partway` runs once a part of it is written. False, with the reason, when no copy could be
  // kept.
  bool Keep(const std::string& path, const struct stat& file, const QByteArray& old,
            const SavedContent& saved, const std::function<void()>& partway, std::string* reason);

  // The file holds what it should (the new text on the disk, or the old one written back): this
  // save's copy goes. Copies of earlier saves stay until the user has answered for them.
  void Drop();

  // Where the copy is.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Keeps `text` for the file at `path` as a copy of `kind` (kUnsaved or kReplaced), on the disk
// when this returns. The copy's path in *copy; false, with the reason, when none could be kept.
bool KeepText(KeptKind kind, const std::string& path, const QByteArray& text, std::string* copy,
              std::string* reason);

}  // namespace quillory::qt
