// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillory::booklet {

// How a book's rows fall on its pages: the one place that says how many rows a page has, what
// its header reads and how many pages a folded sheet holds. A Document keeps the format it was
// built with; a load is told the format to build with (the default is the booklet of this
// program). Options that change the layout of a book belong here.
//
// The pages of a sheet are no choice: a sheet folded once holds four, and the pairing of the
// pages on a sheet side, the sheet sides and the sections all rest on that, so it is a constant.
struct Format {
  // Rows of every page, its header and the blank row under it included: the rest are body rows.
  int rows_per_page = 36;
  // Page k's header is this text followed by k in signed form, a blank where a minus sign would
  // stand and then the digits: "Page  12". The program's window gives the word in the user's
  // language ("Seite  12"), followed by the blank.
  std::string header_text = "Page ";
  // The header text of the word `word`: the word and the blank after it. Nothing for a word that
  // would not stay one row: empty, or holding a control character.
  static std::optional<std::string> HeaderText(std::string_view word);
  // Lines that take more than this many columns (columns.h) are wrapped into rows that do not
  // (wrap.h); 0 for none, each line one row however long.
  std::int64_t wrap_width = 0;
  // A folded sheet holds this many pages: the page count is padded to a multiple of it.
  static constexpr int kPagesPerSheet = 4;

  // The header row of page `page` (from 1).
  std::string Header(std::int64_t page) const;

  // The first row of page `page` (from 1).
  std::int64_t FirstRow(std::int64_t page) const { return rows_per_page * (page - 1); }

  // The page count T of a book whose row count is `row_count`: 4·⌊(⌊count/36⌋ + 1)/4⌋, the pages
  // the counted rows reach rounded down to whole sheets. It is T after a load (whose count is
  // 36·T − 1) and 0 after a load with no path (count 0).
  std::int64_t PageTotal(std::int64_t row_count) const {
    return kPagesPerSheet * ((row_count / rows_per_page + 1) / kPagesPerSheet);
  }

  // The row count of a loaded book of `pages` pages: its last page is one row short.
  std::int64_t RowCount(std::int64_t pages) const { return rows_per_page * pages - 1; }
};

}  // namespace quillory::booklet
