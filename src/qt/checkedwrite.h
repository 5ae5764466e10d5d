// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace quillory::qt {

// Writes all `size` bytes at `offset` of the file open at `fd`, going on after interruptions and
// short writes. False, with errno set (EIO for a write that took nothing), when the file took
// less.
bool WriteAllAt(int fd, const char* data, std::size_t size, off_t offset);

// Reads all `size` bytes at `offset` of the file open at `fd`, going on after interruptions and
// short reads. False, with errno set (EIO for a file that ends first), when it holds fewer.
bool ReadAllAt(int fd, char* data, std::size_t size, off_t offset);

// Puts the entries of `folder` on the disk, so that a new name or a rename in it lasts.
void SyncFolder(const std::string& folder);

}  // namespace quillory::qt
