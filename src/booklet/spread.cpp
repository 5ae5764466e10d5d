// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/spread.h"

#include "booklet/sections.h"
#include "booklet/sheetgeometry.h"

namespace quillory::booklet {

std::pair<std::int64_t, std::int64_t> LeftFirst(std::int64_t page, std::int64_t partner) {
  return IsLeftPage(page) ? std::pair{page, partner} : std::pair{partner, page};
}

std::pair<std::int64_t, std::int64_t> SheetSidePages(std::int64_t page, std::int64_t page_total) {
  return LeftFirst(page, SectionPartner(page_total, 0, page));  // 0 sheets: one booklet
}

Spread PagesShow(const Book& book, std::string_view page_text) {
  const auto page = ParsePageNumber(page_text);
  return page ? PagesShow(book, *page) : Spread(book.rows.format());
}

Spread PagesShow(const Book& book, std::int64_t p) {
  const Format& format = book.rows.format();
  Spread spread(format);
  const std::int64_t pages = PageTotal(book);
  if (p < 1 || p > pages) return spread;
  spread.in_booklet = true;
  spread.sheet = SheetFromOutside(0, p, pages + 1 - p);

  PageRows& own = IsLeftPage(p) ? spread.left : spread.right;
  PageRows& partner = IsLeftPage(p) ? spread.right : spread.left;
  book.rows.Rows(format.FirstRow(p), own);
  // The partner's first row comes from the row count as held: count + 1 − R·p for R rows per
  // page, which after a load is the first row of page T + 1 − p.
  book.rows.Rows(*book.row_count + 1 - format.FirstRow(p + 1), partner);
  return spread;
}

Spread SpreadOfPages(const Document& rows, std::int64_t p, std::int64_t partner) {
  const Format& format = rows.format();
  Spread spread(format);
  spread.in_booklet = true;
  PageRows& own = IsLeftPage(p) ? spread.left : spread.right;
  PageRows& other = IsLeftPage(p) ? spread.right : spread.left;
  rows.Rows(format.FirstRow(p), own);
  rows.Rows(format.FirstRow(partner), other);
  return spread;
}

}  // namespace quillory::booklet
