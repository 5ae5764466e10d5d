// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "booklet/book.h"

namespace quillory::booklet {

// The empty pages a booklet can do without: Format::kPagesPerSheet when the last four pages of
// `book` hold no text row (only their headers), as the padding leaves them when the pages in use
// are a multiple of four, and the booklet has pages besides them; else 0. A booklet printed
// without them (BookletJob::drop_empty_pages) takes a sheet less.
std::int64_t EmptyEndPages(const Book& book);

}  // namespace quillory::booklet
