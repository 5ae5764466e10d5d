// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/memory.h"

namespace quillory::bench {

// The least that a load keeping the text must do, as the yardstick of the load's figures: the
// whole file read with read(2) into one buffer of its size, aligned to a huge page and with huge
// pages advised, and its `terminator` bytes (CR unless told) counted with memchr, nothing more.
// The count, or -1 when the file cannot be read. Counting LF in a file of LF lines is the same
// work as counting CR in one of CR LF lines; counting CR there only reads. Without `advise`, the
// same buffer on small pages, to weigh the advice.
inline std::int64_t ReadFloor(const std::string& path, char terminator = '\r', bool advise = true) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return -1;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  // Whole huge pages from the first byte, so that the advice covers all of the buffer.
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const std::size_t room = (size + 1 + kHugePage - 1) / kHugePage * kHugePage;
  const std::unique_ptr<char, decltype(&std::free)> buffer(
      static_cast<char*>(std::aligned_alloc(kHugePage, room)), &std::free);
  if (!buffer) {
    ::close(fd);
    return -1;
  }
  if (advise) platform::AdviseHugePages(buffer.get(), room);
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
  std::int64_t count = 0;
  const char* at = buffer.get();
  const char* const end = at + held;
  while (const void* found = std::memchr(at, terminator, static_cast<std::size_t>(end - at))) {
    ++count;
    at = static_cast<const char*>(found) + 1;
  }
  return count;
}

}  // namespace quillory::bench
