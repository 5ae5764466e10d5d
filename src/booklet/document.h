#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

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

  // Adds `row` as the new last row.
  void Append(std::string_view row);

  // Room for this many bytes of row text, so that a book read from a file of known size need not
  // grow its buffer.
  void Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

  // Bytes held for the rows and their offsets, for memory accounting.
  std::size_t MemoryBytes() const;

 private:
  std::string bytes_;
  // End offset in bytes_ of each stored row. A deque grows without copying what it holds.
  std::deque<std::uint64_t> ends_;
  // Index in ends_ of each page's first row; a page's rows past those stored are empty.
  std::deque<std::uint64_t> page_first_;
  std::int64_t size_ = 0;
  std::int64_t pending_empty_ = 0;  // empty rows of the last page not yet stored
  platform::Encoding encoding_ = platform::Encoding::kUtf8;
};

}  // namespace quillory::booklet
