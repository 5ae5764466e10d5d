// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/readablefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/filekind.h"

namespace quillory::platform {
namespace {

// Opens a regular file for sequential reading and owns its descriptor until destruction. Open
// checks the opened descriptor rather than the path, so the file that was checked is the one later
// read, and builds the object only once that check has passed. Read and Rewind share the
// descriptor's file offset, and their failures carry the path with the system's text for errno.
FileError ErrnoError(const std::string& path, int error_number) {
  return FileError{path, std::strerror(error_number)};
}

// Why a file of this kind is not read, in the words of the system's own reasons.
std::string NotRegularReason(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  const std::string kind = NotRegularKind(mode);
  return kind.empty() ? "Is not a regular file" : "Is " + kind + ", not a regular file";
}

}  // namespace

std::unique_ptr<ReadableFile> ReadableFile::Open(const std::string& path, FileError* error) {
  // Not blocking, so that a named pipe without a writer cannot hold the open; it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (error) *error = ErrnoError(path, errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // close() may overwrite errno, so the reason fstat failed is kept first.
    const int reason = errno;
    ::close(fd);
    if (error) *error = ErrnoError(path, reason);
    return nullptr;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    if (error) *error = FileError{path, NotRegularReason(st.st_mode)};
    return nullptr;
  }
  // Only the open needed O_NONBLOCK; the other status flags are written back as they were.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::unique_ptr<ReadableFile>(
      new ReadableFile(path, fd, static_cast<std::size_t>(st.st_size)));
}

ReadableFile::ReadableFile(std::string path, int fd, std::size_t size)
    : path_(std::move(path)), fd_(fd), size_(size) {}

ReadableFile::~ReadableFile() { ::close(fd_); }

long ReadableFile::Read(char* dest, std::size_t size, FileError* error) {
  for (;;) {
    const ssize_t n = ::read(fd_, dest, size);
    if (n >= 0) return static_cast<long>(n);
    // A signal that arrived before any byte was read is no error, so the call is repeated. A short
    // count is returned as it is, so callers read on until 0.
    if (errno == EINTR) continue;
    if (error) *error = ErrnoError(path_, errno);
    return -1;
  }
}

bool ReadableFile::Rewind(FileError* error) {
  if (::lseek(fd_, 0, SEEK_SET) == 0) return true;
  if (error) *error = ErrnoError(path_, errno);
  return false;
}

}  // namespace quillory::platform
