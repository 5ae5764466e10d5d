// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/savedcontent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <cerrno>
#include <vector>

#include "platform/descriptor.h"

namespace quillory::qt {

// Reduces content to its length and SHA-256, so that what a save means to write can be compared
// with what a file holds. Hashing the two pieces in turn equals hashing them joined, as
// ContentOfFile finds them on disk.
SavedContent ContentOf(const QByteArray& text, const QByteArray& end) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(text);
  hash.addData(end);
  return {text.size() + end.size(), hash.result()};
}

std::optional<SavedContent> ContentOfFile(const std::string& path) {
  // Without O_NONBLOCK, opening a named pipe would wait for a writer before the file type check
  // could turn it down.
  const platform::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat file {};
  if (fd.get() < 0 || ::fstat(fd.get(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  std::vector<char> buffer(1 << 16);
  qint64 size = 0;
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
    // A signal interrupted the read before any data arrived, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    hash.addData(QByteArrayView(buffer.data(), n));
    size += n;
  }
  return SavedContent{size, hash.result()};
}

bool SameContent(const SavedContent& a, const SavedContent& b) {
  return a.size == b.size && a.sha256 == b.sha256;
}

}  // namespace quillory::qt
