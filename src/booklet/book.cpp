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
  const auto failed = [&] {
    if (error) *error = source.Error().value_or(platform::FileError{});
    return LoadStatus::kFailed;
  };
  try {
    // Lines are split at LF as the bytes come, as long as no CR says otherwise; the rare file whose
    // first CR follows LFs is then read again, split at CR from the start.
    for (bool lf_early = source.CanRewind();; lf_early = false) {
      DocumentBuilder builder(options.format, source.SizeHint(), lf_early);
      bool again = false;
      for (;;) {
        const std::span<char> room = builder.Room(kReadBlock);
        const long n = source.Read(room.data(), room.size());
        if (n < 0) return failed();
        if (n == 0) break;
        if (!builder.Take(static_cast<std::size_t>(n))) {
          again = true;
          break;
        }
        if (progress && !progress(source.BytesRead(), source.SizeHint())) {
          return LoadStatus::kCancelled;
        }
      }
      if (again) {
        if (!source.Rewind()) return failed();
        continue;
      }
      Document rows = builder.Finish();
      book.row_count = rows.size();
      book.rows = std::move(rows);
      return LoadStatus::kLoaded;
    }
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
