// SPDX-License-Identifier: GPL-3.0-or-later
// The four empty pages at the end of a booklet: only a whole sheet of pages without a text row,
// with pages besides them, can be left out.
#include "booklet/emptypages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "support/books.h"

namespace quillory::booklet {
namespace {

TEST(EmptyEndPagesTest, OnlyFourPagesWithoutTextAfterTheRest) {
  const struct {
    const char* name;
    std::string_view bytes;
    std::int64_t pages;  // the booklet's, padded
    std::int64_t empty;
  } cases[] = {
      {"four pages in use, padded by four", "a\r\n#NP\r\nb\r\n#NP\r\nc\r\n#NP\r\nd\r\n", 8, 4},
      {"eight pages in use, padded by four",
       "1\r\n#NP\r\n2\r\n#NP\r\n3\r\n#NP\r\n4\r\n#NP\r\n5\r\n#NP\r\n6\r\n#NP\r\n7\r\n#NP\r\n8\r\n",
       12, 4},
      {"text on the fifth page", "a\r\n#NP\r\nb\r\n#NP\r\nc\r\n#NP\r\nd\r\n#NP\r\ne\r\n", 8, 0},
      {"text on the last of the four", "a\r\n#NP\r\n#NP\r\n#NP\r\n#NP\r\n#NP\r\n#NP\r\nlast\r\n", 8,
       0},
      {"blank lines hold no text", "a\r\n#NP\r\nb\r\n#NP\r\nc\r\n#NP\r\nd\r\n#NP\r\n\r\n\r\n", 8,
       4},
      {"one sheet is never left out", "a\r\n", 4, 0},
      {"nor is the empty book", "", 4, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Book book = support::BookOf(c.bytes);
    ASSERT_EQ(PageTotal(book), c.pages);
    EXPECT_EQ(EmptyEndPages(book), c.empty);
  }
}

}  // namespace
}  // namespace quillory::booklet
