// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "platform/memory.h"

namespace quillory::bench {

// The least that a load keeping the text must do, as the yardstick of the load's figures: the
// whole file read with read(2) into one buffer of its size (huge pages advised, as the document
// does) and its CR bytes counted with memchr, nothing more. The count, or -1 when the file cannot
// be read.
inline std::int64_t ReadFloor(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return -1;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  const auto buffer = std::make_unique_for_overwrite<char[]>(size + 1);
  platform::AdviseHugePages(buffer.get(), size);
  std::size_t held = 0;
  while (held < size) {
    const ssize_t n = ::read(fd, buffer.get() + held, size - held);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return -1;
    }
    held += static_cast<std::size_t>(n);
  }
  ::close(fd);
  std::int64_t crs = 0;
  const char* at = buffer.get();
  const char* const end = at + held;
  while (const void* cr = std::memchr(at, '\r', static_cast<std::size_t>(end - at))) {
    ++crs;
    at = static_cast<const char*>(cr) + 1;
  }
  return crs;
}

}  // namespace quillory::bench
