#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fileerror.h"

namespace quillory::platform {

// Reads 8-bit text one line at a time. A line ends at CR or at a CR LF pair; the terminator is not
// part of the line and a lone LF is an ordinary byte of it. A last line without a terminator is
// read whole, and a final terminator is not followed by an empty line.
//
// Bytes come in large blocks and lines are found with memchr, so a line costs no copy unless it
// straddles two blocks.
class LineReader {
 public:
  virtual ~LineReader() = default;
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // True once the last line has been read; at once for an empty source. A read error also ends
  // the lines (Error() then says why).
  bool AtEnd() {
    if (error_) return true;
    return begin_ == end_ && !Refill();
  }

  // Reads the next line into `line`, a view that stays valid until the next call of ReadLine or
  // AtEnd (either may read on into the buffer). False at the end or on a read error.
  bool ReadLine(std::string_view& line) {
    // A line held whole, with the byte after its CR, is the common case and stays inline.
    if (begin_ < end_ && !error_) {
      const char* const first = buffer_.data() + begin_;
      const std::size_t held = end_ - begin_;
      if (const void* cr = std::memchr(first, '\r', held)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(cr) - first);
        if (length + 1 < held) {
          line = std::string_view(first, length);
          begin_ += length + 1;
          if (buffer_[begin_] == '\n') ++begin_;
          return true;
        }
      }
    }
    return ReadLineAcrossBlocks(line);
  }

  const std::optional<FileError>& Error() const { return error_; }

  // Bytes taken from the source so far, read or not: for showing a read's progress.
  std::size_t BytesRead() const { return filled_; }

  // Whether the bytes read from the source so far are valid UTF-8: the whole source's answer once
  // AtEnd() is true. Checked a block at a time as the bytes come in, which costs far less than
  // checking each line.
  bool ValidUtf8() const { return utf8_; }

  // The number of bytes the source holds, where known (0 otherwise): lets a reader of the lines
  // reserve room once.
  virtual std::size_t SizeHint() const { return 0; }

 protected:
  explicit LineReader(std::size_t block_size);

  // Copies up to `size` further bytes into `dest`; 0 at the end, -1 on an error (call Fail()).
  virtual long Fill(char* dest, std::size_t size) = 0;
  void Fail(FileError error) { error_ = std::move(error); }

 private:
  // ReadLine for a line that reaches the end of the bytes held.
  bool ReadLineAcrossBlocks(std::string_view& line);
  // Makes at least one unread byte available unless the source is exhausted.
  bool Refill();
  // Checks the bytes held up to the last ASCII byte (all of them once the source is exhausted):
  // an ASCII byte always ends a sequence, so no sequence is cut.
  void CheckUtf8();

  std::vector<char> buffer_;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte held
  bool exhausted_ = false;
  std::size_t filled_ = 0;   // bytes the source has given so far
  std::size_t checked_ = 0;  // bytes before this were checked for UTF-8
  bool utf8_ = true;
  std::optional<FileError> error_;
};

// Lines of a file on disk. Open() fails with the path and the system's reason for a file that is
// missing, unreadable or a folder.
class FileLineReader final : public LineReader {
 public:
  static std::unique_ptr<FileLineReader> Open(const std::string& path, FileError* error);
  ~FileLineReader() override;

  // The file's length in bytes when it was opened.
  std::size_t SizeHint() const override { return length_; }

 protected:
  long Fill(char* dest, std::size_t size) override;

 private:
  FileLineReader(std::string path, int fd, std::size_t length);

  std::string path_;
  int fd_;
  std::size_t length_;
};

// Lines of bytes held in memory: for tests and fuzzing, and small enough to need no file.
class MemoryLineReader final : public LineReader {
 public:
  explicit MemoryLineReader(std::string_view bytes, std::size_t block_size = kDefaultBlock);
  std::size_t SizeHint() const override { return size_; }

  static constexpr std::size_t kDefaultBlock = 1 << 16;

 protected:
  long Fill(char* dest, std::size_t size) override;

 private:
  std::string_view bytes_;  // those not yet given
  std::size_t size_;
};

// Where the program opens its text files for reading; a seam so that tests can hand out their own
// readers.
class TextFiles {
 public:
  virtual ~TextFiles() = default;
  virtual std::unique_ptr<LineReader> OpenForReading(const std::string& path,
                                                     FileError* error) const = 0;
};

// Files on disk.
class DiskTextFiles final : public TextFiles {
 public:
  std::unique_ptr<LineReader> OpenForReading(const std::string& path,
                                             FileError* error) const override;
};

// The length of a named file in bytes, or nothing (with the reason) when it cannot be told.
std::optional<std::size_t> FileLength(const std::string& path, FileError* error);

}  // namespace quillory::platform
