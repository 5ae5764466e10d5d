// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "booklet/encoding.h"
#include "booklet/format.h"
#include "booklet/offsets.h"

namespace quillory::booklet {

class DocumentBuilder;

// The rows of a paginated book, numbered from 0, laid out in its format. The text rows' bytes lie
// in one buffer in their order with only the end of each row kept, in four bytes, so that millions
// of rows cost no allocation per row. Page headers and the blank rows under them are made from the
// page number, and the empty rows that close a page (padding, a page-break marker's fill) are not
// stored at all, so a page of nothing costs only its header. Rows are bytes as the file holds them.
// Built by DocumentBuilder.
class Document {
 public:
  // Rows held.
  std::int64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Row `i`; the empty row for any number outside the document.
  std::string_view Row(std::int64_t i) const;
  // Rows `first` on, one for each element of `out`, as Row() gives them; a page at a time costs
  // less than its rows one by one.
  void Rows(std::int64_t first, std::span<std::string_view> out) const;

  // How the rows fall on pages.
  const Format& format() const { return format_; }

  // How the rows' bytes become characters.
  Encoding encoding() const { return encoding_; }

 private:
  friend class DocumentBuilder;

  using Offsets = booklet::Offsets;

  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };

  // Row `row` (from 0) of page `page` (from 0).
  std::string_view PageRow(std::uint64_t page, int row) const;
  std::string_view Header(std::int64_t page) const;
  // Where the header of `page` begins in headers_; that of page T + 1 is the length of all T.
  std::uint64_t HeaderOffset(std::int64_t page) const;

  std::unique_ptr<char, Free> bytes_;  // the text rows, one after another
  Offsets ends_;                       // end offset in bytes_ of each stored body row
  Offsets page_first_;   // index in ends_ of each page's first body row; rows past those are empty
  std::string headers_;  // every page's header, one after another
  Format format_;
  std::int64_t header_prefix_ = 0;  // the bytes of a header before its digits
  std::int64_t size_ = 0;
  Encoding encoding_ = Encoding::kUtf8;
};

}  // namespace quillory::booklet
