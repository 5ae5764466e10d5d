// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quillory::windows {

// What shows that a file was changed: which file it is (its device and inode, so that another
// file put in its place counts, as `cp -p`, `rsync -t` or `tar x` leave one of the same size and
// time), its size, its modification time, and its status change time, which no program can set
// back; the times in nanoseconds.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  std::uintmax_t size = 0;
  std::int64_t modified = 0;
  std::int64_t changed = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` (symbolic links followed); nothing when there is none to read.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace quillory::windows
