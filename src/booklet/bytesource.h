// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/fileerror.h"
#include "platform/readablefile.h"

namespace quillory::booklet {

// The bytes of a text file from its start to its end, as they are, for whoever splits them into
// lines: the load of a book (DocumentBuilder) or a LineReader.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  ByteSource(const ByteSource&) = delete;
  ByteSource& operator=(const ByteSource&) = delete;

  // Copies up to `size` further bytes into `dest`: their number, 0 at the end, -1 on a read
  // error (Error() then says why).
  long Read(char* dest, std::size_t size) {
    const long n = Fill(dest, size);
    if (n > 0) read_ += static_cast<std::size_t>(n);
    return n;
  }

  const std::optional<platform::FileError>& Error() const { return error_; }

  // Bytes given so far: for showing a read's progress.
  std::size_t BytesRead() const { return read_; }

  // The number of bytes the source holds, where known (0 otherwise): lets a reader reserve room
  // once.
  virtual std::size_t SizeHint() const { return 0; }

  // Whether the source can give its bytes again from the first (Rewind()).
  virtual bool CanRewind() const { return false; }
  // Starts the source over at its first byte; false with Error() set where that failed.
  bool Rewind() {
    if (!Restart()) return false;
    read_ = 0;
    return true;
  }

 protected:
  ByteSource() = default;

  // Copies up to `size` further bytes into `dest`; 0 at the end, -1 on an error (call Fail()).
  virtual long Fill(char* dest, std::size_t size) = 0;
  // Goes back to the first byte, for a source whose CanRewind() is true.
  virtual bool Restart() { return false; }
  void Fail(platform::FileError error) { error_ = std::move(error); }

 private:
  std::size_t read_ = 0;
  std::optional<platform::FileError> error_;
};

// A file on disk, opened as platform::ReadableFile opens it: a file that is missing or
// unreadable, or that is not a regular file, fails with its path and the reason.
class FileSource final : public ByteSource {
 public:
  static std::unique_ptr<FileSource> Open(const std::string& path, platform::FileError* error);

  // The file's length in bytes when it was opened.
  std::size_t SizeHint() const override { return file_->Size(); }
  bool CanRewind() const override { return true; }

 protected:
  long Fill(char* dest, std::size_t size) override;
  bool Restart() override;

 private:
  explicit FileSource(std::unique_ptr<platform::ReadableFile> file);

  std::unique_ptr<platform::ReadableFile> file_;
};

// Bytes held in memory: for tests and fuzzing, and small enough to need no file. It hands out at
// most `block_size` bytes at a time, as a slow source would.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t block_size = kDefaultBlock);
  std::size_t SizeHint() const override { return size_; }
  bool CanRewind() const override { return true; }

  static constexpr std::size_t kDefaultBlock = 1 << 16;

 protected:
  long Fill(char* dest, std::size_t size) override;
  bool Restart() override;

 private:
  std::string_view all_;
  std::string_view bytes_;  // those not yet given
  std::size_t size_;
  std::size_t block_size_;
};

// Where the program opens its text files for reading; a seam so that tests can hand out their own
// sources.
class TextFiles {
 public:
  virtual ~TextFiles() = default;
  virtual std::unique_ptr<ByteSource> OpenForReading(const std::string& path,
                                                     platform::FileError* error) const = 0;
};

// Files on disk.
class DiskTextFiles final : public TextFiles {
 public:
  std::unique_ptr<ByteSource> OpenForReading(const std::string& path,
                                             platform::FileError* error) const override;
};

}  // namespace quillory::booklet
