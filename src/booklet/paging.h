// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "booklet/book.h"

namespace quillory::booklet {

struct PageStep {
  std::string page_text;  // the page field's new text
  bool show_spread;       // whether the spread is to be shown again (a book path is set)
};

// A click in the page field: the page number steps by two and wraps to 1 past the last page, so
// clicks from 1 visit every sheet side once. Nothing happens before the first load of `book` (no
// row count). Text that is not a number steps as if it held 0.
std::optional<PageStep> StepPage(const Book& book, std::string_view page_text, bool has_book_path);

}  // namespace quillory::booklet
