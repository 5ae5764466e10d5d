#include "booklet/document.h"

#include "platform/memory.h"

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

void Document::Reserve(std::size_t bytes) {
  if (bytes <= bytes_.capacity()) return;
  bytes_.reserve(bytes);
  platform::AdviseHugePages(bytes_.data(), bytes_.capacity());
}

std::size_t Document::MemoryBytes() const {
  return bytes_.capacity() + (ends_.capacity() + page_first_.capacity()) * sizeof(std::uint64_t);
}

void Document::Offsets::AddChunk() {
  chunks_.emplace_back();
  chunks_.back().reserve(kChunk);
}

}  // namespace quillory::booklet
