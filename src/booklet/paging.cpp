// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/paging.h"

#include <charconv>
#include <limits>

#include "booklet/spread.h"

namespace quillory::booklet {
namespace {

// The page field's text as a whole number, as the stepping rule reads it: what PageFieldNumber
// takes for a number, anything else counting as 0. Numbers too large to hold are clamped (they lie
// past every page either way).
std::int64_t StepNumber(std::string_view text) {
  const auto number = PageFieldNumber(text);
  if (!number) return 0;
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 2;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
  const bool negative = number->front() == '-';
  if (error != std::errc() || value > kLimit || value < -kLimit)
    value = negative ? -kLimit : kLimit;
  return value;
}

}  // namespace

std::optional<PageStep> StepPage(const Book& book, std::string_view page_text, bool has_book_path) {
  if (!book.row_count) return std::nullopt;  // no load since start
  const std::int64_t total = PageTotal(book);
  const std::int64_t next = StepNumber(page_text) + 2;
  return PageStep{next > total ? "1" : std::to_string(next), has_book_path};
}

}  // namespace quillory::booklet
