// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/document.h"

namespace quillory::booklet {
namespace {

constexpr std::string_view kBlankRow = " ";

}  // namespace

std::string_view Document::Row(std::int64_t i) const {
  if (i < 0 || i >= size_) return {};
  const std::int64_t rows = format_.rows_per_page;
  return PageRow(static_cast<std::uint64_t>(i / rows), static_cast<int>(i % rows));
}

void Document::Rows(std::int64_t first, std::span<std::string_view> out) const {
  const int rows = format_.rows_per_page;
  std::int64_t i = first;
  std::size_t k = 0;
  for (; k < out.size() && i < 0; ++k, ++i) out[k] = {};
  // One division for the whole run: the page and the row within it step along.
  auto page = static_cast<std::uint64_t>(i / rows);
  int row = static_cast<int>(i % rows);
  for (; k < out.size() && i < size_; ++k, ++i) {
    out[k] = PageRow(page, row);
    if (++row == rows) {
      row = 0;
      ++page;
    }
  }
  for (; k < out.size(); ++k) out[k] = {};
}

std::string_view Document::PageRow(std::uint64_t page, int row) const {
  if (row == 0) return Header(static_cast<std::int64_t>(page) + 1);
  if (row == 1) return kBlankRow;
  if (page >= page_first_.size()) return {};
  const std::uint64_t first = page_first_[page];
  const std::uint64_t stored_end =
      page + 1 < page_first_.size() ? page_first_[page + 1] : ends_.size();
  const std::uint64_t entry = first + static_cast<std::uint64_t>(row - 2);
  if (entry >= stored_end) return {};
  const std::uint64_t begin = entry == 0 ? 0 : ends_[entry - 1];
  return std::string_view(bytes_.get() + begin, ends_[entry] - begin);
}

std::uint64_t Document::HeaderOffset(std::int64_t page) const {
  // The headers lie one after another, each the same text and the page's digits, so where one
  // begins follows from how many digits the numbers before it have.
  const std::int64_t before = page - 1;
  std::int64_t offset = header_prefix_ * before;
  for (std::int64_t low = 1; low <= before; low *= 10) {
    offset += before - low + 1;    // each number from `low` on has a digit more
    if (low > before / 10) break;  // the next power of ten is past them
  }
  return static_cast<std::uint64_t>(offset);
}

std::string_view Document::Header(std::int64_t page) const {
  const std::uint64_t begin = HeaderOffset(page);
  return std::string_view(headers_).substr(begin, HeaderOffset(page + 1) - begin);
}

}  // namespace quillory::booklet
