#include "booklet/book.h"

#include "booklet/geometry.h"

namespace quillory::booklet {
namespace {

// A page-break marker: a line that begins with "#" and whose last two characters, in capitals,
// are "NP".
bool IsPageBreak(std::string_view line) {
  if (line.size() < 2 || line.front() != '#') return false;
  const char n = line[line.size() - 2];
  const char p = line.back();
  return (n == 'N' || n == 'n') && (p == 'P' || p == 'p');
}

// Appends rows and headers while keeping the row count, as the pagination rules count them.
struct Paginator {
  void AppendRow(std::string_view text) {
    rows.Append(text);
    ++count;
  }
  void AppendHeader() {
    AppendRow(PageHeader(next_page++));
    AppendRow(" ");
  }
  bool AtPageStart() const { return count % kRowsPerPage == 0; }

  Document& rows;
  std::int64_t count = 0;  // rows counted so far
  std::int64_t next_page = 1;
};

// Rows read between two reports of a load's progress.
constexpr std::int64_t kRowsBetweenReports = 1 << 16;

}  // namespace

std::string PageHeader(std::int64_t page) {
  // The signed form of a number keeps a blank where a minus sign would stand.
  return (page < 0 ? "Page -" : "Page  ") + std::to_string(page < 0 ? -page : page);
}

std::int64_t PageTotal(std::int64_t row_count) {
  return kPagesPerSheet * ((row_count / kRowsPerPage + 1) / kPagesPerSheet);
}

LoadResult LoadLines(Book& book, platform::LineReader& lines, std::size_t size_hint,
                     const LoadProgress& progress) {
  Document rows;
  // Row text is the file less its terminators and comments, plus a short header a page.
  if (size_hint == 0) size_hint = lines.SizeHint();
  rows.Reserve(size_hint + size_hint / 32 + 64);
  Paginator pages{rows};
  auto read = [&](std::string_view& line) {
    if (!lines.ReadLine(line)) line = {};
  };

  pages.AppendHeader();
  std::string_view line;
  read(line);  // the first line is kept as it is, even a comment or a marker
  pages.AppendRow(line);
  bool filling = false;
  std::int64_t until_report = kRowsBetweenReports;
  while (!lines.AtEnd()) {
    if (progress && --until_report == 0) {
      until_report = kRowsBetweenReports;
      if (!progress(lines.BytesRead(), lines.SizeHint())) return {LoadStatus::kCancelled, {}};
    }
    if (filling) {
      line = {};
    } else {
      read(line);
    }
    if (IsPageBreak(line)) {
      line = {};
      filling = true;
    }
    if (line.empty() || line.front() != '#') pages.AppendRow(line);
    if (pages.AtPageStart()) {
      pages.AppendHeader();
      filling = false;
    }
  }
  if (lines.Error()) return {LoadStatus::kFailed, *lines.Error()};

  // One more row is counted here and appended just below, so the row after the text is always
  // empty; then the book is padded to the smallest multiple of four pages above the count.
  ++pages.count;
  const std::int64_t used = pages.count / kRowsPerPage + 1;
  const std::int64_t total = kPagesPerSheet * (used / kPagesPerSheet + 1);
  const std::int64_t last = kRowsPerPage * total - 2;
  rows.Append({});
  for (std::int64_t i = pages.count; i <= last; ++i) {
    if (i % kRowsPerPage != 0) {
      pages.AppendRow({});
    } else {
      pages.AppendHeader();
      ++i;
    }
  }

  // Every line has been read, so the reader has seen every byte of the file.
  rows.set_encoding(lines.ValidUtf8() ? platform::Encoding::kUtf8
                                      : platform::Encoding::kWindows1252);
  book.rows = std::move(rows);
  book.row_count = pages.count;
  return {};
}

LoadResult LoadFile(Book& book, const std::string& path, const platform::TextFiles& files,
                    const LoadProgress& progress) {
  if (path.empty()) {
    book.row_count = 0;
    return {LoadStatus::kNoPath, {}};
  }
  platform::FileError error;
  const auto lines = files.OpenForReading(path, &error);
  if (!lines) return {LoadStatus::kFailed, error};
  return LoadLines(book, *lines, 0, progress);
}

}  // namespace quillory::booklet
