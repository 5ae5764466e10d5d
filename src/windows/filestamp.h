#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace quillory::windows {

// What shows that a file was changed: its size and its modification time, in the file system's
// own resolution.
struct FileStamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type modified{};

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at `path` (symbolic links followed); nothing when there is none to read.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace quillory::windows
