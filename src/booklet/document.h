// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/encoding.h"
#include "booklet/format.h"

namespace quillory::booklet {

class DocumentBuilder;

// The rows of a paginated book, numbered from 0, laid out in its format. The text rows' bytes lie
// in one buffer in their order with only the end of each row kept, in six bytes, so that millions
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

  // Numbers below 2^48 in six bytes each, kept in chunks that never move once filled: no copying
  // as a book grows, and a few large allocations rather than many small ones.
  class Offsets {
   public:
    static constexpr std::uint64_t kLimit = std::uint64_t{1} << 48;

    void push_back(std::uint64_t offset) {
      if (size_ % kChunk == 0) AddChunk();
      // A whole word: the two bytes past this entry are the next one's, or the chunk's spare.
      std::memcpy(chunks_.back().get() + (size_ % kChunk) * kWidth, &offset, sizeof offset);
      ++size_;
    }
    std::uint64_t operator[](std::size_t i) const {
      // One whole word, its top two bytes masked off: each chunk ends in two spare bytes for it.
      std::uint64_t word;
      std::memcpy(&word, chunks_[i / kChunk].get() + (i % kChunk) * kWidth, sizeof word);
      return word & (kLimit - 1);
    }
    std::size_t size() const { return size_; }

   private:
    static_assert(std::endian::native == std::endian::little, "the low bytes come first");
    static constexpr std::size_t kWidth = 6;
    static constexpr std::size_t kChunk = std::size_t{1} << 14;
    static constexpr std::size_t kChunkBytes = kChunk * kWidth + sizeof(std::uint64_t) - kWidth;
    void AddChunk();

    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
    std::size_t size_ = 0;
  };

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
