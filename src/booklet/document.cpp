#include "booklet/document.h"

namespace quillory::booklet {

std::string_view Document::Row(std::int64_t i) const {
  if (i < 0 || i >= size_) return {};
  const auto page = static_cast<std::size_t>(i / kRowsPerPage);
  const std::uint64_t first = page_first_[page];
  const std::uint64_t stored_end =
      page + 1 < page_first_.size() ? page_first_[page + 1] : ends_.size();
  const std::uint64_t entry = first + static_cast<std::uint64_t>(i % kRowsPerPage);
  if (entry >= stored_end) return {};
  const std::uint64_t begin = entry == 0 ? 0 : ends_[entry - 1];
  return std::string_view(bytes_).substr(begin, ends_[entry] - begin);
}

void Document::Append(std::string_view row) {
  if (size_ % kRowsPerPage == 0) {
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

std::size_t Document::MemoryBytes() const {
  return bytes_.capacity() + (ends_.size() + page_first_.size()) * sizeof(std::uint64_t);
}

}  // namespace quillory::booklet
