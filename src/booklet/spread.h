// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "booklet/book.h"
#include "booklet/numbers.h"

namespace quillory::booklet {

// One page's rows, a row for each of the format's rows per page.
using PageRows = std::vector<std::string_view>;

// The two pages that share one side of a sheet: page p and page T + 1 − p, the even one on the
// left. Rows are views into the document they were taken from.
struct Spread {
  // Two pages of empty rows, in `format`.
  explicit Spread(const Format& format = {})
      : left(static_cast<std::size_t>(format.rows_per_page)),
        right(static_cast<std::size_t>(format.rows_per_page)) {}

  PageRows left;
  PageRows right;
  // False when the page field named no page of the booklet; both sides are then empty rows.
  bool in_booklet = false;
  // The sheet the side is on, from 1 for the outermost of its section: the creep moves its text.
  std::int64_t sheet = 1;
};

// The rows of each page of `spread`: the sheet is laid out for as many.
inline int RowsOf(const Spread& spread) {
  return static_cast<int>(std::max(spread.left.size(), spread.right.size()));
}

// Whether page `page` stands on the left of its sheet side: the even pages do, so that a folded
// booklet opens with page 1 on the right.
constexpr bool IsLeftPage(std::int64_t page) { return page % 2 == 0; }

// Page `page` and `partner`, the two pages of one sheet side, as they stand on it: left first.
std::pair<std::int64_t, std::int64_t> LeftFirst(std::int64_t page, std::int64_t partner);

// The two pages of the sheet side that holds page `page` of one booklet of `page_total` pages,
// left first: "pages 8 and 1" for page 1 or 8 of eight.
std::pair<std::int64_t, std::int64_t> SheetSidePages(std::int64_t page, std::int64_t page_total);

// The spread of `book` for the page field's text, from its rows and its row count as held. A page
// outside 1 to T (or text that is no whole number) gives two empty pages with in_booklet false.
Spread PagesShow(const Book& book, std::string_view page_text);

// The same for a page number already in hand.
Spread PagesShow(const Book& book, std::int64_t page);

// Page `page` beside page `partner` on one sheet side, the even one on the left, both read from
// the rows: the spread of a page within its section of a booklet in sections. Both pages are taken
// to be pages of the book.
Spread SpreadOfPages(const Document& rows, std::int64_t page, std::int64_t partner);

}  // namespace quillory::booklet
