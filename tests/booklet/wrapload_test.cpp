// SPDX-License-Identifier: GPL-3.0-or-later
// Long lines wrapped by the load: the rows they make are rows like any other.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "booklet/book.h"
#include "booklet/bytesource.h"

namespace quillory::booklet {
namespace {

Book Load(const std::string& bytes, std::int64_t width, std::size_t block) {
  LoadOptions options;
  options.format.wrap_width = width;
  Book book;
  MemorySource reader(bytes, block);
  EXPECT_EQ(LoadLines(book, reader, options), LoadStatus::kLoaded);
  return book;
}

// The text rows and where they stand; every other body row is empty.
using Rows = std::vector<std::pair<std::int64_t, std::string>>;

Rows TextRows(const Book& book) {
  Rows rows;
  for (std::int64_t i = 0; i < book.rows.size(); ++i) {
    if (i % 36 >= 2 && !book.rows.Row(i).empty()) rows.emplace_back(i, book.rows.Row(i));
  }
  return rows;
}

TEST(WrappedLoadTest, LongLinesBecomeRowsOfTheWidth) {
  struct Case {
    const char* what;
    std::string bytes;
    std::int64_t width;
    Rows rows;
    std::int64_t pages = 4;
  };
  // "é" is two bytes; a last line of the byte FF makes the same text Windows-1252.
  const std::string utf8 =
      "f\r\ncaf\xC3\xA9 cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
      "e\r\n";
  const Case cases[] = {
      {"at the last space that fits",
       "first\r\nthe quick brown fox jumps\r\n",
       10,
       {{2, "first"}, {3, "the quick"}, {4, "brown fox"}, {5, "jumps"}}},
      {"a word longer than the width",
       "f\r\nabcdefghij\r\n",
       3,
       {{2, "f"}, {3, "abc"}, {4, "def"}, {5, "ghi"}, {6, "j"}}},
      {"lines that end at LF",
       "f\nthe quick brown\n",
       9,
       {{2, "f"}, {3, "the quick"}, {4, "brown"}}},
      {"the first line is kept, then wrapped",
       "# a long comment\r\nx\r\n",
       8,
       {{2, "# a long"}, {3, "comment"}, {4, "x"}}},
      {"a comment is dropped whole",
       "f\r\n# a comment that is long\r\nx\r\n",
       5,
       {{2, "f"}, {3, "x"}}},
      {"a marker longer than the width breaks the page",
       "f\r\n# break the page here np\r\nnext\r\n",
       5,
       {{2, "f"}, {38, "next"}}},
      {"a row that wrapping makes may begin with #",
       "f\r\nabc #def\r\n",
       4,
       {{2, "f"}, {3, "abc"}, {4, "#def"}}},
      {"UTF-8 counts code points",
       utf8,
       10,
       {{2, "f"},
        {3, "caf\xC3\xA9 cr\xC3\xA8me"},
        {4,
         "br\xC3\xBBl\xC3\xA9"
         "e"}}},
      {"Windows-1252 counts bytes, though the book looked like UTF-8 that far",
       utf8 + "\xFF\r\n",
       10,
       {{2, "f"},
        {3, "caf\xC3\xA9"},
        {4, "cr\xC3\xA8me"},
        {5,
         "br\xC3\xBBl\xC3\xA9"
         "e"},
        {6, "\xFF"}}},
      {"no width: one row however long",
       "f\r\nthe quick brown fox\r\n",
       0,
       {{2, "f"}, {3, "the quick brown fox"}}},
  };
  for (const Case& c : cases) {
    for (const std::size_t block : {std::size_t{3}, MemorySource::kDefaultBlock}) {
      const Book book = Load(c.bytes, c.width, block);
      EXPECT_THAT(TextRows(book), ::testing::ElementsAreArray(c.rows))
          << c.what << ", read " << block << " bytes at a time";
      EXPECT_EQ(PageTotal(book), c.pages) << c.what;
    }
  }
}

// Wrapped rows fill their page, the next page takes its header, and the page count grows to
// hold them.
TEST(WrappedLoadTest, RowsFillPagesAndPadToWholeSheets) {
  std::string line;
  for (int i = 0; i < 150; ++i) line += std::to_string(i % 10) + " ";
  const Book book = Load("f\r\n" + line + "\r\nz\r\n", 1, 7);
  // 150 one-character rows and one empty row for the trailing space, after the first line.
  EXPECT_EQ(book.rows.Row(2), "f");
  EXPECT_EQ(book.rows.Row(3), "0");
  EXPECT_EQ(book.rows.Row(35), "2");  // the 33rd row of the line
  EXPECT_EQ(book.rows.Row(36), "Page  2");
  EXPECT_EQ(book.rows.Row(38), "3");
  // Body rows go 34 to a page: the line's empty last row is body row 151, "z" the next, on page 5.
  const std::int64_t z = 152;
  const std::int64_t at = z / 34 * 36 + 2 + z % 34;
  EXPECT_EQ(book.rows.Row(at - 2), "9");
  EXPECT_EQ(book.rows.Row(at - 1), "");
  EXPECT_EQ(book.rows.Row(at), "z");
  EXPECT_EQ(PageTotal(book), 8);
  EXPECT_EQ(book.row_count, 36 * 8 - 1);
}

}  // namespace
}  // namespace quillory::booklet
