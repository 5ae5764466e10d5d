// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/fileerror.h"

namespace quillory::platform {

// A file opened for reading its bytes from the start to the end. Open() fails with the path and the
// system's reason for a file that is missing or unreadable, and for anything that is not a regular
// file once symbolic links are followed (a folder, a named pipe, a device): those are refused
// without waiting on them, since only a regular file has an end to read to.
class ReadableFile {
 public:
  static std::unique_ptr<ReadableFile> Open(const std::string& path, FileError* error);
  ReadableFile(const ReadableFile&) = delete;
  ReadableFile& operator=(const ReadableFile&) = delete;
  ~ReadableFile();

  // Copies up to `size` further bytes into `dest`: their number, 0 at the end, -1 on a read error.
  long Read(char* dest, std::size_t size, FileError* error);

  // Goes back to the file's first byte, so that it is read again from there.
  bool Rewind(FileError* error);

  // The file's length in bytes when it was opened.
  std::size_t Size() const { return size_; }

 private:
  ReadableFile(std::string path, int fd, std::size_t size);

  std::string path_;
  int fd_;
  std::size_t size_;
};

}  // namespace quillory::platform
