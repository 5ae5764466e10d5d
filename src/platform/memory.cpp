// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/memory.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quillory::platform {
namespace {

// Huge pages pay below some hundreds of megabytes and cost above: loading a book of 100 MB took
// 0.56 times as long with the advice, one of 400 MB 0.61 times, but one of 1 GB 1.36 times, the
// kernel then having to find and clear that many huge pages at once (huge_bench,
// BM_LoadTextBook and BM_LoadHugeBook, with the advice and without it).
constexpr std::size_t kMostAdvised = std::size_t{512} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void AdviseHugePages([[maybe_unused]] void* data, [[maybe_unused]] std::size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (size > kMostAdvised) return;
  // Only whole huge pages inside the buffer can take the advice.
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kHugePage - 1) / kHugePage * kHugePage;
  const std::uintptr_t last = (begin + size) / kHugePage * kHugePage;
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

void* AllocateLargeBuffer(std::size_t size) {
  if (size < kHugePage) return std::malloc(size);
  // The whole last huge page is room too; only what is written of it is ever backed.
  const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
  void* const data = std::aligned_alloc(kHugePage, rounded);
  if (data != nullptr) AdviseHugePages(data, rounded);
  return data;
}

HugePageFill::HugePageFill(void* data, std::size_t size)
    : data_(static_cast<char*>(data)), size_(size), backed_(size) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // Only a buffer that AllocateLargeBuffer advised.
  if (reinterpret_cast<std::uintptr_t>(data) % kHugePage == 0 && size >= kHugePage &&
      size <= kMostAdvised) {
    backed_ = 0;
  }
#endif
}

void HugePageFill::Back([[maybe_unused]] std::size_t end) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  // A huge page held by the system is cleared in under 0.2 ms here, one fetched from the host in
  // about 2 ms.
  constexpr auto kSlow = std::chrono::microseconds(700);
  while (backed_ < end && backed_ < size_) {
    const std::size_t step = std::min(kHugePage, size_ - backed_);
    const auto start = std::chrono::steady_clock::now();
    if (::madvise(data_ + backed_, step, MADV_POPULATE_WRITE) != 0) {
      backed_ = size_;  // the writes back the pages themselves
      return;
    }
    backed_ += step;
    slow_ = std::chrono::steady_clock::now() - start > kSlow ? slow_ + 1 : 0;
    if (slow_ == 2) {
      if (backed_ < size_) ::madvise(data_ + backed_, size_ - backed_, MADV_NOHUGEPAGE);
      backed_ = size_;
    }
  }
#endif
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
  // The rows' offsets come in many allocations of tens of kilobytes, which glibc keeps in its
  // arenas after they are freed unless asked to trim them.
  ::malloc_trim(0);
#endif
}

}  // namespace quillory::platform
