#pragma once

#include <cstddef>

namespace quillory::platform {

// Hints that a large buffer about to be filled be backed by huge pages where the system offers
// them, which spares the many page faults of filling it a small page at a time. Only a hint:
// nothing changes where the system has no such pages.
void AdviseHugePages(void* data, std::size_t size);

}  // namespace quillory::platform
