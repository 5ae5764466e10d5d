// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>

#include "booklet/format.h"
#include "booklet/textverdict.h"

namespace quillory::booklet {

// The load's pagination (DocumentBuilder without wrapping) on the way through a file, keeping no
// text: of each line only where it begins and the bytes that make it a comment or a marker, and
// of each page only where its first line begins. A page's lines are then all the bytes from
// there to where the next page's first line begins.
class PageStarts {
 public:
  // Keeps where the pages that may be the partner of page `wanted` begin, and page `wanted` itself.
  PageStarts(const Format& format, std::int64_t wanted);

  // The next `n` bytes of the file, at `block`.
  void Take(const char* block, std::size_t n);
  // The file has no more bytes: its last line is paginated, and the page total known.
  void Finish();

  std::int64_t total() const { return total_; }
  const TextVerdict& verdict() const { return verdict_; }
  std::uint64_t taken() const { return taken_; }

  // Where the lines of page `page` lie in the file; nothing for a page without any.
  std::optional<std::pair<std::uint64_t, std::uint64_t>> Lines(std::int64_t page) const;

 private:
  static constexpr std::uint64_t kNoStart = ~std::uint64_t{0};

  template <char kTerminator>
  unsigned Scan(const char* block, std::size_t n, std::uint64_t start, std::size_t from);
#if defined(__x86_64__) || defined(__i386__)
  template <char kTerminator>
  [[gnu::target("popcnt,bmi")]] unsigned ScanCountingBits(const char* block, std::size_t n,
                                                          std::uint64_t start, std::size_t from);
#endif
  template <char kTerminator>
  inline unsigned ScanLines(const char* block, std::size_t n, std::uint64_t start,
                            std::size_t from);
  inline void Tell(const char* block, std::size_t n, bool high);
  inline void EndLine(const char* block, std::size_t n, std::uint64_t start, std::size_t at);
  inline void NextLine(const char* block, std::size_t n, std::uint64_t start, std::size_t at);
  inline char ByteAt(const char* block, std::uint64_t start, std::uint64_t at) const;
  inline void Restart();
  inline void Line(std::uint64_t length, char before_last, char last);
  inline void Begins();
  inline void AppendRow();
  inline void Special();
  void StartPage();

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

}  // namespace quillory::booklet
