// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillory::booklet {

// The numbers a user types: in the page field, and on the tools' command lines. Each reads the
// text the same way whatever the locale, so that "2.5" is two and a half under any language.

// The page field's text as the number it holds, if it is a whole decimal number: the blanks around
// it (spaces, tabs) and a plus sign dropped, so that what is left, digits after a minus or none,
// is what std::from_chars reads whole. Nothing for any other text. Both readings of the field,
// ParsePageNumber and the stepping's, take this part from here.
std::optional<std::string_view> PageFieldNumber(std::string_view text);

// The page field's text as a page number: a whole decimal number, blanks around it allowed.
// Nothing for any other text, and for a number too large to hold.
std::optional<std::int64_t> ParsePageNumber(std::string_view text);

// Whether `text` is decimal digits alone, at least one.
bool IsDigits(std::string_view text);

// A number on a command line: digits alone, with no sign or blanks, which the page field would
// forgive. Nothing for any other text, and for a number too large to hold.
std::optional<std::int64_t> ParseWholeNumber(std::string_view text);

// A width typed on a command line: digits only (no sign, no blanks), at least 1, small enough to
// hold. Nothing for any other text.
std::optional<std::int64_t> ParseWrapWidth(std::string_view text);

// A length typed on a command line, such as millimetres: digits with a point and more digits if
// it has a fraction ("2", "2.5", ".5", "2."), a minus sign before them when `signed_ok`. No blanks,
// no exponent, no comma, whatever the locale's decimal separator. Nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text, bool signed_ok = false);

}  // namespace quillory::booklet
