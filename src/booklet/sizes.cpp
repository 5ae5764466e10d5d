// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/sizes.h"

#include <cstdio>

namespace quillory::booklet {

// Writes byte counts as short text; OutOfMemoryReason puts ShownSize's result in brackets after
// its sentence, or leaves the brackets out for 0.
std::string ShownSize(std::uint64_t bytes) {
  // The largest 64-bit count, "18446744073.7 GB", takes 17 bytes with its ending zero.
  char size[32];
  const auto b = static_cast<double>(bytes);
  if (b >= kBytesPerGigabyte) {
    std::snprintf(size, sizeof size, "%.1f GB", b / kBytesPerGigabyte);
  } else {
    std::snprintf(size, sizeof size, "%.1f MB", b / kBytesPerMegabyte);
  }
  return size;
}

std::string OutOfMemoryReason(std::uint64_t book_bytes) {
  std::string reason = "The book is too large for this machine's memory";
  if (book_bytes > 0) reason += " (" + ShownSize(book_bytes) + ")";
  return reason;
}

}  // namespace quillory::booklet
