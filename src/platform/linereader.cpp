/*
 * Reads lines block by block, ending them at CR or CR LF, and checks on the way whether the bytes
 * are UTF-8. Fill supplies the bytes, from a file descriptor or from memory. Refill moves what is
 * still needed to the front of the buffer, calls Fill and then CheckUtf8, and ReadLineAcrossBlocks
 * calls Refill until it has a whole line. Lines are views into that buffer, so a later Refill may
 * move or overwrite the bytes behind them.
 */
#include "platform/linereader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/encoding.h"

namespace quillory::platform {
namespace {

constexpr std::size_t kFileBlock = 1 << 20;
constexpr std::size_t kEndSlack = 1 << 12;

FileError ErrnoError(const std::string& path, int error_number) {
  return FileError{path, std::strerror(error_number)};
}

}  // namespace

LineReader::LineReader(std::size_t block_size) : buffer_(std::max<std::size_t>(block_size, 16)) {}

// Checks up to the last ASCII byte, after which no sequence can be open. When a block ends in "a"
// E2 82, the "a" is checked and the two bytes wait for the next block. Once the source is
// exhausted nothing is held back, so a sequence cut short counts as invalid.
void LineReader::CheckUtf8() {
  if (!utf8_) {  // settled: nothing more to keep for it
    checked_ = end_;
    return;
  }
  std::size_t cut = end_;
  if (!exhausted_) {
    while (cut > checked_ && static_cast<unsigned char>(buffer_[cut - 1]) >= 0x80) --cut;
  }
  if (cut > checked_) {
    utf8_ = IsValidUtf8(std::string_view(buffer_.data() + checked_, cut - checked_));
  }
  checked_ = cut;
}

bool LineReader::Refill() {
  if (exhausted_) return false;
  // Bytes not yet checked are kept even when read, so that no sequence goes unchecked.
  const std::size_t keep = std::min(begin_, checked_);
  if (keep > 0) {
    std::memmove(buffer_.data(), buffer_.data() + keep, end_ - keep);
    begin_ -= keep;
    checked_ -= keep;
    end_ -= keep;
  }
  if (end_ == buffer_.size()) {
    // One line longer than a block. Where the source's size is known, room for the rest of it
    // (and a little more, to see the end) is enough: a file of one huge line then costs its size
    // once here rather than up to twice.
    std::size_t grown = buffer_.size() * 2;
    const std::size_t size = SizeHint();
    // With 1 MiB held and 0.5 MiB to come, the buffer grows to 1.5 MiB and 4 KiB instead of 2 MiB.
    // Without the slack it would be full again at the end of the file and double just to see that
    // end.
    if (size > filled_) grown = std::min(grown, end_ + (size - filled_) + kEndSlack);
    buffer_.resize(grown);
  }
  const long n = Fill(buffer_.data() + end_, buffer_.size() - end_);
  // The end and a failed read both stop here; ReadLineAcrossBlocks tells them apart by error_.
  if (n <= 0) exhausted_ = true;
  if (n > 0) {
    end_ += static_cast<std::size_t>(n);
    filled_ += static_cast<std::size_t>(n);
  }
  CheckUtf8();
  return n > 0;
}

bool LineReader::ReadLineAcrossBlocks(std::string_view& line) {
  if (AtEnd()) return false;
  std::size_t scanned = begin_;  // bytes before this hold no CR
  for (;;) {
    const void* cr = std::memchr(buffer_.data() + scanned, '\r', end_ - scanned);
    if (cr != nullptr) {
      std::size_t pos = static_cast<const char*>(cr) - buffer_.data();
      if (pos + 1 == end_) {
        // Whether an LF follows is in the next block.
        const std::size_t offset = pos - begin_;
        Refill();
        if (error_) return false;
        // Worked out anew from begin_, because Refill may have shifted the bytes or reallocated
        // the buffer.
        pos = begin_ + offset;
      }
      line = std::string_view(buffer_.data() + begin_, pos - begin_);
      begin_ = pos + 1;
      if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
      return true;
    }
    const std::size_t held = end_ - begin_;
    if (!Refill()) {
      if (error_) return false;
      line = std::string_view(buffer_.data() + begin_, end_ - begin_);  // last line, unterminated
      begin_ = end_;
      return true;
    }
    // Bytes already searched are skipped, so a line over many blocks is searched once.
    scanned = begin_ + held;
  }
}

std::unique_ptr<FileLineReader> FileLineReader::Open(const std::string& path, FileError* error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = ErrnoError(path, errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    // Taken before close, which may change errno. Opening a folder to read succeeds, so EISDIR has
    // to be given here.
    const int reason = S_ISDIR(st.st_mode) ? EISDIR : errno;
    ::close(fd);
    if (error) *error = ErrnoError(path, reason);
    return nullptr;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  // Only a regular file's st_size is taken as a length; other kinds pass 0.
  return std::unique_ptr<FileLineReader>(
      new FileLineReader(path, fd, S_ISREG(st.st_mode) ? static_cast<std::size_t>(st.st_size) : 0));
}

FileLineReader::FileLineReader(std::string path, int fd, std::size_t length)
    : LineReader(kFileBlock), path_(std::move(path)), fd_(fd), length_(length) {}

FileLineReader::~FileLineReader() { ::close(fd_); }

long FileLineReader::Fill(char* dest, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, dest, size);
    if (n >= 0) return static_cast<long>(n);
    // A signal broke in before any data was read, so the read is tried again.
    if (errno == EINTR) continue;
    Fail(ErrnoError(path_, errno));
    return -1;
  }
}

MemoryLineReader::MemoryLineReader(std::string_view bytes, std::size_t block_size)
    : LineReader(block_size), bytes_(bytes), size_(bytes.size()) {}

long MemoryLineReader::Fill(char* dest, std::size_t size) {
  const std::size_t n = std::min(size, bytes_.size());
  std::memcpy(dest, bytes_.data(), n);
  bytes_.remove_prefix(n);
  // This is 0 once bytes_ is used up, which Refill takes as the end.
  return static_cast<long>(n);
}

std::unique_ptr<LineReader> DiskTextFiles::OpenForReading(const std::string& path,
                                                          FileError* error) const {
  return FileLineReader::Open(path, error);
}

std::optional<std::size_t> FileLength(const std::string& path, FileError* error) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (error) *error = ErrnoError(path, errno);
    return std::nullopt;
  }
  return static_cast<std::size_t>(st.st_size);
}

}  // namespace quillory::platform
