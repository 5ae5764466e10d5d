// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/pagestream.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "booklet/linescan.h"
#include "booklet/sections.h"
#include "booklet/sheetgeometry.h"
#include "booklet/sizes.h"
#include "booklet/textverdict.h"

namespace quillory::booklet {
namespace {

constexpr std::uint64_t kNoStart = ~std::uint64_t{0};
// The lines are found 64 bytes at a time; the block read ends in this many bytes more, which the
// last scan may read but never uses.
constexpr std::size_t kScan = 64;

// The load's pagination (DocumentBuilder without wrapping) on the way through a file, keeping no
// text: of each line only where it begins and the bytes that make it a comment or a marker, and
// of each page only where its first line begins. A page's lines are then all the bytes from
// there to where the next page's first line begins.
class PageStarts {
 public:
  PageStarts(const Format& format, std::int64_t wanted)
      : format_(format), rows_per_page_(format.rows_per_page), wanted_(wanted) {
    Restart();
  }

  // The next `n` bytes of the file, at `block`, which holds kScan bytes more.
  void Take(const char* block, std::size_t n) {
    const std::uint64_t start = taken_;
    const std::size_t cr = verdict_.Take(std::string_view(block, n));
    std::size_t from = 0;
    if (lf_early_ && cr != TextVerdict::kNoCr) {
      // A CR after all: lines end at CR, and all before it is the first line.
      lf_early_ = false;
      Restart();
      from = cr;
    } else if (lf_may_follow_ && n > 0) {
      lf_may_follow_ = false;
      if (block[0] == '\n') {
        line_ = start + 1;
        from = 1;
      }
    }
    if (!first_known_ && line_ >= start && line_ < start + n) {
      first_byte_ = block[line_ - start];
      first_known_ = true;
    }
    const char terminator = lf_early_ ? '\n' : '\r';
    for (std::size_t scan = from; scan < n; scan += kScan) {
      const std::uint64_t within =
          n - scan < kScan ? (std::uint64_t{1} << (n - scan)) - 1 : ~std::uint64_t{0};
      std::uint64_t ends = ByteMask(block + scan, terminator) & within;
      for (; ends != 0; ends &= ends - 1) {
        const std::size_t at = scan + static_cast<std::size_t>(std::countr_zero(ends));
        EndLine(block, n, start, at);
      }
    }
    if (n >= 2) {
      carry_[0] = block[n - 2];
      carry_[1] = block[n - 1];
    } else if (n == 1) {
      carry_[0] = carry_[1];
      carry_[1] = block[0];
    }
    taken_ += n;
  }

  // The line from line_ ends at `at` of the block: it is paginated, and the next begins.
  [[gnu::always_inline]] inline void EndLine(const char* block, std::size_t n, std::uint64_t start,
                                             std::size_t at) {
    const std::uint64_t end = start + at;
    const std::uint64_t length = end - line_;
    if (!special_ && first_byte_ != '#') {
      // Most lines are a row of a page already begun: nothing else of them matters. The first
      // byte of an empty line is its terminator.
      AppendRow();
    } else if (length >= 2) {
      Line(length, ByteAt(block, start, end - 2), ByteAt(block, start, end - 1));
    } else {
      Line(length, 0, 0);
    }
    NextLine(block, n, start, at);
  }

  // The line that the terminator at `at` of the block ends is done: the next begins after it.
  [[gnu::always_inline]] inline void NextLine(const char* block, std::size_t n, std::uint64_t start,
                                              std::size_t at) {
    std::size_t next = at + 1;
    if (!lf_early_) {
      if (next == n) {
        lf_may_follow_ = true;
      } else if (block[next] == '\n') {
        ++next;
      }
    }
    line_ = start + next;
    first_known_ = next < n;
    if (first_known_) first_byte_ = block[next];
  }

  void Finish() {
    verdict_.Finish();
    // A file without a CR and an LF is one line, as it was split: not at all.
    const std::uint64_t length = taken_ - line_;
    if (length >= 2) {
      Line(length, carry_[0], carry_[1]);
    } else if (length == 1) {
      Line(length, 0, 0);
    }
    if (first_line_) AppendRow();  // no line at all: the first row is empty
    ++count_;                      // the row after the text
    total_ = format_.PageTotal(count_) + Format::kPagesPerSheet;
  }

