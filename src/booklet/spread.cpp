#include "booklet/spread.h"

#include <charconv>

#include "booklet/book.h"

namespace quillory::booklet {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<std::int64_t> ParsePageNumber(std::string_view text) {
  text = TrimBlanks(text);
  // One sign at most: from_chars takes a minus but no plus, so "+-3" must not reach it.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

Spread PagesShow(const Document& rows, std::int64_t row_count, std::string_view page_text) {
  const auto page = ParsePageNumber(page_text);
  return page ? PagesShow(rows, row_count, *page) : Spread{};
}

Spread PagesShow(const Document& rows, std::int64_t row_count, std::int64_t p) {
  Spread spread;
  if (p < 1 || p > PageTotal(row_count)) return spread;
  spread.in_booklet = true;

  PageRows& own = p % 2 == 0 ? spread.left : spread.right;
  PageRows& partner = p % 2 == 0 ? spread.right : spread.left;
  const std::int64_t s1 = kRowsPerPage * (p - 1);
  for (int r = 0; r < kRowsPerPage; ++r) own[r] = rows.Row(s1 + r);
  // The partner's first row comes from the row count as held: count + 1 − 36·p, which after a
  // load is the first row of page T + 1 − p.
  const std::int64_t s2 = row_count + 1 - kRowsPerPage * p;
  for (int r = 0; r < kRowsPerPage; ++r) partner[r] = rows.Row(s2 + r);
  return spread;
}

Spread SpreadOfPages(const Document& rows, std::int64_t p, std::int64_t partner) {
  Spread spread;
  spread.in_booklet = true;
  PageRows& own = p % 2 == 0 ? spread.left : spread.right;
  PageRows& other = p % 2 == 0 ? spread.right : spread.left;
  const std::int64_t s1 = kRowsPerPage * (p - 1);
  const std::int64_t s2 = kRowsPerPage * (partner - 1);
  for (int r = 0; r < kRowsPerPage; ++r) {
    own[r] = rows.Row(s1 + r);
    other[r] = rows.Row(s2 + r);
  }
  return spread;
}

}  // namespace quillory::booklet
