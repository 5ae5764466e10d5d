// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <optional>
#include <string>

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

inline constexpr qint64 kMostKeptBytes = qint64{64} << 20;
inline constexpr int kMostCopies = 100;
inline constexpr int kKeptDays = 30;

// The content a save writes, as the copy records it, to tell later whether the save finished.
struct SavedContent {
  qint64 size = 0;
  QByteArray sha256;
};
SavedContent ContentOf(const QByteArray& text, const QByteArray& end = {});

// What a copy holds.
enum class KeptKind {
  kSave,      // the old text of a file that a save wrote over in place
  kUnsaved,   // an editor's text that was not saved when the program was ended by a signal
  kReplaced,  // what a file held before a restore wrote a kept text over it
};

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

// The folder of the copies; empty when there is none, with neither $XDG_STATE_HOME nor $HOME an
// absolute path.
std::string KeptCopyFolder();

// A text kept for a file, offered back when the file is opened.
struct KeptText {
  std::string copy;  // the copy's path
  QByteArray text;   // what the file held before that save, or the unsaved text
  QDateTime begun;   // when that save began, or when the text was kept
  KeptKind kind = KeptKind::kSave;
  // The copy was made from the very file at the path (its device, inode and birth time, changed
  // since that save began). False for a copy matched by the file's name alone: the file there now
  // was replaced or made anew since.
  bool same_file = true;
};

// The text kept for the file at `path` (links followed): by a save of that very file that did not
// finish and left the file holding neither that save's text nor its old one, by a save of the
// file that had that name, or at a signal that ended the program while an editor held unsaved
// changes of it. Copies that are no longer needed (the file holds the text kept or the text the
// save wrote) are removed on the way, and so are those past their time. Nothing when there is
// none.
std::optional<KeptText> FindKeptText(const std::string& path);

// Removes the copy: the file stays as it is.
void DropKeptText(const KeptText& kept);

}  // namespace quillory::qt
