// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/pagestream.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "booklet/linescan.h"
#include "booklet/sections.h"
#include "booklet/sheetgeometry.h"
#include "booklet/sizes.h"
#include "booklet/textverdict.h"
#include "platform/processors.h"

namespace quillory::booklet {
namespace {

constexpr std::uint64_t kNoStart = ~std::uint64_t{0};
// The lines are found 64 bytes at a time.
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

  // The next `n` bytes of the file, at `block`.
  void Take(const char* block, std::size_t n) {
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
  unsigned Scan(const char* block, std::size_t n, std::uint64_t start, std::size_t from) {
#if defined(__x86_64__) || defined(__i386__)
    // A line count a block of 64 wants the processor's own bit count, which the oldest x86-64
    // has not: asked for once.
    static const bool counts_bits =
        __builtin_cpu_supports("popcnt") && __builtin_cpu_supports("bmi");
    if (counts_bits) return ScanCountingBits<kTerminator>(block, n, start, from);
#endif
    return ScanLines<kTerminator>(block, n, start, from);
  }

#if defined(__x86_64__) || defined(__i386__)
  template <char kTerminator>
  [[gnu::target("popcnt,bmi")]] unsigned ScanCountingBits(const char* block, std::size_t n,
                                                          std::uint64_t start, std::size_t from) {
    return ScanLines<kTerminator>(block, n, start, from);
  }
#endif

  template <char kTerminator>
  [[gnu::always_inline]] inline unsigned ScanLines(const char* block, std::size_t n,
                                                   std::uint64_t start, std::size_t from) {
    unsigned high = 0;
    // While lines are only counted, line_ and first_byte_ stand still: `last` is then the end of
    // the last line counted, and `after` the bits of the next 64 bytes where a line after one
    // of the last 64 may begin (one byte after an end, two after a CR LF).
    bool counting = false;
    std::size_t last = 0;
    std::uint64_t after = 0;
    std::int64_t rows = row_in_page_;
    std::int64_t count = count_;
    const auto lines_in = [&](const Bytes64& bytes, std::size_t scan)
        __attribute__((always_inline)) {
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
  void Tell(const char* block, std::size_t n, bool high) {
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
  bool last_high_ = false;  // the last byte taken is not ASCII
  bool lf_told_ = false;    // the verdict was told that an LF came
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

// Reads a file's blocks ahead of the one taken, in threads of their own, so that the system's
// copy of the next blocks (or the disk's reading of them) runs while one is scanned; where more
// than two processors are free, several copy at once, since copying alone is about as slow as the
// scan. The blocks are taken in their order, as they would be read one after the other; a block
// shorter than `block` is the last. Without readers, Next() reads the block itself.
class ReadAhead {
 public:
  struct Got {
    const char* bytes = nullptr;
    long size = 0;  // -1 when the block could not be read, the reason in `error`
    platform::FileError error;
  };

  ReadAhead(platform::ReadableFile& file, std::size_t block, int readers)
      : file_(file),
        block_(block),
        slots_(readers == 0 ? 1 : 2 * static_cast<std::size_t>(readers) + 2) {
    const std::size_t room = (block + kPage - 1) / kPage * kPage;
    for (Slot& slot : slots_) {
      // Aligned to a memory page: the system's copy into a buffer that is not was found up to
      // five times slower.
      slot.bytes.reset(static_cast<char*>(std::aligned_alloc(kPage, room)));
      if (!slot.bytes) throw std::bad_alloc();
    }
    try {
      for (int k = 0; k < readers; ++k) readers_.emplace_back([this] { Reader(); });
    } catch (const std::system_error&) {
      Stop();  // no thread to be had: the blocks are read as they are taken
      readers_.clear();
    }
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  ~ReadAhead() { Stop(); }

  // The next block in the file's order; valid until Done().
  const Got& Next() {
    Slot& slot = slots_[taken_ % slots_.size()];
    if (readers_.empty()) {
      Read(taken_, slot);
    } else {
      std::unique_lock lock(mutex_);
      read_.wait(lock, [&] { return slot.ready; });
    }
    return slot.got;
  }

  // The block from Next() is scanned: its room may take a later block.
  void Done() {
    if (readers_.empty()) {
      ++taken_;
      return;
    }
    {
      const std::lock_guard lock(mutex_);
      slots_[taken_ % slots_.size()].ready = false;
      ++taken_;
    }
    free_.notify_all();
  }

 private:
  struct Slot {
    std::unique_ptr<char, Free> bytes;
    Got got;
    bool ready = false;
  };

  void Read(std::uint64_t index, Slot& slot) {
    slot.got.bytes = slot.bytes.get();
    slot.got.size = file_.ReadAt(index * block_, slot.bytes.get(), block_, &slot.got.error);
  }

  void Reader() {
    std::unique_lock lock(mutex_);
    for (;;) {
      free_.wait(lock, [&] { return stop_ || (next_ < end_ && next_ < taken_ + slots_.size()); });
      if (stop_ || next_ >= end_) return;
      const std::uint64_t index = next_++;
      Slot& slot = slots_[index % slots_.size()];
      lock.unlock();
      Read(index, slot);
      lock.lock();
      // Past a short block there is nothing more to read.
      if (slot.got.size < static_cast<long>(block_)) end_ = std::min(end_, index + 1);
      slot.ready = true;
      read_.notify_one();
    }
  }

  void Stop() {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    free_.notify_all();
    for (std::thread& reader : readers_) {
      if (reader.joinable()) reader.join();
    }
  }

  platform::ReadableFile& file_;
  const std::size_t block_;
  std::vector<Slot> slots_;
  std::vector<std::thread> readers_;
  std::mutex mutex_;
  std::condition_variable read_;  // a block is ready
  std::condition_variable free_;  // a room is free, or the readers are to stop
  std::uint64_t taken_ = 0;       // blocks taken: the block Next() gives
  std::uint64_t next_ = 0;        // the next block for a reader
  std::uint64_t end_ = ~std::uint64_t{0};
  bool stop_ = false;
};

// The readers ahead for a file of `size`: none where it is a few blocks, or where the blocks are
// smaller than a memory page, too small to be worth a hand over; else one a processor, at
// most three, past which the scan is the slower part. Two on two processors were found as fast
// as one, and steadier.
int ReadersFor(std::size_t size, std::size_t block) {
  if (size / 4 < block || block < kPage) return 0;
  return std::clamp(platform::UsableProcessors(), 1, 3);
}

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
      ReadAhead ahead(file, block, ReadersFor(file.Size(), block));
      for (;;) {
        const ReadAhead::Got& got = ahead.Next();
        if (got.size < 0) {
          if (error) *error = got.error;
          return SideStatus::kFailed;
        }
        if (got.size > 0) starts.Take(got.bytes, static_cast<std::size_t>(got.size));
        const bool last = got.size < static_cast<long>(block);
        ahead.Done();
        if (last) break;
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
