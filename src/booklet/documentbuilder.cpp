// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/documentbuilder.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "booklet/linescan.h"
#include "booklet/wrap.h"
#include "platform/memory.h"

namespace quillory::booklet {
namespace {

// Growth of the buffer for a source whose size was not known, or that grew while it was read.
constexpr std::size_t kLeastGrowth = std::size_t{1} << 20;
// Bytes past the end of the buffer that may be read (never used) by the whole-block scans and
// copies below, and the block they scan.
constexpr std::size_t kPadding = 64;
constexpr std::size_t kScanBlock = 64;

// Moves `length` bytes from `from` down to `to`, `gap` = from − to bytes lower. A gap of a step
// or more lets rows go in whole steps: the bytes a step writes past the row lie below the row's
// source end, which is all read by then, and the padding covers the read past it. Once the
// terminators dropped make a gap of 64 bytes, as they soon do, a row of up to 64 bytes is one
// step of four stores, whatever its length, so that the lengths of rows do not steer branches.
[[gnu::always_inline]] inline void MoveDown(char* to, const char* from, std::size_t length,
                                            std::size_t gap) {
#if defined(__SSE2__)
  if (gap >= kPadding) {
    std::size_t k = 0;
    do {
      const auto* const source = reinterpret_cast<const __m128i*>(from + k);
      auto* const target = reinterpret_cast<__m128i*>(to + k);
      const __m128i a = _mm_loadu_si128(source);
      const __m128i b = _mm_loadu_si128(source + 1);
      const __m128i c = _mm_loadu_si128(source + 2);
      const __m128i d = _mm_loadu_si128(source + 3);
      _mm_storeu_si128(target, a);
      _mm_storeu_si128(target + 1, b);
      _mm_storeu_si128(target + 2, c);
      _mm_storeu_si128(target + 3, d);
      k += kPadding;
    } while (k < length);
    return;
  }
  if (gap >= 16 && length <= kPadding) {
    for (std::size_t k = 0; k < length; k += 16) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + k),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k)));
    }
    return;
  }
#endif
  (void)gap;
  std::memmove(to, from, length);
}

// Whether no byte of the line has its high bit set. The last block may read past the line, into
// the bytes that follow it or the padding; those bits are masked off.
bool IsAscii(const char* text, std::size_t length) {
#if defined(__SSE2__)
  __m128i bits = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 16 <= length; i += 16) {
    bits = _mm_or_si128(bits, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i)));
  }
  unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bits));
  if (i < length) {
    const auto last = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i))));
    high |= last & ((1u << (length - i)) - 1);
  }
  return high == 0;
#else
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
  }
  return true;
#endif
}

}  // namespace

DocumentBuilder::DocumentBuilder(const Format& format, std::size_t size, bool lf_early)
    : rows_per_page_(format.rows_per_page),
      wrap_width_(format.wrap_width),
      wrap_limit_(format.wrap_width > 0 ? static_cast<std::size_t>(format.wrap_width)
                                        : std::numeric_limits<std::size_t>::max()),
      lf_early_(lf_early) {
  document_.format_ = format;
  // One byte past the size lets the read that finds the end land without growing the buffer.
  if (size >= Document::Offsets::kLimit) throw std::bad_alloc();
  capacity_ = size + 1;
  document_.bytes_.reset(static_cast<char*>(platform::AllocateLargeBuffer(capacity_ + kPadding)));
  if (!document_.bytes_) throw std::bad_alloc();
  StartPage();
}

std::span<char> DocumentBuilder::Room(std::size_t most) {
  if (held_ == capacity_) {
    const std::size_t grown = capacity_ + std::max(capacity_ / 2, kLeastGrowth);
    if (grown >= Document::Offsets::kLimit) throw std::bad_alloc();
    char* const bigger = static_cast<char*>(std::realloc(bytes(), grown + kPadding));
    if (bigger == nullptr) throw std::bad_alloc();
    document_.bytes_.release();
    document_.bytes_.reset(bigger);
    capacity_ = grown;
  }
  return {bytes() + held_, std::min(most, capacity_ - held_)};
}

