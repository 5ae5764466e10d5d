// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/pagestarts.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "booklet/linescan.h"

namespace quillory::booklet {
namespace {

// The lines are found 64 bytes at a time.
constexpr std::size_t kScan = 64;

}  // namespace

PageStarts::PageStarts(const Format& format, std::int64_t wanted)
    : format_(format), rows_per_page_(format.rows_per_page), wanted_(wanted) {
  Restart();
}

void PageStarts::Take(const char* block, std::size_t n) {
  const std::uint64_t start = taken_;
  std::size_t from = 0;
  bool told = false;  // the verdict has these bytes
  if (lf_early_) {
    if (std::memchr(block, '\r', n) != nullptr) {
      // A CR after all: lines end at CR, and all before it is the first line.
      from = verdict_.Take(std::string_view(block, n));
      told = true;
      lf_early_ = false;
      Restart();
    }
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
  const unsigned high =
      lf_early_ ? Scan<'\n'>(block, n, start, from) : Scan<'\r'>(block, n, start, from);
  if (!told) Tell(block, n, high != 0);
  if (n >= 2) {
    carry_[0] = block[n - 2];
    carry_[1] = block[n - 1];
  } else if (n == 1) {
    carry_[0] = carry_[1];
    carry_[1] = block[0];
  }
  taken_ += n;
}

// Finds the line ends from `from` of the block on, 64 bytes at a time; not 0 when a byte there
// is not ASCII. A run of lines that are rows of a page begun, none of them the last of its
// page, is only counted: no line of it needs more, and the next begins after the last.
template <char kTerminator>
unsigned PageStarts::Scan(const char* block, std::size_t n, std::uint64_t start, std::size_t from) {
#if defined(__x86_64__) || defined(__i386__)
  // A line count a block of 64 wants the processor's own bit count, which the oldest x86-64
  // has not: asked for once.
  static const bool counts_bits = __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
  if (counts_bits) return ScanCountingBits<kTerminator>(block, n, start, from);
#endif
  return ScanLines<kTerminator>(block, n, start, from);
}

#if defined(__x86_64__) || defined(__i386__)
template <char kTerminator>
[[gnu::target("popcnt,bmi")]] unsigned PageStarts::ScanCountingBits(const char* block,
                                                                    std::size_t n,
                                                                    std::uint64_t start,
                                                                    std::size_t from) {
  return ScanLines<kTerminator>(block, n, start, from);
}
#endif

template <char kTerminator>
[[gnu::always_inline]] inline unsigned PageStarts::ScanLines(const char* block, std::size_t n,
                                                             std::uint64_t start,
                                                             std::size_t from) {
  unsigned high = 0;
  // While lines are only counted, line_ and first_byte_ stand still: `last` is then the end of
  // the last line counted, and `after` the bits of the next 64 bytes where a line after one
  // of the last 64 may begin (one byte after an end, two after a CR LF).
  bool counting = false;
  std::size_t last = 0;
  std::uint64_t after = 0;
  std::int64_t rows = row_in_page_;
  std::int64_t count = count_;
  const auto lines_in = [&](const Bytes64& bytes, std::size_t scan) __attribute__((always_inline)) {
    high |= bytes.High();
    std::uint64_t ends = bytes.Mask(kTerminator);
    const int lines = std::popcount(ends);
    // Where a line may begin in these bytes; a '#' two after an LF only takes the way below,
    // which is right for every line.
    const std::uint64_t begins = (ends << 1) | (ends << 2) | after;
    if (!special_ && (counting || first_byte_ != '#') && rows + lines < rows_per_page_ &&
        (!bytes.Any('#') || (bytes.Mask('#') & begins) == 0)) {
      // Rows of a page begun, none the last of its page: only counted.
      rows += lines;
      count += lines;
      if (ends != 0) {
        counting = true;
        last = scan + 63 - static_cast<std::size_t>(std::countl_zero(ends));
      }
      after = (ends >> 63) | (ends >> 62);
      return;
    }
    row_in_page_ = static_cast<int>(rows);
    count_ = count;
    if (counting) {
      NextLine(block, n, start, last);
      counting = false;
    }
    for (; ends != 0; ends &= ends - 1) {
      EndLine(block, n, start, scan + static_cast<std::size_t>(std::countr_zero(ends)));
    }
    rows = row_in_page_;
    count = count_;
    after = 0;  // first_byte_ tells of the line now begun
  };
  std::size_t scan = from;
  for (; n - scan >= kScan; scan += kScan) lines_in(Bytes64(block + scan), scan);
  if (scan < n) {  // the block's last bytes, the rest of the 64 none of the three
    alignas(16) char tail[kScan] = {};
    std::memcpy(tail, block + scan, n - scan);
    lines_in(Bytes64(tail), scan);
  }
  row_in_page_ = static_cast<int>(rows);
  count_ = count;
  if (counting) NextLine(block, n, start, last);
  return high;
}

// Gives the verdict the block, `high` when a byte of it is not ASCII. ASCII changes nothing of
// UTF-8's verdict unless a sequence waits for its end, which only a block ending in a byte that
// is not ASCII leaves valid; and of the line ends, once they are settled, nothing at all, or
// else only that an LF came. So an ASCII block is told as that LF at most, and the check of the
// bytes is saved where the book is ASCII.
inline void PageStarts::Tell(const char* block, std::size_t n, bool high) {
  if (high || last_high_) {
    verdict_.Take(std::string_view(block, n));
  } else if (verdict_.line_ends() == TextVerdict::LineEnds::kUndecided && !lf_told_ &&
             std::memchr(block, '\n', n) != nullptr) {
    verdict_.Take("\n");
    lf_told_ = true;
  }
  if (n > 0) last_high_ = (static_cast<unsigned char>(block[n - 1]) & 0x80) != 0;
}

// The line from line_ ends at `at` of the block: it is paginated, and the next begins.
[[gnu::always_inline]] inline void PageStarts::EndLine(const char* block, std::size_t n,
                                                       std::uint64_t start, std::size_t at) {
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
[[gnu::always_inline]] inline void PageStarts::NextLine(const char* block, std::size_t n,
                                                        std::uint64_t start, std::size_t at) {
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

void PageStarts::Finish() {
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

std::optional<std::pair<std::uint64_t, std::uint64_t>> PageStarts::Lines(std::int64_t page) const {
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

// The byte at `at` of the file, in the block that begins at `start` or one of the two before.
inline char PageStarts::ByteAt(const char* block, std::uint64_t start, std::uint64_t at) const {
  return at >= start ? block[at - start] : carry_[2 - (start - at)];
}

inline void PageStarts::Restart() {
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
inline void PageStarts::Line(std::uint64_t length, char before_last, char last) {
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
inline void PageStarts::Begins() {
  std::uint64_t& begin = starts_.back();
  if (begin != kNoStart) return;
  begin = line_;
  Special();
  if (pages_ == wanted_) wanted_begin_ = line_;
  if (pages_ - 1 == wanted_) wanted_end_ = line_;
}

inline void PageStarts::AppendRow() {
  ++count_;
  if (++row_in_page_ == rows_per_page_) StartPage();
}

// Whether a line needs more than a row: the first line, one that fills the page of a marker,
// and the first line of a page, whose start is kept.
inline void PageStarts::Special() {
  special_ = first_line_ || filling_ || starts_.back() == kNoStart;
}

[[gnu::noinline]] void PageStarts::StartPage() {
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
}  // namespace quillory::booklet
