// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/linereader.h"

#include <algorithm>
#include <cstring>

namespace quillory::booklet {
namespace {

constexpr std::size_t kEndSlack = 1 << 12;

}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t block_size)
    : source_(source), block_size_(std::max<std::size_t>(block_size, 16)) {}

void LineReader::Grow() {
  // Doubling keeps the copies of a long line proportional to its length. Where the source's size
  // is known and the rest of it fits in not much more than that, the rest is taken at once (and a
  // little more, to see the end), so a file of one huge line costs about its size once here.
  std::size_t grown = std::max(capacity_ * 2, block_size_);
  const std::size_t size = source_.SizeHint();
  const std::size_t read = source_.BytesRead();
  if (size > read) {
    const std::size_t whole = end_ + (size - read) + kEndSlack;
    if (whole <= grown + grown / 2) grown = whole;
  }
  auto bigger = std::make_unique_for_overwrite<char[]>(grown);
  if (end_ > 0) std::memcpy(bigger.get(), buffer_.get(), end_);
  buffer_ = std::move(bigger);
  capacity_ = grown;
}

bool LineReader::Refill() {
  if (exhausted_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == capacity_) Grow();
  const long n = source_.Read(buffer_.get() + end_, capacity_ - end_);
  if (n <= 0) {
    exhausted_ = true;
    verdict_.Finish();
    return false;
  }
  verdict_.Take(std::string_view(buffer_.get() + end_, static_cast<std::size_t>(n)));
  end_ += static_cast<std::size_t>(n);
  return true;
}

void LineReader::Decide() {
  // The verdict comes with the first CR read, or with the end.
  while (verdict_.line_ends() == TextVerdict::LineEnds::kUndecided && Refill()) {
  }
}

bool LineReader::ReadLineAcrossBlocks(std::string_view& line) {
  if (AtEnd()) return false;
  const bool cr = verdict_.line_ends() == TextVerdict::LineEnds::kCr;
  const char terminator = cr ? '\r' : '\n';
  std::size_t scanned = begin_;  // bytes before this hold no terminator
  for (;;) {
    const void* at = std::memchr(buffer_.get() + scanned, terminator, end_ - scanned);
    if (at != nullptr) {
      std::size_t pos = static_cast<const char*>(at) - buffer_.get();
      if (cr && pos + 1 == end_) {
        // Whether an LF follows is in the next block.
        const std::size_t offset = pos - begin_;
        Refill();
        if (source_.Error()) return false;
        pos = begin_ + offset;
      }
      line = std::string_view(buffer_.get() + begin_, pos - begin_);
      begin_ = pos + 1;
      if (cr && begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
      return true;
    }
    const std::size_t held = end_ - begin_;
    if (!Refill()) {
      if (source_.Error()) return false;
      line = std::string_view(buffer_.get() + begin_, end_ - begin_);  // last line, unterminated
      begin_ = end_;
      return true;
    }
    scanned = begin_ + held;
  }
}

}  // namespace quillory::booklet
