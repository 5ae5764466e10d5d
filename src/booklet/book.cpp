#include "booklet/book.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include "booklet/documentbuilder.h"

namespace quillory::booklet {
namespace {

// Bytes asked of the source at a time: small enough that they are still in the cache when they
// are split into rows right after the read, large enough that the calls cost nothing.
constexpr std::size_t kReadBlock = std::size_t{1} << 20;

std::string TooLargeReason(std::uint64_t bytes) {
  char size[32];
  if (bytes >= 1'000'000'000) {
    std::snprintf(size, sizeof size, "%.1f GB", static_cast<double>(bytes) / 1e9);
  } else {
    std::snprintf(size, sizeof size, "%.1f MB", static_cast<double>(bytes) / 1e6);
  }
  return std::string("The book is too large for this machine's memory (") + size + ")";
}

}  // namespace

std::string PageHeader(std::int64_t page) {
  // The signed form of a number keeps a blank where a minus sign would stand.
  return (page < 0 ? "Page -" : "Page  ") + std::to_string(page < 0 ? -page : page);
}

std::int64_t PageTotal(std::int64_t row_count) {
  return kPagesPerSheet * ((row_count / kRowsPerPage + 1) / kPagesPerSheet);
}

LoadResult LoadLines(Book& book, booklet::LineReader& source, const LoadProgress& progress) {
  try {
    DocumentBuilder builder(source.SizeHint());
    for (;;) {
      const std::span<char> room = builder.Room(kReadBlock);
      const long n = source.ReadBytes(room.data(), room.size());
      if (n < 0) return {LoadStatus::kFailed, source.Error().value_or(platform::FileError{})};
      if (n == 0) break;
      builder.Take(static_cast<std::size_t>(n));
      if (progress && !progress(source.BytesRead(), source.SizeHint())) {
        return {LoadStatus::kCancelled, {}};
      }
    }
    Document rows = builder.Finish();
    book.row_count = rows.size();
    book.rows = std::move(rows);
    return {};
  } catch (const std::bad_alloc&) {
    // All or nothing: what was built so far goes, the book stays as it was.
    return {LoadStatus::kFailed,
            {{}, TooLargeReason(std::max<std::uint64_t>(source.SizeHint(), source.BytesRead()))}};
  }
}

LoadResult LoadFile(Book& book, const std::string& path, const booklet::TextFiles& files,
                    const LoadProgress& progress) {
  if (path.empty()) {
    book.row_count = 0;
    return {LoadStatus::kNoPath, {}};
  }
  platform::FileError error;
  const auto source = files.OpenForReading(path, &error);
  if (!source) return {LoadStatus::kFailed, error};
  LoadResult result = LoadLines(book, *source, progress);
  if (result.status == LoadStatus::kFailed && result.error.path.empty()) result.error.path = path;
  return result;
}

}  // namespace quillory::booklet
