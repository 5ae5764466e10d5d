#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fileerror.h"
#include "platform/readablefile.h"

namespace quillory::booklet {

// Reads 8-bit text one line at a time. A source that holds no CR at all and at least one LF ends
// its lines at LF, as the text files of this system do. Every other source ends a line at CR or at
// a CR LF pair, and a lone LF is an ordinary byte of its line. Either way the terminator is not
// part of the line, a last line without one is read whole, and a final terminator is not followed
// by an empty line.
//
// Which of the two a source is needs the whole of it: the reader reads ahead until it meets a CR,
// which in most files is at the end of the first line, so only a file without CRs is held whole.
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
    if (ends_ == Ends::kUndecided) Decide();
    return begin_ == end_ && !Refill();
  }

  // Reads the next line into `line`, a view that stays valid until the next call of ReadLine or
  // AtEnd (either may read on into the buffer). False at the end or on a read error.
  bool ReadLine(std::string_view& line) {
    // A line held whole (with the byte after its CR, which may be its LF) is the common case and
    // stays inline.
    if (begin_ < end_ && !error_ && ends_ != Ends::kUndecided) {
      const char* const first = buffer_.get() + begin_;
      const std::size_t held = end_ - begin_;
      const char terminator = ends_ == Ends::kLf ? '\n' : '\r';
      if (const void* at = std::memchr(first, terminator, held)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(at) - first);
        if (ends_ == Ends::kLf || length + 1 < held) {
          line = std::string_view(first, length);
          begin_ += length + 1;
          if (ends_ == Ends::kCr && buffer_[begin_] == '\n') ++begin_;
          return true;
        }
      }
    }
    return ReadLineAcrossBlocks(line);
  }

  // Copies up to `size` bytes of the source into `dest` as they are, for a reader that splits the
  // lines itself: 0 at the end, -1 on a read error (Error() then says why). Not to be mixed with
  // ReadLine or AtEnd on the same reader.
  long ReadBytes(char* dest, std::size_t size) {
    const long n = Fill(dest, size);
    if (n > 0) filled_ += static_cast<std::size_t>(n);
    return n;
  }

  const std::optional<platform::FileError>& Error() const { return error_; }

  // Bytes taken from the source so far, read or not: for showing a read's progress.
  std::size_t BytesRead() const { return filled_; }

  // Whether the bytes read from the source so far are valid UTF-8: the whole source's answer once
  // AtEnd() is true. Checked a block at a time as the bytes come in, which costs far less than
  // checking each line.
  bool ValidUtf8() const { return utf8_; }

  // Whether the lines end at LF (the source holds no CR and at least one LF), so that a writer can
  // end them the same way. Known once the first line has been read or AtEnd() asked.
  bool LfLineEnds() const { return ends_ == Ends::kLf; }

  // The number of bytes the source holds, where known (0 otherwise): lets a reader of the lines
  // reserve room once.
  virtual std::size_t SizeHint() const { return 0; }

  // Bytes the reader holds for its lines, for memory accounting.
  std::size_t BufferBytes() const { return capacity_; }

 protected:
  explicit LineReader(std::size_t block_size);

  // Copies up to `size` further bytes into `dest`; 0 at the end, -1 on an error (call Fail()).
  virtual long Fill(char* dest, std::size_t size) = 0;
  void Fail(platform::FileError error) { error_ = std::move(error); }

 private:
  enum class Ends { kUndecided, kCr, kLf };

  // ReadLine for a line that reaches the end of the bytes held.
  bool ReadLineAcrossBlocks(std::string_view& line);
  // Reads ahead to the first CR, or to the end of a source that has none, to choose how its
  // lines end.
  void Decide();
  // Makes at least one unread byte available unless the source is exhausted.
  bool Refill();
  // Room for more bytes once the buffer is full of bytes still needed.
  void Grow();
  // Checks the bytes held but for a last sequence that the next block may complete (all of them
  // once the source is exhausted), so no sequence is cut.
  void CheckUtf8();

  std::size_t block_size_;
  std::unique_ptr<char[]> buffer_;  // allocated at the first read, so ReadBytes costs none
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte held
  Ends ends_ = Ends::kUndecided;
  bool exhausted_ = false;
  std::size_t filled_ = 0;   // bytes the source has given so far
  std::size_t checked_ = 0;  // bytes before this were checked for UTF-8
  bool utf8_ = true;
  std::optional<platform::FileError> error_;
};

// Lines of a file on disk, opened as platform::ReadableFile opens it: a file that is missing or
// unreadable, or that is not a regular file, fails with its path and the reason.
class FileLineReader final : public LineReader {
 public:
  static std::unique_ptr<FileLineReader> Open(const std::string& path, platform::FileError* error);

  // The file's length in bytes when it was opened.
  std::size_t SizeHint() const override { return file_->Size(); }

 protected:
  long Fill(char* dest, std::size_t size) override;

 private:
  explicit FileLineReader(std::unique_ptr<platform::ReadableFile> file);

  std::unique_ptr<platform::ReadableFile> file_;
};

// Lines of bytes held in memory: for tests and fuzzing, and small enough to need no file. It hands
// out at most `block_size` bytes at a time, as a slow source would.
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
  std::size_t block_size_;
};

// Where the program opens its text files for reading; a seam so that tests can hand out their own
// readers.
class TextFiles {
 public:
  virtual ~TextFiles() = default;
  virtual std::unique_ptr<LineReader> OpenForReading(const std::string& path,
                                                     platform::FileError* error) const = 0;
};

// Files on disk.
class DiskTextFiles final : public TextFiles {
 public:
  std::unique_ptr<LineReader> OpenForReading(const std::string& path,
                                             platform::FileError* error) const override;
};

}  // namespace quillory::booklet
