// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>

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

// Hands memory that was freed but is still held by the allocator back to the system, as far as
// it can: after a large book is freed, so that the process shrinks again.
void ReleaseFreedMemory();

}  // namespace quillory::platform
