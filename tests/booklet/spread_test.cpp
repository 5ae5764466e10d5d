// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/spread.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

#include "booklet/book.h"
#include "support/books.h"

namespace quillory::booklet {
namespace {

using support::BookOf;

// The rows of page `page` as the document gives them.
PageRows PageOf(const Book& book, std::int64_t page) {
  PageRows rows;
  // Pages count from 1 and rows from 0, so page 2 covers rows 36 to 71. On the last page r = 35
  // asks for one row past the end, which reads as empty and keeps the list at 36 entries.
  for (int r = 0; r < 36; ++r) rows.push_back(book.rows.Row(36 * (page - 1) + r));
  return rows;
}

struct SpreadCase {
  const char* page_text;
  int left;
  int right;
};

void ExpectSpreads(const Book& book, std::initializer_list<SpreadCase> cases) {
  for (const SpreadCase& c : cases) {
    const Spread spread = PagesShow(book, c.page_text);
    SCOPED_TRACE(c.page_text);
    EXPECT_TRUE(spread.in_booklet);
    EXPECT_EQ(spread.left, PageOf(book, c.left));
    EXPECT_EQ(spread.right, PageOf(book, c.right));
    // Comparing with PageOf alone would let a mistake in the row arithmetic pass if both sides
    // shared it; the header text pins the page number independently.
    EXPECT_EQ(spread.left[0], "Page  " + std::to_string(c.left));
    EXPECT_EQ(spread.right[0], "Page  " + std::to_string(c.right));
    // What prints and what the print queue names is the sheet side shown.
    const std::int64_t page = ParsePageNumber(c.page_text).value_or(0);
    const std::pair<std::int64_t, std::int64_t> shown{c.left, c.right};
    EXPECT_EQ(SheetSidePages(page, PageTotal(book)), shown);
  }
}

TEST(PagesShowTest, FourPages) {
  const Book book = BookOf("one line");
  // The two pages of a side add up to the page total plus 1, with the even one on the left: of
  // four pages, 1 goes with 4 and 2 with 3.
  ExpectSpreads(book, {{"1", 4, 1}, {"2", 2, 3}, {"3", 2, 3}, {"4", 4, 1}});
  const Spread first = PagesShow(book, "1");
  EXPECT_EQ(first.right[2], "one line");
  EXPECT_EQ(first.left[35], "");  // row 143, one past the last
}

TEST(PagesShowTest, EightPages) {
  // Four markers make five pages of text, and the booklet is filled up to the next multiple of
  // four, so pages 6 to 8 hold no text.
  const Book book = BookOf("p1\r\n#NP\r\np2\r\n#NP\r\np3\r\n#NP\r\np4\r\n#NP\r\np5\r\n");
  ASSERT_EQ(PageTotal(book), 8);
  ExpectSpreads(book, {{"1", 8, 1},
                       {"2", 2, 7},
                       {"3", 6, 3},
                       {"4", 4, 5},
                       {"5", 4, 5},
                       {"6", 6, 3},
                       {"7", 2, 7},
                       {"8", 8, 1},
                       {" 3 ", 6, 3},
                       {"\t03", 6, 3},
                       {"+4", 4, 5}});
  const Spread spread = PagesShow(book, "4");
  EXPECT_EQ(spread.left[2], "p4");
  EXPECT_EQ(spread.right[2], "p5");
}

TEST(PagesShowTest, PagesNotInTheBookletGiveEmptyLists) {
  const Book book = BookOf("p1\r\n#NP\r\np2\r\n#NP\r\np3\r\n#NP\r\np4\r\n#NP\r\np5\r\n");
  for (const char* text : {"", " ", "abc", "2.5", "3x", "x3", "0", "9", "-1", "+-3", "1e1",
                           "99999999999999999999999"}) {
    const Spread spread = PagesShow(book, text);
    EXPECT_FALSE(spread.in_booklet) << '"' << text << '"';
    // Both lists keep 36 empty rows, so a caller can index by row even when no page is shown.
    EXPECT_EQ(spread.left, PageRows(36)) << text;
    EXPECT_EQ(spread.right, PageRows(36)) << text;
  }
  // After a load with no path the count is 0: there is no booklet.
  Book no_path = BookOf("p1\r\n");
  // Only the count changes and the rows stay, so the answer must come from the count.
  no_path.row_count = 0;
  EXPECT_FALSE(PagesShow(no_path, "1").in_booklet);
}

TEST(ParsePageNumberTest, ReadsAWholeDecimalNumber) {
  EXPECT_EQ(ParsePageNumber("12"), 12);
  EXPECT_EQ(ParsePageNumber("  7\t"), 7);
  EXPECT_EQ(ParsePageNumber("-2"), -2);
  EXPECT_EQ(ParsePageNumber("1 2"), std::nullopt);
  EXPECT_EQ(ParsePageNumber("+-3"), std::nullopt);
  EXPECT_EQ(ParsePageNumber("-+3"), std::nullopt);
  EXPECT_EQ(ParsePageNumber("--3"), std::nullopt);
  EXPECT_EQ(ParsePageNumber("+"), std::nullopt);
  EXPECT_EQ(ParsePageNumber(" +7 "), 7);
  EXPECT_EQ(ParsePageNumber("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  // The same digits fit with a minus sign but not without: the largest positive value is one
  // smaller in magnitude.
  EXPECT_EQ(ParsePageNumber("9223372036854775808"), std::nullopt);
  EXPECT_EQ(ParsePageNumber("-"), std::nullopt);
}

}  // namespace
}  // namespace quillory::booklet