  std::int64_t total() const { return total_; }
  const TextVerdict& verdict() const { return verdict_; }
  std::uint64_t taken() const { return taken_; }

  // Where the lines of page `page` lie in the file; nothing for a page without any.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> Lines(std::int64_t page) const {
    std::uint64_t begin = kNoStart;
    std::uint64_t end = kNoStart;
    if (page == wanted_) {
      begin = wanted_begin_;
      end = wanted_end_;
    } else if (page >= base_ && page <= pages_) {
      begin = starts_[static_cast<std::size_t>(page - base_)];
      if (page < pages_) end = starts_[static_cast<std::size_t>(page + 1 - base_)];
    }
    if (begin == kNoStart) return std::nullopt;
    return std::pair{begin, end == kNoStart ? taken_ : end};
  }

 private:
  // The byte at `at` of the file, in the block that begins at `start` or one of the two before.
  char ByteAt(const char* block, std::uint64_t start, std::uint64_t at) const {
    return at >= start ? block[at - start] : carry_[2 - (start - at)];
  }

  void Restart() {
    first_line_ = true;
    count_ = 0;
    pages_ = 0;
    base_ = 1;
    starts_.clear();
    wanted_begin_ = wanted_end_ = kNoStart;
    line_ = 0;
    StartPage();
  }

  // The line from line_ on, `length` bytes; its last two bytes where it has them.
  void Line(std::uint64_t length, char before_last, char last) {
    if (first_line_) {  // kept as it stands, even a comment or a marker
      first_line_ = false;
      Begins();
      AppendRow();
      return;
    }
    if (filling_) {
      // Another line follows, so the marker's fill runs to the end of its page.
      count_ += rows_per_page_ - row_in_page_;
      StartPage();
    }
    Begins();
    if (IsPageBreak(first_byte_, before_last, last, length)) {
      filling_ = true;
      special_ = true;
      AppendRow();
    } else if (length == 0 || first_byte_ != '#') {
      AppendRow();
    }
  }

  // The line at line_ is on the current page: the first there, or one after it.
  void Begins() {
    std::uint64_t& begin = starts_.back();
    if (begin != kNoStart) return;
    begin = line_;
    Special();
    if (pages_ == wanted_) wanted_begin_ = line_;
    if (pages_ - 1 == wanted_) wanted_end_ = line_;
  }

  void AppendRow() {
    ++count_;
    if (++row_in_page_ == rows_per_page_) StartPage();
  }

  // Whether a line needs more than a row: the first line, one that fills the page of a marker,
  // and the first line of a page, whose start is kept.
  void Special() { special_ = first_line_ || filling_ || starts_.back() == kNoStart; }

  [[gnu::noinline]] void StartPage() {
    ++pages_;
    starts_.push_back(kNoStart);
    count_ += 2;  // the header and the blank row
    row_in_page_ = 2;
    filling_ = false;
    special_ = true;
    // The rows never shrink, so the page total is at least that of the rows so far: the partner
    // T + 1 − wanted cannot be a page below the bound, and where those begin is no longer needed.
    const std::int64_t bound = format_.PageTotal(count_) + Format::kPagesPerSheet + 1 - wanted_;
    while (base_ < bound && base_ < pages_) {
      starts_.pop_front();
      ++base_;
    }
  }

  const Format& format_;
  const int rows_per_page_;
  const std::int64_t wanted_;
  TextVerdict verdict_;
  bool lf_early_ = true;  // lines end at LF as long as no CR has come
  bool lf_may_follow_ = false;
  std::uint64_t taken_ = 0;
  std::uint64_t line_ = 0;  // where the line not yet ended begins
  char first_byte_ = 0;     // its first byte, once known
  bool first_known_ = false;
  char carry_[2] = {};  // the last two bytes taken

