// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/kepttext.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/descriptor.h"
#include "qt/keptcleanup.h"
#include "qt/keptfolder.h"
#include "qt/keptreading.h"
#include "qt/savedcontent.h"

namespace quillory::qt {
namespace {

// A change time a little before the save began is still the save's: the file system's clock
// runs in coarse steps.
constexpr qint64 kClockSlackMs = 1000;

// Says on standard error what is left alone in the folder, and why: it is nothing the program can
// answer in a window, and nothing it may remove.
void LeftAlone(const std::string& copy, const std::string& why) {
  std::fprintf(stderr,
               "quillory: %s is not read as a kept copy: %s. Remove it if you did not put it "
               "there.\n",
               copy.c_str(), why.c_str());
}

}  // namespace

std::optional<KeptText> FindKeptText(const std::string& path) {
  std::string why;
  const std::string folder = TrustedKeptFolder(false, &why);
  if (folder.empty()) {
    if (!why.empty() && ::access(KeptCopyFolder().c_str(), F_OK) == 0) {
      std::fprintf(stderr, "quillory: %s\n", why.c_str());
    }
    return std::nullopt;
  }
  struct stat file {};
  const bool exists = ::stat(path.c_str(), &file) == 0;
  if (!exists && errno != ENOENT) return std::nullopt;
  if (exists && !S_ISREG(file.st_mode)) return std::nullopt;
  const std::string canonical = CanonicalPath(path);
  const QByteArray born = exists ? BirthOf(AT_FDCWD, path) : QByteArray();
  std::optional<std::optional<SavedContent>> now;  // what the file holds, once it is asked
  const auto holds = [&](const SavedContent& content) {
    if (!exists) return false;
    if (!now) now = ContentOfFile(path);
    return *now && SameContent(**now, content);
  };

  struct Found {
    std::string copy;
    KeptHeader header;
    bool same_file;
  };
  std::optional<Found> oldest;
  std::vector<std::string> copies = KeptCopiesEndingIn(folder, kKeptEnd);
  if (copies.size() > static_cast<std::size_t>(kMostCopies)) {
    std::fprintf(stderr,
                 "quillory: the folder %s holds %zu kept copies; only the first %d are read. "
                 "Remove those you do not need.\n",
                 folder.c_str(), copies.size(), kMostCopies);
    copies.resize(static_cast<std::size_t>(kMostCopies));
  }
  for (const std::string& copy : copies) {
    struct stat kept {};
    const platform::Descriptor fd(OpenKeptCopy(copy, &kept, &why));
    if (fd.get() < 0) {
      LeftAlone(copy, why);
      continue;
    }
    const std::optional<KeptHeader> header = ReadKeptHeader(fd.get(), kept);
    if (!header) {
      LeftAlone(copy, "it does not begin as a copy Quillory keeps");
      continue;
    }
    if (header->kind == KeptKind::kReplaced) {
      if (PastItsTime(*header)) ::unlink(copy.c_str());
      continue;
    }
    // The very file the copy was made from: of the same inode and birth, under the same name,
    // where the device number may have changed since (a disk that came back under another
    // number), or under another of its names while the name saved still is this file; and,
    // for a save, changed after that save began.
    const bool same_name = header->path.toStdString() == canonical;
    bool same_file = exists && header->inode == file.st_ino && SameBirth(header->born, born);
    if (same_file && !same_name) {
      struct stat named {};
      same_file = header->device == file.st_dev && ::stat(header->path.constData(), &named) == 0 &&
                  named.st_dev == file.st_dev && named.st_ino == file.st_ino;
    }
    if (same_file && header->kind == KeptKind::kSave) {
      const qint64 changed = qint64{file.st_ctim.tv_sec} * 1000 + file.st_ctim.tv_nsec / 1000000;
      same_file = changed + kClockSlackMs >= header->begun.toMSecsSinceEpoch();
    }
    if (!same_file && PastItsTime(*header) && MatchesNoFile(*header)) {
      ::unlink(copy.c_str());
      continue;
    }
    // Not this file's, not even by name.
    if (!same_file && !same_name) continue;
    // The save had finished, or had not yet begun to write, or the text is back.
    if (holds(header->saved) || (header->kept && holds(*header->kept))) {
      ::unlink(copy.c_str());
      continue;
    }
    if (!header->kept && exists) {
      // A copy of an earlier version, which records no size of its text: compared whole.
      const std::optional<QByteArray> text = ReadKeptText(fd.get(), kept, *header);
      if (text && holds(ContentOf(*text))) {
        ::unlink(copy.c_str());
        continue;
      }
    }
    if (!oldest || header->begun < oldest->header.begun) oldest = Found{copy, *header, same_file};
  }
  if (!oldest) return std::nullopt;
  struct stat kept {};
  const platform::Descriptor fd(OpenKeptCopy(oldest->copy, &kept, &why));
  std::optional<QByteArray> text;
  if (fd.get() >= 0) text = ReadKeptText(fd.get(), kept, oldest->header);
  if (!text) {
    LeftAlone(oldest->copy, fd.get() < 0 ? why : "it does not hold the text its header describes");
    return std::nullopt;
  }
  return KeptText{oldest->copy, *text, oldest->header.begun, oldest->header.kind,
                  oldest->same_file};
}

void DropKeptText(const KeptText& kept) { ::unlink(kept.copy.c_str()); }

}  // namespace quillory::qt
