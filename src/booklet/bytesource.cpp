// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/bytesource.h"

#include <algorithm>
#include <cstring>

namespace quillory::booklet {

// Supplies the bytes behind ByteSource's Read() and Rewind(), from an open file or a view of
// memory; the base class counts what Fill() returns and zeroes that count once Restart() succeeds.
std::unique_ptr<FileSource> FileSource::Open(const std::string& path, platform::FileError* error) {
  auto file = platform::ReadableFile::Open(path, error);
  if (!file) return nullptr;
  // std::make_unique cannot reach the private constructor.
  return std::unique_ptr<FileSource>(new FileSource(std::move(file)));
}

FileSource::FileSource(std::unique_ptr<platform::ReadableFile> file) : file_(std::move(file)) {}

long FileSource::Fill(char* dest, std::size_t size) {
  platform::FileError error;
  const long n = file_->Read(dest, size, &error);
  if (n < 0) Fail(std::move(error));
  return n;
}

// Only a view is kept, so the bytes must outlive the source. A block size of 0 becomes 1, since
// Fill() would otherwise return 0, the sign of the end, with bytes left.
MemorySource::MemorySource(std::string_view bytes, std::size_t block_size)
    : all_(bytes),
      bytes_(bytes),
      size_(bytes.size()),
      block_size_(std::max<std::size_t>(block_size, 1)) {}

bool FileSource::Restart() {
  platform::FileError error;
  if (file_->Rewind(&error)) return true;
  Fail(std::move(error));
  return false;
}

long MemorySource::Fill(char* dest, std::size_t size) {
  // Ten bytes in blocks of 4, given a large enough `size`, come as 4, 4, 2, then 0.
  const std::size_t n = std::min({size, bytes_.size(), block_size_});
  // An empty view may hold a null pointer, which memcpy must not get even for 0 bytes.
  if (n > 0) std::memcpy(dest, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return static_cast<long>(n);
}

bool MemorySource::Restart() {
  bytes_ = all_;
  return true;
}

std::unique_ptr<ByteSource> DiskTextFiles::OpenForReading(const std::string& path,
                                                          platform::FileError* error) const {
  return FileSource::Open(path, error);
}

}  // namespace quillory::booklet