  bool first_line_ = true;
  bool filling_ = false;
  bool special_ = true;  // see Special()
  int row_in_page_ = 0;
  std::int64_t count_ = 0;
  std::int64_t pages_ = 0;            // pages begun
  std::int64_t base_ = 1;             // the page whose start is starts_.front()
  std::deque<std::uint64_t> starts_;  // where the first line of pages base_ on begins
  std::uint64_t wanted_begin_ = kNoStart;
  std::uint64_t wanted_end_ = kNoStart;
  std::int64_t total_ = 0;
};

// The body rows of one page from its lines' bytes, as the load lays them out; false when the
// lines do not make that one page, as when the file changed since the way through.
bool PageBody(std::string_view bytes, bool lf, bool first_line, std::size_t body_rows,
              std::vector<std::string_view>& rows) {
  const char terminator = lf ? '\n' : '\r';
  bool filling = false;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find(terminator, pos);
    std::size_t next = end;
    if (end == std::string_view::npos) {
      end = next = bytes.size();
    } else {
      ++next;
      if (!lf && next < bytes.size() && bytes[next] == '\n') ++next;
    }
    if (filling || rows.size() == body_rows) return false;  // a line past the page
    const std::string_view line = bytes.substr(pos, end - pos);
    const std::uint64_t length = line.size();
    if (first_line) {
      first_line = false;
      rows.push_back(line);
    } else if (length >= 2 && IsPageBreak(line[0], line[length - 2], line[length - 1], length)) {
      filling = true;
      rows.emplace_back();
    } else if (line.empty() || line[0] != '#') {
      rows.push_back(line);
    }
    pos = next;
  }
  return true;
}

constexpr std::size_t kPage = 4096;

struct Free {
  void operator()(char* bytes) const { std::free(bytes); }
};

struct Held {
  std::string headers[2];
  std::unique_ptr<char[]> bytes[2];
};

}  // namespace

SideStatus ReadSheetSide(platform::ReadableFile& file, const Format& format, std::int64_t page,
                         SheetSide& side, platform::FileError* error, std::size_t block) {
  try {
    PageStarts starts(format, page);
    {
      // Aligned to a memory page: the system's copy into a buffer that is not was found up to
      // five times slower.
      const std::size_t room = (block + kScan + kPage - 1) / kPage * kPage;
      const std::unique_ptr<char, Free> buffer(static_cast<char*>(std::aligned_alloc(kPage, room)));
      if (!buffer) throw std::bad_alloc();
      std::memset(buffer.get() + block, 0, room - block);
      for (;;) {
        const long n = file.Read(buffer.get(), block, error);
        if (n < 0) return SideStatus::kFailed;
        if (n == 0) break;
        starts.Take(buffer.get(), static_cast<std::size_t>(n));
      }
    }
    starts.Finish();

    side = SheetSide();
    side.spread = Spread(format);
    side.page_total = starts.total();
    side.encoding = starts.verdict().encoding();
    if (page < 1 || page > side.page_total) return SideStatus::kRead;
    const std::int64_t partner = SectionPartner(side.page_total, 0, page);  // one booklet
    side.pages = LeftFirst(page, partner);
    side.spread.in_booklet = true;
    side.spread.sheet = SheetFromOutside(0, page, partner);

    auto held = std::make_shared<Held>();
    const bool lf = starts.verdict().line_ends() == TextVerdict::LineEnds::kLf;
    const auto body_rows = static_cast<std::size_t>(format.rows_per_page - 2);
    const std::int64_t both[2] = {side.pages.first, side.pages.second};
    PageRows* const shown[2] = {&side.spread.left, &side.spread.right};
    for (int k = 0; k < 2; ++k) {
      PageRows& rows = *shown[k];
      held->headers[k] = format.Header(both[k]);
      rows[0] = held->headers[k];
      rows[1] = " ";
      const auto lines = starts.Lines(both[k]);
      if (!lines) continue;
      const std::uint64_t size = lines->second - lines->first;
      held->bytes[k] = std::make_unique_for_overwrite<char[]>(size);
      const long n = file.ReadAt(lines->first, held->bytes[k].get(), size, error);
      if (n < 0) return SideStatus::kFailed;
      if (static_cast<std::uint64_t>(n) != size) return SideStatus::kChanged;
      std::vector<std::string_view> body;
      if (!PageBody({held->bytes[k].get(), size}, lf, lines->first == 0, body_rows, body)) {
        return SideStatus::kChanged;
      }
      std::copy(body.begin(), body.end(), rows.begin() + 2);
    }
    if (starts.taken() != file.Size() || !file.Unchanged()) return SideStatus::kChanged;
    side.held = std::move(held);
    return SideStatus::kRead;
  } catch (const std::bad_alloc&) {
    if (error) *error = {{}, OutOfMemoryReason(file.Size())};
    return SideStatus::kFailed;
  }
}

}  // namespace quillory::booklet
