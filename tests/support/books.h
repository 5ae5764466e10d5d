// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Books made from bytes held in memory, for the tests of what comes after the load.

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>

#include "booklet/book.h"
#include "booklet/bytesource.h"

namespace quillory::support {

// The book that a file of these bytes loads as, read `block` bytes at a time.
inline booklet::Book BookOf(std::string_view bytes,
                            std::size_t block = booklet::MemorySource::kDefaultBlock) {
  booklet::Book book;
  booklet::MemorySource reader(bytes, block);
  EXPECT_EQ(booklet::LoadLines(book, reader), booklet::LoadStatus::kLoaded);
  return book;
}

}  // namespace quillory::support
