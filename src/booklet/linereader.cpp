#include "booklet/linereader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "booklet/encoding.h"

namespace quillory::booklet {
namespace {

constexpr std::size_t kFileBlock = 1 << 20;
constexpr std::size_t kEndSlack = 1 << 12;

}  // namespace

LineReader::LineReader(std::size_t block_size)
    : block_size_(std::max<std::size_t>(block_size, 16)) {}

void LineReader::CheckUtf8() {
  if (!utf8_) {  // settled: nothing more to keep for it
    checked_ = end_;
    return;
  }
  const std::string_view unchecked(buffer_.get() + checked_, end_ - checked_);
  // A sequence that the bytes held may cut short waits for the next ones.
  const std::size_t checkable = exhausted_ ? unchecked.size() : CompleteUtf8Length(unchecked);
  if (checkable > 0) utf8_ = IsValidUtf8(unchecked.substr(0, checkable));
  checked_ += checkable;
}

void LineReader::Grow() {
  // Doubling keeps the copies of a long line proportional to its length. Where the source's size
  // is known and the rest of it fits in not much more than that, the rest is taken at once (and a
  // little more, to see the end), so a file of one huge line costs about its size once here.
  std::size_t grown = std::max(capacity_ * 2, block_size_);
  const std::size_t size = SizeHint();
  if (size > filled_) {
    const std::size_t whole = end_ + (size - filled_) + kEndSlack;
    if (whole <= grown + grown / 2) grown = whole;
  }
  auto bigger = std::make_unique_for_overwrite<char[]>(grown);
  if (end_ > 0) std::memcpy(bigger.get(), buffer_.get(), end_);
  buffer_ = std::move(bigger);
  capacity_ = grown;
}

bool LineReader::Refill() {
  if (exhausted_) return false;
  // Bytes not yet checked are kept even when read, so that no sequence goes unchecked.
  const std::size_t keep = std::min(begin_, checked_);
  if (keep > 0) {
    std::memmove(buffer_.get(), buffer_.get() + keep, end_ - keep);
    begin_ -= keep;
    checked_ -= keep;
    end_ -= keep;
  }
  if (end_ == capacity_) Grow();
  const long n = Fill(buffer_.get() + end_, capacity_ - end_);
  if (n <= 0) exhausted_ = true;
  if (n > 0) {
    end_ += static_cast<std::size_t>(n);
    filled_ += static_cast<std::size_t>(n);
  }
  CheckUtf8();
  return n > 0;
}

void LineReader::Decide() {
  std::size_t scanned = 0;  // bytes from begin_ that hold no CR
  while (Refill()) {
    const std::size_t from = begin_ + scanned;
    if (std::memchr(buffer_.get() + from, '\r', end_ - from) != nullptr) {
      ends_ = Ends::kCr;
      return;
    }
    scanned = end_ - begin_;
  }
  const bool lf =
      end_ > begin_ && std::memchr(buffer_.get() + begin_, '\n', end_ - begin_) != nullptr;
  ends_ = lf && !error_ ? Ends::kLf : Ends::kCr;
}

bool LineReader::ReadLineAcrossBlocks(std::string_view& line) {
  if (AtEnd()) return false;
  const char terminator = ends_ == Ends::kLf ? '\n' : '\r';
  std::size_t scanned = begin_;  // bytes before this hold no terminator
  for (;;) {
    const void* at = std::memchr(buffer_.get() + scanned, terminator, end_ - scanned);
    if (at != nullptr) {
      std::size_t pos = static_cast<const char*>(at) - buffer_.get();
      if (ends_ == Ends::kCr && pos + 1 == end_) {
        // Whether an LF follows is in the next block.
        const std::size_t offset = pos - begin_;
        Refill();
        if (error_) return false;
        pos = begin_ + offset;
      }
      line = std::string_view(buffer_.get() + begin_, pos - begin_);
      begin_ = pos + 1;
      if (ends_ == Ends::kCr && begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
      return true;
    }
    const std::size_t held = end_ - begin_;
    if (!Refill()) {
      if (error_) return false;
      line = std::string_view(buffer_.get() + begin_, end_ - begin_);  // last line, unterminated
      begin_ = end_;
      return true;
    }
    scanned = begin_ + held;
  }
}

std::unique_ptr<FileLineReader> FileLineReader::Open(const std::string& path,
                                                     platform::FileError* error) {
  auto file = platform::ReadableFile::Open(path, error);
  if (!file) return nullptr;
  return std::unique_ptr<FileLineReader>(new FileLineReader(std::move(file)));
}

FileLineReader::FileLineReader(std::unique_ptr<platform::ReadableFile> file)
    : LineReader(kFileBlock), file_(std::move(file)) {}

long FileLineReader::Fill(char* dest, std::size_t size) {
  platform::FileError error;
  const long n = file_->Read(dest, size, &error);
  if (n < 0) Fail(std::move(error));
  return n;
}

MemoryLineReader::MemoryLineReader(std::string_view bytes, std::size_t block_size)
    : LineReader(block_size),
      bytes_(bytes),
      size_(bytes.size()),
      block_size_(std::max<std::size_t>(block_size, 1)) {}

long MemoryLineReader::Fill(char* dest, std::size_t size) {
  const std::size_t n = std::min({size, bytes_.size(), block_size_});
  if (n > 0) std::memcpy(dest, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return static_cast<long>(n);
}

std::unique_ptr<LineReader> DiskTextFiles::OpenForReading(const std::string& path,
                                                          platform::FileError* error) const {
  return FileLineReader::Open(path, error);
}

}  // namespace quillory::booklet
