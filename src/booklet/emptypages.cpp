// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/emptypages.h"

namespace quillory::booklet {
namespace {

// A page's header and the blank row under it come before its text rows.
constexpr int kRowsAboveText = 2;

}  // namespace

std::int64_t EmptyEndPages(const Book& book) {
  const std::int64_t pages = PageTotal(book);
  constexpr std::int64_t kSheet = Format::kPagesPerSheet;
  if (pages <= kSheet) return 0;
  const Format& format = book.rows.format();
  // The text rows of each of the last four pages.
  for (std::int64_t page = pages - kSheet + 1; page <= pages; ++page) {
    const std::int64_t first = format.FirstRow(page);
    for (int row = kRowsAboveText; row < format.rows_per_page; ++row) {
      if (!book.rows.Row(first + row).empty()) return 0;
    }
  }
  return kSheet;
}

}  // namespace quillory::booklet
