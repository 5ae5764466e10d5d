// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QDateTime>
#include <functional>
#include <optional>
#include <string>

namespace quillory::platform {

// A save that writes over a file in place first keeps the file's text in a copy of its own, so
// that a save cut off part way (the program killed, the power gone) leaves the old text somewhere.
// The copies live in the user's state folder, $XDG_STATE_HOME/quillory (~/.local/state/quillory
// by default), each a short header (the file's path, device and inode, when the save began, the
// size and SHA-256 of the text it wrote) followed by the file's old bytes.

// The content a save writes, as the copy records it, to tell later whether the save finished.
struct SavedContent {
  qint64 size = 0;
  QByteArray sha256;
};
SavedContent ContentOf(const QByteArray& text, const QByteArray& end = {});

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

  // The file holds what it should (the new text on the disk, or the old one written back): the
  // copy goes, and with it the copies of earlier saves of the same file that did not finish.
  void Drop();

  // Where the copy is.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// The folder of the copies; empty when there is none, with neither $XDG_STATE_HOME nor $HOME an
// absolute path.
std::string KeptCopyFolder();

// The old text of a file, kept by a save that did not finish.
struct KeptText {
  std::string copy;  // the copy's path
  QByteArray text;   // what the file held before that save
  QDateTime begun;   // when that save began
};

// The text kept by a save of the file at `path` (links followed) that did not finish and left the
// file holding neither that save's text nor its old one. Copies that are no longer needed (the
// save had finished, or had not yet written anything) are removed on the way. Nothing when there
// is none.
std::optional<KeptText> FindKeptText(const std::string& path);

// Removes the copy: the file stays as it is.
void DropKeptText(const KeptText& kept);

}  // namespace quillory::platform
