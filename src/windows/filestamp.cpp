// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/filestamp.h"

#include <sys/stat.h>

namespace quillory::windows {
namespace {

// Takes a file's identity, size and times from a single stat call, so they belong together. Each
// time becomes one count: 2 s and 5 ns give 2,000,000,005.
std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<FileStamp> StampOf(const std::string& path) {
  struct stat file {};
  // A missing file and an unreachable one both give nothing.
  if (::stat(path.c_str(), &file) != 0) return std::nullopt;
  return FileStamp{file.st_dev, file.st_ino, static_cast<std::uintmax_t>(file.st_size),
                   Nanoseconds(file.st_mtim), Nanoseconds(file.st_ctim)};
}

}  // namespace quillory::windows
