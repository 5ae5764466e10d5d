// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "booklet/bytesource.h"
#include "booklet/document.h"
#include "platform/fileerror.h"

namespace quillory::booklet {

// The loaded book: its rows, in their format, and the row count. The count is nothing before the
// first load, 0 after a load with no path (the rows are then left as they were) and R·T − 1
// after a load, R being the format's rows per page (Format::RowCount).
struct Book {
  Document rows;
  std::optional<std::int64_t> row_count;
};

enum class LoadStatus {
  kLoaded,     // the rows and count are the new book's
  kNoPath,     // empty path: the count is 0, the rows as they were
  kFailed,     // the book could not be read: nothing changed, the reason in *error
  kCancelled,  // the progress callback asked to stop: nothing changed
};

// Told now and then while a book loads how far it has come: the bytes read so far and the
// file's size (0 when it is not known). Returning false cancels the load, which then changes
// nothing. It runs on the loading thread.
using LoadProgress = std::function<bool(std::uint64_t bytes_read, std::uint64_t bytes_total)>;

// How a book is to be loaded.
struct LoadOptions {
  Format format;  // the layout of the pages
  LoadProgress progress;
};

// Paginates the book file at `path` into `book`: pages of the format's rows (36 by default),
// each opened by its header ("Page  N") and a blank row, comment lines dropped, page-break markers
// filling the rest of their page, and the page count padded past the text to a multiple of four.
LoadStatus LoadFile(Book& book, const std::string& path, const TextFiles& files,
                    const LoadOptions& options = {}, platform::FileError* error = nullptr);

// The same from a source already open; the document it builds replaces `book` only when the whole
// source was read. A book too large for the memory to be had
// fails, with a reason that says so and the book's size.
LoadStatus LoadLines(Book& book, ByteSource& source, const LoadOptions& options = {},
                     platform::FileError* error = nullptr);

// The page count T of `book`, from its row count as held (Format::PageTotal): T after a load, 0
// before any and after a load with no path.
std::int64_t PageTotal(const Book& book);

}  // namespace quillory::booklet
