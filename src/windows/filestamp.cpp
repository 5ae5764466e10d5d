#include "windows/filestamp.h"

#include <system_error>

namespace quillory::windows {

std::optional<FileStamp> StampOf(const std::string& path) {
  const std::filesystem::path file(path);
  std::error_code error;
  FileStamp stamp;
  stamp.size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  stamp.modified = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return stamp;
}

}  // namespace quillory::windows
