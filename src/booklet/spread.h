#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "booklet/document.h"
#include "booklet/geometry.h"

namespace quillory::booklet {

using PageRows = std::array<std::string_view, kRowsPerPage>;

// The two pages that share one side of a sheet: page p and page T + 1 − p, the even one on the
// left. Rows are views into the document they were taken from.
struct Spread {
  PageRows left{};
  PageRows right{};
  // False when the page field named no page of the booklet; both sides are then empty rows.
  bool in_booklet = false;
};

// The page field's text as a page number: a whole decimal number, blanks around it allowed.
// Nothing for any other text, and for a number too large to hold.
std::optional<std::int64_t> ParsePageNumber(std::string_view text);

// The spread for the page field's text, from the rows and the row count as held. A page outside
// 1 to T (or text that is no whole number) gives two empty pages with in_booklet false.
Spread PagesShow(const Document& rows, std::int64_t row_count, std::string_view page_text);

// The same for a page number already in hand.
Spread PagesShow(const Document& rows, std::int64_t row_count, std::int64_t page);

// Page `page` beside page `partner` on one sheet side, the even one on the left, both read from
// the rows: the spread of a page within its section of a booklet in sections. Both pages are taken
// to be pages of the book.
Spread SpreadOfPages(const Document& rows, std::int64_t page, std::int64_t partner);

}  // namespace quillory::booklet
