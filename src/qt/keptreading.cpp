// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/keptreading.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/filekind.h"
#include "qt/checkedwrite.h"
#include "qt/keptfolder.h"

namespace quillory::qt {
namespace {

// Why what has `mode` is no copy to read: "it is a named pipe, not a regular file".
std::string NotRegular(mode_t mode) {
  if (S_ISLNK(mode)) return "it is a symbolic link";
  const std::string kind = platform::NotRegularKind(mode);
  return kind.empty() ? "it is not a regular file" : "it is " + kind + ", not a regular file";
}

}  // namespace

int OpenKeptCopy(const std::string& copy, struct stat* file, std::string* why) {
  // Looked at before it is opened, as opening a device may act on it; and again once it is open.
  struct stat there {};
  if (::lstat(copy.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) {
    *why = NotRegular(there.st_mode);
    return -1;
  }
  const int fd = ::open(copy.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    *why = errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    return -1;
  }
  std::string refused;
  if (::fstat(fd, file) != 0) {
    refused = std::strerror(errno);
  } else if (!S_ISREG(file->st_mode)) {
    refused = NotRegular(file->st_mode);
  } else if (file->st_uid != ::geteuid()) {
    refused = "it belongs to another user";
  } else if (file->st_size > kMostKeptBytes + kMostHeaderBytes) {
    refused =
        "it is larger than the " + std::to_string(kMostKeptBytes >> 20) + " MiB a kept copy may be";
  }
  if (refused.empty()) return fd;
  ::close(fd);
  *why = refused;
  return -1;
}

std::optional<KeptHeader> ReadKeptHeader(int fd, const struct stat& file) {
  QByteArray start(static_cast<qsizetype>(std::min<qint64>(file.st_size, kMostHeaderBytes)),
                   Qt::Uninitialized);
  if (!ReadAllAt(fd, start.data(), static_cast<std::size_t>(start.size()), 0)) return std::nullopt;
  return ParseKeptHeader(start);
}

// The kept text of the open copy; nothing when it is not the text its header describes.
std::optional<QByteArray> ReadKeptText(int fd, const struct stat& file, const KeptHeader& header) {
  const qint64 size = file.st_size - header.text_at;
  if (size < 0 || size > kMostKeptBytes) return std::nullopt;
  QByteArray text(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!ReadAllAt(fd, text.data(), static_cast<std::size_t>(size), header.text_at))
    return std::nullopt;
  if (header.kept) {
    const SavedContent content = ContentOf(text);
    if (content.size != header.kept->size || content.sha256 != header.kept->sha256) {
      return std::nullopt;
    }
  }
  return text;
}

}  // namespace quillory::qt
