// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "booklet/book.h"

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

// The page field's text as the number it holds, if it is a whole decimal number: the blanks around
// it (spaces, tabs) and a plus sign dropped, so that what is left, digits after a minus or none,
// is what std::from_chars reads whole. Nothing for any other text. Both readings of the field,
// ParsePageNumber and the stepping's, take this part from here.
std::optional<std::string_view> PageFieldNumber(std::string_view text);

// The page field's text as a page number: a whole decimal number, blanks around it allowed.
// Nothing for any other text, and for a number too large to hold.
std::optional<std::int64_t> ParsePageNumber(std::string_view text);

// Whether `text` is decimal digits alone, at least one.
bool IsDigits(std::string_view text);

// A number on a command line: digits alone, with no sign or blanks, which the page field would
// forgive. Nothing for any other text, and for a number too large to hold.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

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
