// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/checkedwrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace quillory::qt {

// The file position of `fd` is neither used nor moved. On failure, pieces already written stay in
// the file.
bool WriteAllAt(int fd, const char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A return of 0 sets no errno, so a caller would otherwise report a stale reason.
      if (n == 0) errno = EIO;
      return false;
    }
    // If 4 of 10 bytes at offset 100 are taken, the next turn writes 6 at 104.
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

// On failure `data` may already hold the leading bytes.
bool ReadAllAt(int fd, char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the file shrank meanwhile
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

// Best effort: a failed open or sync is not reported to the caller.
void SyncFolder(const std::string& folder) {
  // A folder can only be opened for reading, which is enough for fsync.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace quillory::qt
