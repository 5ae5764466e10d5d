// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/newfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <cerrno>
#include <cstddef>
#include <filesystem>

namespace quillory::qt {
namespace {

constexpr std::size_t kRandomLetters = 6;

// The name of a new file beside `target` that nothing has yet: the target's name and six random
// letters or digits, the shape the leftover clean-up looks for.
std::string NameBeside(const std::string& target) {
  static constexpr char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = target + '.';
  for (std::size_t i = 0; i < kRandomLetters; ++i) {
    name += kLetters[QRandomGenerator::global()->bounded(int{sizeof kLetters - 1})];
  }
  return name;
}

// Tries names beside `target` until `make` makes one that was not there; false, with errno, when
// it fails for another reason.
template <typename Make>
bool MakeBeside(const std::string& target, std::string* made, const Make& make) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *made = NameBeside(target);
    if (make(made->c_str())) return true;
    if (errno != EEXIST) break;
  }
  made->clear();
  return false;
}

}  // namespace

NewFile::~NewFile() {
  if (!named_.empty()) ::unlink(named_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

bool NewFile::Open(const std::string& target, bool replaces) {
  const mode_t mode = replaces ? 0600 : 0666;
  // Without a name, so that a save cut off leaves nothing behind; the name comes through /proc.
  static const bool can_name_later = ::access("/proc/self/fd", F_OK) == 0;
  bool made = false;
  if (can_name_later) {
    fd_ = ::open(FolderOf(target).c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    made = fd_ >= 0;
    // EISDIR: a kernel that has no such files.
    if (!made && errno != EOPNOTSUPP && errno != EISDIR) return false;
  }
  if (!made && !MakeBeside(target, &named_, [&](const char* name) {
        fd_ = ::open(name, O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, mode);
        return fd_ >= 0;
      })) {
    return false;
  }
  ::fsetxattr(fd_, kUnsavedMark, "", 0, 0);
  return true;
}

bool NewFile::Commit(const std::string& target) {
  if (named_.empty()) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_);
    const auto link = [&](const char* name) {
      return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
    };
    // The target is there: the file takes a name beside it, then the target's place.
    if (!link(target.c_str()) && (errno != EEXIST || !MakeBeside(target, &named_, link))) {
      return false;
    }
  }
  if (!named_.empty()) {
    if (::rename(named_.c_str(), target.c_str()) != 0) return false;
    named_.clear();
  }
  // The saved file was this new file: it is no leftover.
  ::fremovexattr(fd_, kUnsavedMark);
  return true;
}

void RemoveLeftovers(const std::string& target) {
  const std::string folder = FolderOf(target);
  const std::string prefix = std::filesystem::path(target).filename().string() + '.';
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return;
  const int at = ::dirfd(entries);
  // Names compared as the system's bytes, which need not be UTF-8.
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name.size() != prefix.size() + kRandomLetters || !name.starts_with(prefix)) continue;
    struct stat found {};
    if (::fstatat(at, entry->d_name, &found, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(found.st_mode)) {
      continue;
    }
    const std::string path = folder + '/' + name;
    if (::lgetxattr(path.c_str(), NewFile::kUnsavedMark, nullptr, 0) >= 0) {
      ::unlinkat(at, entry->d_name, 0);
    }
  }
  ::closedir(entries);
}

std::string FolderOf(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}

}  // namespace quillory::qt
