// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/book.h"

#include <algorithm>
#include <new>

#include "booklet/documentbuilder.h"
#include "booklet/sizes.h"

namespace quillory::booklet {
namespace {

// Bytes asked of the source at a time: small enough that they are still in the cache when they
// are split into rows right after the read, large enough that the calls cost nothing.
constexpr std::size_t kReadBlock = std::size_t{1} << 20;

}  // namespace

std::int64_t PageTotal(const Book& book) {
  return book.row_count ? book.rows.format().PageTotal(*book.row_count) : 0;
}

LoadStatus LoadLines(Book& book, ByteSource& source, const LoadOptions& options,
                     platform::FileError* error) {
  const LoadProgress& progress = options.progress;
  try {
    DocumentBuilder builder(options.format, source.SizeHint());
    for (;;) {
      const std::span<char> room = builder.Room(kReadBlock);
      const long n = source.Read(room.data(), room.size());
      if (n < 0) {
        if (error) *error = source.Error().value_or(platform::FileError{});
        return LoadStatus::kFailed;
      }
      if (n == 0) break;
      builder.Take(static_cast<std::size_t>(n));
      if (progress && !progress(source.BytesRead(), source.SizeHint())) {
        return LoadStatus::kCancelled;
      }
    }
    Document rows = builder.Finish();
    book.row_count = rows.size();
    book.rows = std::move(rows);
    return LoadStatus::kLoaded;
  } catch (const std::bad_alloc&) {
    // All or nothing: what was built so far goes, the book stays as it was.
    if (error) {
      *error = {{},
                OutOfMemoryReason(std::max<std::uint64_t>(source.SizeHint(), source.BytesRead()))};
    }
    return LoadStatus::kFailed;
  }
}

LoadStatus LoadFile(Book& book, const std::string& path, const TextFiles& files,
                    const LoadOptions& options, platform::FileError* error) {
  if (path.empty()) {
    book.row_count = 0;
    return LoadStatus::kNoPath;
  }
  const auto source = files.OpenForReading(path, error);
  if (!source) return LoadStatus::kFailed;
  const LoadStatus status = LoadLines(book, *source, options, error);
  if (status == LoadStatus::kFailed && error && error->path.empty()) error->path = path;
  return status;
}

}  // namespace quillory::booklet
