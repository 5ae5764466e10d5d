// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/keptcopy.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "qt/checkedwrite.h"
#include "qt/keptcleanup.h"

namespace quillory::qt {
namespace {

// Writes a copy of `text` with `header` into the folder, on the disk once it has its name;
// `partway` once a part of the text is written. The copy's path, or empty with the reason.
std::string WriteCopy(const QByteArray& header, const QByteArray& text,
                      const std::function<void()>& partway, std::string* reason) {
  // Passing true makes the folder when it is missing; on failure the reason is already filled in.
  const std::string folder = TrustedKeptFolder(true, reason);
  if (folder.empty()) return {};
  if (text.size() > kMostKeptBytes) {
    *reason = "No copy of the old text could be kept while it is written over: at " +
              std::to_string(text.size() >> 20) + " MiB it is larger than the " +
              std::to_string(kMostKeptBytes >> 20) + " MiB a kept copy may be.";
    return {};
  }
  // Unfinished copies do not count towards the limit. With 99 finished ones this copy is still
  // written; with 100 it is refused.
  if (KeptCopiesEndingIn(folder, kKeptEnd).size() >= static_cast<std::size_t>(kMostCopies)) {
    *reason = "No copy of the old text could be kept while it is written over: the folder " +
              folder + " already holds " + std::to_string(kMostCopies) +
              " kept copies, as many as it may. Open the files they were kept for and answer "
              "for each, or remove old copies from that folder.";
    return {};
  }
  // Reads errno when called, so the failing call's errno must still be in place by then.
  const auto failed = [&] {
    *reason = "No copy of the old text could be kept in " + folder +
              " while it is written over: " + std::strerror(errno);
    return std::string();
  };
  // WriterGone reads the process number back from just after "save-", so the name's form must stay
  // in step with it.
  std::string name = folder + "/save-" + std::to_string(::getpid()) + "-XXXXXX" + kUnfinishedEnd;
  // mkostemps fills in the X's within `name` itself, which from here on is the real path; the
  // suffix length tells it where they end.
  const int fd = ::mkostemps(name.data(), static_cast<int>(std::strlen(kUnfinishedEnd)), O_CLOEXEC);
  if (fd < 0) return failed();
  // The text goes out in two parts so that `partway` can run between them: 5 bytes after a
  // 200-byte header are written as 2 at offset 200 and 3 at offset 202.
  const auto half = static_cast<std::size_t>(text.size() / 2);
  const auto header_size = static_cast<off_t>(header.size());
  bool written = WriteAllAt(fd, header.constData(), static_cast<std::size_t>(header.size()), 0) &&
                 WriteAllAt(fd, text.constData(), half, header_size);
  if (written && partway) partway();
  // The bytes are synced before the rename, so a name with the finished ending does not stand for
  // text still waiting to reach the disk.
  written = written &&
            WriteAllAt(fd, text.constData() + half, static_cast<std::size_t>(text.size()) - half,
                       header_size + static_cast<off_t>(half)) &&
            ::fsync(fd) == 0;
  // close may change errno, so the write's own error is set aside for the message.
  const int write_error = errno;
  ::close(fd);
  std::string kept = name.substr(0, name.size() - std::strlen(kUnfinishedEnd)) + kKeptEnd;
  if (!written || ::rename(name.c_str(), kept.c_str()) != 0) {
    if (!written) errno = write_error;
    // Either the write's error or the rename's; it is held across unlink, which may overwrite
    // errno.
    const int error = errno;
    ::unlink(name.c_str());
    errno = error;
    return failed();
  }
  // Syncing the file does not cover its new name, which is an entry in the folder.
  SyncFolder(folder);
  return kept;
}

}  // namespace

bool KeptCopy::Keep(const std::string& path, const struct stat& file, const QByteArray& old,
                    const SavedContent& saved, const std::function<void()>& partway,
                    std::string* reason) {
  std::string kept =
      WriteCopy(KeptHeaderOf(KeptKind::kSave, path, &file, BirthOf(AT_FDCWD, path), saved, old),
                old, partway, reason);
  if (kept.empty()) return false;
  // Set only on success, so a failed Keep leaves the earlier path as it was.
  path_ = std::move(kept);
  return true;
}

void KeptCopy::Drop() {
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  path_.clear();
  std::string ignored;
  // Passing false keeps a missing folder from being made just to tidy it; an empty result lists no
  // copies, so nothing is removed.
  DropUnfinishedCopies(TrustedKeptFolder(false, &ignored));
}

bool KeepText(KeptKind kind, const std::string& path, const QByteArray& text, std::string* copy,
              std::string* reason) {
  const std::string name = CanonicalPath(path);
  struct stat file {};
  // A file that does not exist is no failure: the header then records device and inode 0 and no
  // birth time.
  const bool exists = ::stat(name.c_str(), &file) == 0;
  *copy = WriteCopy(
      KeptHeaderOf(kind, name, exists ? &file : nullptr,
                   exists ? BirthOf(AT_FDCWD, name) : QByteArray(), ContentOf(text), text),
      text, {}, reason);
  return !copy->empty();
}

}  // namespace quillory::qt
