// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillory::platform {

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  // Huge pages pay below some hundreds of megabytes and cost above: loading a book of 100 MB took
  // 0.56 times as long with the advice, one of 400 MB 0.61 times, but one of 1 GB 1.36 times, the
  // kernel then having to find and clear that many huge pages at once (huge_bench,
  // BM_LoadTextBook and BM_LoadHugeBook, with the advice and without it).
  constexpr std::size_t kMostAdvised = std::size_t{512} << 20;
  if (size > kMostAdvised) return;
  // Only whole huge pages inside the buffer can take the advice.
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t last = (begin + size) / kHugePage * kHugePage;
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void* AllocateLargeBuffer(std::size_t size) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  if (size < kHugePage) return std::malloc(size);
  // Whole huge pages, the last one too: only those written to are ever backed.
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* const data = std::aligned_alloc(kHugePage, rounded);
  if (data != nullptr) AdviseHugePages(data, rounded);
  return data;
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  // Many allocations of tens of kilobytes (a book's row offsets, a PDF's pages) are kept in
  // glibc's arenas after they are freed unless it is asked to trim them.
  ::malloc_trim(0);
#endif
}

}  // namespace quillory::platform
