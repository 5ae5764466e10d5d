#include "booklet/paging.h"

#include <charconv>
#include <limits>

namespace quillory::booklet {
namespace {

// The page field's text as a whole number, as the stepping rule reads it: blanks around it
// allowed, a sign allowed; anything else counts as 0. Numbers too large to hold are clamped
// (they lie past every page either way).
std::int64_t StepNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 2;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value > kLimit) value = kLimit;
  return negative ? -value : value;
}

}  // namespace

std::optional<PageStep> StepPage(const Book& book, std::string_view page_text, bool has_book_path) {
  if (!book.row_count) return std::nullopt;  // no load since start
  const std::int64_t total = PageTotal(book);
  const std::int64_t next = StepNumber(page_text) + 2;
  return PageStep{next > total ? "1" : std::to_string(next), has_book_path};
}

}  // namespace quillory::booklet
