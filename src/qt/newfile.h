// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quillory::qt {

// The new file of a save, made in the folder of the file it is to replace (the target), that takes
// the target's place in one rename once it is whole. Files are named by the system's bytes
// throughout, so that a name which is not UTF-8 is written as it is, and no other file beside it.
//
// Where the folder takes files without a name, the new file has none until it is complete;
// otherwise, and for a moment before the rename, it is named after the target and six random
// letters or digits. A process killed then leaves that file behind, marked as unsaved so that it
// is told from a user's file of the same shape ("book.txt.backup") and the next save may remove it
// (RemoveLeftovers). File systems without attributes get no mark and keep their leftovers.
class NewFile {
 public:
  // The extended attribute that marks the new file until it has taken the target's place.
  static constexpr char kUnsavedMark[] = "user.quillory.unsaved";

  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  // Removes the file, unless it took the target's place.
  ~NewFile();

  // Makes the file, marked, readable and writable by this user alone where it is to replace a
  // file (which gives it its own mode later), or with the mode any new file gets. False, with
  // errno.
  bool Open(const std::string& target, bool replaces);

  int fd() const { return fd_; }

  // Puts the file in the target's place and takes its mark away. False, with errno, and the target
  // as it was.
  bool Commit(const std::string& target);

 private:
  int fd_ = -1;
  std::string named_;  // the file's name while it has one of its own
};

// Removes the marked new files that earlier saves of `target` left beside it.
void RemoveLeftovers(const std::string& target);

// The folder that holds `file`: "." for a name without one.
std::string FolderOf(const std::string& file);

}  // namespace quillory::qt
