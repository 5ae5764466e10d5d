// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/numbers.h"

#include <charconv>

namespace quillory::booklet {

// Checks the form of typed text before converting it with std::from_chars; a failed check or
// conversion comes back as an empty optional. PageFieldNumber trims and validates, and
// ParsePageNumber converts the view it returns. ParseWholeNumber puts IsDigits in front of that
// path, and ParseWrapWidth adds a lower bound to it. ParseDecimal checks its own form.
std::optional<std::string_view> PageFieldNumber(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // One sign at most; from_chars reads a minus but no plus.
  std::string_view digits = text;
  if (text.front() == '+') {
    // Both views lose the plus, so "+-5" becomes "-5" and fails the digit check on its minus.
    text = digits = text.substr(1);
  } else if (text.front() == '-') {
    // Only the checked view loses the minus; text keeps it for from_chars.
    digits.remove_prefix(1);
  }
  if (!IsDigits(digits)) return std::nullopt;
  return text;
}

std::optional<std::int64_t> ParsePageNumber(std::string_view text) {
  const auto number = PageFieldNumber(text);
  if (!number) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), value);
  if (error != std::errc()) return std::nullopt;  // too large to hold
  return value;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text) {
  return IsDigits(text) ? ParsePageNumber(text) : std::nullopt;
}

std::optional<std::int64_t> ParseWrapWidth(std::string_view text) {
  const std::optional<std::int64_t> width = ParseWholeNumber(text);
  // Zero is all digits, so it gets this far and is refused here.
  if (!width || *width < 1) return {};
  return width;
}

std::optional<double> ParseDecimal(std::string_view text, bool signed_ok) {
  std::string_view digits = text;
  if (signed_ok && digits.starts_with('-')) digits.remove_prefix(1);
  const std::size_t point = digits.find('.');
  // Without a point, find gives npos and this is the whole of digits.
  const std::string_view whole = digits.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : digits.substr(point + 1);
  // At least one digit, and nothing but digits on either side of the point.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!whole.empty() && !IsDigits(whole)) return std::nullopt;
  if (!fraction.empty() && !IsDigits(fraction)) return std::nullopt;
  // from_chars reads the C locale's form whatever the program's locale is.
  double value = 0;
  // Reads text, not digits, so that a minus accepted above counts in the value.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace quillory::booklet