bool DocumentBuilder::Take(std::size_t n) {
  const std::size_t start = held_;
  held_ += n;
  const bool undecided = verdict_.line_ends() == TextVerdict::LineEnds::kUndecided;
  const std::size_t cr = verdict_.Take(std::string_view(bytes() + start, n));
  if (lf_early_ && cr != TextVerdict::kNoCr) {
    // The file has a CR after all: lines end at CR, and all before it is the first line.
    if (split_at_lf_) return false;
    lf_early_ = false;
  }
  if (waiting_) {
    // A line whose rows depend on how its characters are counted waits, with all that follows
    // it, until the encoding is known: at the first byte that is not UTF-8, or at the end.
    if (verdict_.utf8()) return true;
    waiting_ = false;
    Split(line_);
  } else if (undecided) {
    // Until the first CR everything is the first line, unless no CR comes and LFs end the lines.
    if (lf_early_) {
      SplitAtLf(start);
    } else if (cr == TextVerdict::kNoCr) {
      return true;
    } else {
      SplitAtCr(start + cr);
    }
  } else {
    std::size_t from = start;
    if (lf_may_follow_) {
      lf_may_follow_ = false;
      if (bytes()[start] == '\n') line_ = from = start + 1;
    }
    SplitAtCr(from);
  }
  // The line not yet ended moves down behind the rows, so that the next bytes land right after
  // it and the buffer is touched no further than the text it keeps.
  if (line_ > out_) {
    std::memmove(bytes() + out_, bytes() + line_, held_ - line_);
    held_ -= line_ - out_;
    line_ = out_;
  }
  return true;
}

bool DocumentBuilder::Line(std::size_t begin, std::size_t end) {
  const std::size_t length = end - begin;
  if (MayWrap(begin, length) && !ChooseWrapCount(begin, length)) return false;
  if (first_line_) {  // kept as it stands, even a comment or a marker
    first_line_ = false;
    AppendText(begin, length);
    return true;
  }
  if (filling_) {
    // Another line follows, so the marker's fill runs to the end of its page.
    count_ += rows_per_page_ - row_in_page_;
    StartPage();
  }
  const char* const text = bytes() + begin;
  if (length >= 2 && IsPageBreak(text[0], text[length - 2], text[length - 1], length)) {
    filling_ = true;
    AppendRow(begin, 0);
  } else if (length == 0 || text[0] != '#') {
    AppendText(begin, length);
  }
  return true;
}

bool DocumentBuilder::MayWrap(std::size_t begin, std::size_t length) {
  // Only a tab takes more columns than bytes.
  if (length > wrap_limit_) return true;
  return wrap_width_ > 0 && length > 0 && std::memchr(bytes() + begin, '\t', length) != nullptr;
}

bool DocumentBuilder::ChooseWrapCount(std::size_t begin, std::size_t length) {
  const char* const text = bytes() + begin;
  // Comments and markers are decided on the whole line and never wrapped.
  if (!first_line_ && text[0] == '#') return true;
  const bool utf8 = verdict_.utf8();
  const bool ascii = utf8 && IsAscii(text, length);
  // The line's characters are counted in the encoding the book has so far. A book that is UTF-8
  // so far may yet turn out Windows-1252, which counts this line otherwise, unless all of it is
  // ASCII, which both count alike.
  wrap_count_ = utf8 ? Encoding::kUtf8 : Encoding::kWindows1252;
  return ascii || !utf8 || encoding_known_;
}

void DocumentBuilder::AppendText(std::size_t begin, std::size_t length) {
  if (!MayWrap(begin, length)) {
    AppendRow(begin, length);
    return;
  }
  std::string_view rest(bytes() + begin, length);
  for (;;) {
    const WrapCut cut = NextWrappedRow(rest, wrap_count_, wrap_width_);
    // The row moves down to the rows before it, never past its own end: the rest stays whole.
    AppendRow(static_cast<std::size_t>(rest.data() - bytes()), cut.row);
    if (cut.row == rest.size()) return;
    rest.remove_prefix(cut.next);
  }
}

void DocumentBuilder::AppendRow(std::size_t begin, std::size_t length) {
  if (length == 0) {
    ++pending_empty_;  // stored only if a row with text follows on this page
  } else {
    for (; pending_empty_ > 0; --pending_empty_) document_.ends_.push_back(out_);
    if (begin != out_) MoveDown(bytes() + out_, bytes() + begin, length, begin - out_);
    out_ += length;
    document_.ends_.push_back(out_);
  }
  ++count_;
  if (++row_in_page_ == rows_per_page_) StartPage();
}

