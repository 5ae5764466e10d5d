// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "booklet/encoding.h"
#include "booklet/format.h"
#include "booklet/spread.h"
#include "platform/fileerror.h"
#include "platform/readablefile.h"

namespace quillory::booklet {

// One sheet side of a book, read from its file without holding the book: the spread that
// PagesShow gives for the page after a whole load, row for row.
struct SheetSide {
  Spread spread;                                // views into `held`
  std::int64_t page_total = 0;                  // T, as the whole load counts it
  std::pair<std::int64_t, std::int64_t> pages;  // left first, when the page is in the booklet
  Encoding encoding = Encoding::kUtf8;
  std::shared_ptr<const void> held;  // the two pages' bytes and headers
};

enum class SideStatus {
  kRead,     // `side` holds the spread, or in_booklet false for a page outside 1 to T
  kFailed,   // the file could not be read: the reason in *error
  kChanged,  // the file changed between the two reads: what was read is no page of one book
};

// Bytes read at a time on the way through; a few such blocks are read ahead in threads of their
// own.
inline constexpr std::size_t kSideReadBlock = std::size_t{1} << 20;

// Reads the sheet side of page `page` of the book in `file`, laid out in `format` without
// wrapping (format.wrap_width 0), as LoadLines and PagesShow would show it. The file is read
// through once, keeping no text: only where each page that may yet be the partner begins, since
// the partner T + 1 − page is known only at the end; then the two pages' bytes are read again from
// there and paginated alone. So the memory is a few blocks and the two pages, whatever the book's
// size.
SideStatus ReadSheetSide(platform::ReadableFile& file, const Format& format, std::int64_t page,
                         SheetSide& side, platform::FileError* error,
                         std::size_t block = kSideReadBlock);

}  // namespace quillory::booklet
