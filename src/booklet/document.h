#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/geometry.h"
#include "platform/encoding.h"

namespace quillory::booklet {

// The rows of a paginated book, numbered from 0, stored as one byte buffer and the end offset of
// each row, so that millions of rows cost no allocation per row. Rows are bytes as the file holds
// them. Rows are appended in order; the empty rows that close a page (padding, a page-break
// marker's fill) are not stored at all, so a page of nothing costs only its header.
class Document {
 public:
  // Rows held.
  std::int64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

  // Row `i`; the empty row for any number outside the document.
  std::string_view Row(std::int64_t i) const;

  // How the rows' bytes become characters.
  platform::Encoding encoding() const { return encoding_; }
  void set_encoding(platform::Encoding encoding) { encoding_ = encoding; }

  // Adds `row` as the new last row. Inline: a load appends millions of rows.
  void Append(std::string_view row) {
    if (row_in_page_ == kRowsPerPage) row_in_page_ = 0;
    if (row_in_page_++ == 0) {
      page_first_.push_back(ends_.size());
      pending_empty_ = 0;  // the last page's closing empty rows stay implicit
    }
    ++size_;
    if (row.empty()) {
      ++pending_empty_;
      return;
    }
    for (; pending_empty_ > 0; --pending_empty_) ends_.push_back(bytes_.size());
    bytes_.append(row);
    ends_.push_back(bytes_.size());
  }

  // Room for this many bytes of row text, so that a book read from a file of known size need not
  // grow its buffer.
  void Reserve(std::size_t bytes);

  // Bytes held for the rows and their offsets, for memory accounting.
  std::size_t MemoryBytes() const;

 private:
  // Offsets kept in chunks that never move once filled: no copying as a book grows, and a few
  // large allocations rather than many small ones.
  class Offsets {
   public:
    void push_back(std::uint64_t offset) {
      if (size_ % kChunk == 0) AddChunk();
      chunks_.back().push_back(offset);
      ++size_;
    }
    std::uint64_t operator[](std::size_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return chunks_.size() * kChunk; }

   private:
    static constexpr std::size_t kChunk = std::size_t{1} << 12;
    void AddChunk();

    std::vector<std::vector<std::uint64_t>> chunks_;
    std::size_t size_ = 0;
  };

  std::string bytes_;
  Offsets ends_;        // end offset in bytes_ of each stored row
  Offsets page_first_;  // index in ends_ of each page's first row; rows past those stored are empty
  std::int64_t size_ = 0;
  int row_in_page_ = kRowsPerPage;  // rows of the last page so far
  std::int64_t pending_empty_ = 0;  // empty rows of the last page not yet stored
  platform::Encoding encoding_ = platform::Encoding::kUtf8;
};

}  // namespace quillory::booklet