template <char kEnd>
void DocumentBuilder::SplitAt(std::size_t from) {
  // The rows' state lives in locals while the lines go by: every byte the rows' text is moved by
  // could alias a member, which would be read and written again at each line otherwise. Lines
  // that are not plain text, or that may wrap, go through Line() with the state handed over.
  char* const b = bytes();
  const std::size_t held = held_;
  std::size_t line = line_;
  std::size_t out = out_;
  std::int64_t count = count_;
  std::int64_t pending_empty = pending_empty_;
  int row_in_page = row_in_page_;
  const auto store = [&] {
    line_ = line;
    out_ = out;
    count_ = count;
    pending_empty_ = pending_empty;
    row_in_page_ = row_in_page;
  };
  const auto load = [&] {
    out = out_;
    count = count_;
    pending_empty = pending_empty_;
    row_in_page = row_in_page_;
  };
  const auto next_row = [&] {
    ++count;
    if (++row_in_page == rows_per_page_) {
      store();
      StartPage();
      load();
    }
  };
  bool found_any = false;
  for (std::size_t block = from; block < held; block += kScanBlock) {
    std::uint64_t found = ByteMask(b + block, kEnd);
    if (held - block < kScanBlock) found &= (std::uint64_t{1} << (held - block)) - 1;
    for (; found != 0; found &= found - 1) {
      const std::size_t at = block + static_cast<std::size_t>(std::countr_zero(found));
      const std::size_t length = at - line;
      found_any = true;
      const bool plain = !first_line_ && !filling_ && b[line] != '#';
      if (plain && length == 0) {
        ++pending_empty;  // stored only if a row with text follows on this page
        next_row();
      } else if (plain && !MayWrap(line, length)) {
        for (; pending_empty > 0; --pending_empty) document_.ends_.push_back(out);
        MoveDown(b + out, b + line, length, line - out);
        out += length;
        document_.ends_.push_back(out);
        next_row();
      } else {
        store();
        const bool taken = Line(line, at);
        load();
        if (!taken) {
          waiting_ = true;
          if constexpr (kEnd == '\n') split_at_lf_ = true;
          return;
        }
      }
      std::size_t next = at + 1;
      if constexpr (kEnd == '\r') {
        // An LF right after a CR is part of its terminator.
        if (next == held) {
          lf_may_follow_ = true;
        } else if (b[next] == '\n') {
          ++next;
        }
      }
      line = next;
    }
  }
  if constexpr (kEnd == '\n') {
    if (found_any) split_at_lf_ = true;
  }
  store();
}

void DocumentBuilder::SplitAtCr(std::size_t from) { SplitAt<'\r'>(from); }

void DocumentBuilder::SplitAtLf(std::size_t from) { SplitAt<'\n'>(from); }

void DocumentBuilder::StartPage() {
  document_.page_first_.push_back(document_.ends_.size());
  count_ += 2;  // the header and the blank row, made when read
  row_in_page_ = 2;
  pending_empty_ = 0;
  filling_ = false;
}

Document DocumentBuilder::Finish() {
  verdict_.Finish();
  encoding_known_ = true;
  if (waiting_) {
    waiting_ = false;
    Split(line_);
  }
  // No CR in the whole file, and an LF: its lines end at LF.
  if (!lf_early_ && verdict_.line_ends() == TextVerdict::LineEnds::kLf) SplitAtLf(line_);
  if (line_ < held_) Line(line_, held_);  // the last line, without a terminator
  if (first_line_) AppendRow(0, 0);       // no line at all: the first row is empty

  // The row after the text is always empty and counted; the book is then padded with a whole
  // sheet more than the whole sheets those rows reach, so to the smallest multiple of four pages
  // above the pages they reach (four pages reached make eight).
  ++count_;
  const Format& format = document_.format_;
  const std::int64_t total = format.PageTotal(count_) + Format::kPagesPerSheet;
  document_.size_ = format.RowCount(total);

  // The headers differ only in their digits, so that each one is found by its page number.
  document_.header_prefix_ = static_cast<std::int64_t>(format.Header(1).size()) - 1;
  std::string& headers = document_.headers_;
  headers.reserve(document_.HeaderOffset(total + 1));
  for (std::int64_t page = 1; page <= total; ++page) headers += format.Header(page);

  document_.encoding_ = verdict_.encoding();
  // What the terminators and comments left free goes back; a shrink moves nothing.
  if (out_ + 1 < capacity_) {
    if (char* const smaller = static_cast<char*>(std::realloc(bytes(), out_ + 1))) {
      document_.bytes_.release();
      document_.bytes_.reset(smaller);
      capacity_ = out_ + 1;
    }
  }
  return std::move(document_);
}

}  // namespace quillory::booklet
