// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>

namespace quillory::platform {

// Hints that a large buffer about to be filled be backed by huge pages where the system offers
// them, which spares the many page faults of filling it a small page at a time; a buffer too large
// for that to pay (past 512 MiB) is left to small pages. Only a hint: nothing changes where the
// system has no such pages.
void AdviseHugePages(void* data, std::size_t size);

// Room for a large buffer about to be filled, to be freed with std::free, or nullptr where it
// cannot be had. Where it spans huge pages it begins at one and takes AdviseHugePages's advice, so
// that the advice covers all of it rather than the huge pages that happen to lie inside.
void* AllocateLargeBuffer(std::size_t size);

// Fills a buffer from AllocateLargeBuffer with memory from its start on, ahead of the writes, and
// keeps the huge-page advice only while huge pages come fast. On a virtual machine whose host takes
// back the memory the system left free (after about two seconds here), a huge page is cleared in
// about twelve times as long as one still held, and a load after such a pause was 1.25 times as
// long with the advice as without it, while back to back the advice made it 0.6 times as long.
// So the pages are backed here a huge page at a time, timed, and after two slow ones in a row the
// rest of the buffer goes back to small pages, which the system still holds.
class HugePageFill {
 public:
  HugePageFill(void* data, std::size_t size);
  // Backs the buffer up to `end` bytes from its start, or a little past it.
  void Reach(std::size_t end) {
    if (end > backed_) Back(end);
  }

 private:
  void Back(std::size_t end);

  char* data_;
  std::size_t size_;
  std::size_t backed_;  // the bytes backed so far, from the start; all of them when not advised
  int slow_ = 0;        // slow huge pages in a row
};

// Hands memory that was freed but is still held by the allocator back to the system, as far as
// it can: after a large book is freed, so that the process shrinks again.
void ReleaseFreedMemory();

}  // namespace quillory::platform
