// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/savefile.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "platform/descriptor.h"
#include "qt/checkedwrite.h"
#include "qt/newfile.h"

namespace quillory::qt {
namespace {

namespace fs = std::filesystem;

std::atomic<SavePointHook> save_point_hook{nullptr};

void Reached(SavePoint point) {
  if (const SavePointHook hook = save_point_hook.load(std::memory_order_relaxed)) hook(point);
}

// The moments of one of the two ways to save that writing the content passes.
struct Points {
  SavePoint partial;
  SavePoint written;
};

std::string Reason(int code) { return std::strerror(code); }

// The text as it goes to the file: the text itself, then the line end.
struct Content {
  const QByteArray& text;
  const QByteArray& end;
  qint64 size() const { return text.size() + end.size(); }
};

// In the user's language, as every reason of this file: they end up in the windows' messages.
std::string NotRegular(mode_t mode) {
  const char* text = QT_TRANSLATE_NOOP("SaveFile", "It is not a regular file.");
  if (S_ISDIR(mode)) {
    text = QT_TRANSLATE_NOOP("SaveFile", "It is a folder, not a regular file.");
  } else if (S_ISFIFO(mode)) {
    text = QT_TRANSLATE_NOOP("SaveFile", "It is a named pipe, not a regular file.");
  } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
    text = QT_TRANSLATE_NOOP("SaveFile", "It is a device, not a regular file.");
  } else if (S_ISSOCK(mode)) {
    text = QT_TRANSLATE_NOOP("SaveFile", "It is a socket, not a regular file.");
  }
  return QCoreApplication::translate("SaveFile", text).toStdString();
}

// Why nothing may be written at `name`, with what is there in *found (nothing: st_mode 0).
std::string Refusal(const char* name, struct stat* found) {
  *found = {};
  if (::stat(name, found) != 0) {
    *found = {};
    return errno == ENOENT ? std::string() : Reason(errno);
  }
  return S_ISREG(found->st_mode) ? std::string() : NotRegular(found->st_mode);
}

// Copies the extended attributes of the file at `from`, its ACL among them, onto `to`. An
// attribute the system does not let this process set (a security label) stays as the new file has
// it.
void CopyAttributes(const std::string& from, int to) {
  std::vector<char> names(
      static_cast<std::size_t>(std::max<ssize_t>(::listxattr(from.c_str(), nullptr, 0), 0)));
  if (names.empty()) return;
  const ssize_t length = ::listxattr(from.c_str(), names.data(), names.size());
  if (length <= 0) return;
  for (const char* name = names.data(); name < names.data() + length;
       name += std::strlen(name) + 1) {
    if (std::strcmp(name, NewFile::kUnsavedMark) == 0) continue;
    std::vector<char> value(
        static_cast<std::size_t>(std::max<ssize_t>(::getxattr(from.c_str(), name, nullptr, 0), 0)));
    const ssize_t size = ::getxattr(from.c_str(), name, value.data(), value.size());
    if (size >= 0) ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0);
  }
}

// Gives the new file `to` the owner, group, attributes and mode of the old one. False when the
// owner or group cannot be given, as when a user saves a file that another user owns: the new
// file would change hands.
bool CopyMetadata(const std::string& from, const struct stat& old, int to) {
  struct stat now {};
  if (::fstat(to, &now) != 0) return false;
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) &&
      ::fchown(to, old.st_uid, old.st_gid) != 0) {
    return false;
  }
  CopyAttributes(from, to);
  // Last, because a change of owner clears the set-user-ID and set-group-ID bits.
  ::fchmod(to, old.st_mode & 07777);
  return true;
}

bool WriteContent(int fd, const Content& content, const Points* points = nullptr) {
  if (!WriteAllAt(fd, content.text.constData(), static_cast<std::size_t>(content.text.size()), 0)) {
    return false;
  }
  if (points) Reached(points->partial);
  if (!WriteAllAt(fd, content.end.constData(), static_cast<std::size_t>(content.end.size()),
                  content.text.size()) ||
      ::ftruncate(fd, content.size()) != 0) {
    return false;
  }
  if (points) Reached(points->written);
  return ::fsync(fd) == 0;
}

enum class Replaced { kSaved, kFailed, kNotHere };

// Saves into a new file beside the old one and renames it over the old. kNotHere, with nothing
// changed, when no new file can stand in the old one's place: the folder takes no new file, or the
// old file's owner or group cannot be given to it.
Replaced Replace(const std::string& target, const struct stat* old, const Content& content,
                 std::string* reason) {
  NewFile file;
  if (!file.Open(target, old != nullptr)) {
    *reason = Reason(errno);
    return old ? Replaced::kNotHere : Replaced::kFailed;
  }
  const int fd = file.fd();
  if (old && !CopyMetadata(target, *old, fd)) return Replaced::kNotHere;
  // fsync, so that the disk has taken every byte before the rename makes them the book.
  constexpr Points kPoints{SavePoint::kTemporaryPartial, SavePoint::kTemporaryWritten};
  if (!WriteContent(fd, content, &kPoints)) {
    *reason = Reason(errno);
    return Replaced::kFailed;
  }
  Reached(SavePoint::kBeforeRename);
  if (!file.Commit(target)) {
    *reason = Reason(errno);
    return Replaced::kFailed;
  }
  Reached(SavePoint::kAfterRename);
  // Makes the rename itself last: the folder's entry is on the disk too.
  SyncFolder(FolderOf(target));
  return Replaced::kSaved;
}

// Writes over the old file itself, which keeps its links, owner and attributes. Room for the new
// text is claimed first, so that a disk that is full leaves the old text in the file, and the old
// text is kept in memory, to be written back should the write fail all the same, and in a copy on
// the disk, for a save that is cut off. The status tells what became of the file.
SaveStatus WriteInPlace(const std::string& name, const Content& content, std::string* reason) {
  // Not blocking: should a pipe have taken the file's place, the open must not wait for a writer.
  const platform::Descriptor fd(::open(name.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
  struct stat old {};
  if (fd.get() < 0 || ::fstat(fd.get(), &old) != 0) {
    *reason = Reason(errno);
    return SaveStatus::kUnchanged;
  }
  if (!S_ISREG(old.st_mode)) {
    *reason = NotRegular(old.st_mode);
    return SaveStatus::kUnchanged;
  }
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(content.size()) > limit.rlim_cur) {
    *reason = Reason(EFBIG);
    return SaveStatus::kUnchanged;
  }
  QByteArray kept;
  try {
    kept.resize(static_cast<qsizetype>(old.st_size));
  } catch (const std::bad_alloc&) {
    *reason = Reason(ENOMEM);
    return SaveStatus::kUnchanged;
  }
  if (!ReadAllAt(fd.get(), kept.data(), static_cast<std::size_t>(kept.size()), 0)) {
    *reason = Reason(errno);
    return SaveStatus::kUnchanged;
  }
  // Gives back whatever part of the room was claimed past the end; should that fail too, the file
  // still holds its old bytes.
  const auto give_back = [&] {
    [[maybe_unused]] const int given_back = ::ftruncate(fd.get(), old.st_size);
  };
  if (content.size() > 0 && ::fallocate(fd.get(), FALLOC_FL_KEEP_SIZE, 0, content.size()) != 0 &&
      errno != EOPNOTSUPP && errno != ENOSYS) {
    *reason = Reason(errno);
    give_back();
    return SaveStatus::kUnchanged;
  }
  Reached(SavePoint::kInPlaceClaimed);
  KeptCopy copy;
  if (!copy.Keep(
          name, old, kept, ContentOf(content.text, content.end),
          [] { Reached(SavePoint::kInPlaceKeeping); }, reason)) {
    give_back();
    return SaveStatus::kUnchanged;
  }
  Reached(SavePoint::kInPlaceKept);
  constexpr Points kPoints{SavePoint::kInPlacePartial, SavePoint::kInPlaceWritten};
  if (WriteContent(fd.get(), content, &kPoints)) {
    Reached(SavePoint::kInPlaceSynced);
    copy.Drop();
    return SaveStatus::kSaved;
  }
  *reason = Reason(errno);
  const QByteArray nothing;
  if (!WriteContent(fd.get(), Content{kept, nothing})) {
    *reason +=
        QCoreApplication::translate("SaveFile", "; the old text could not be written back whole")
            .toStdString();
    return SaveStatus::kDamaged;
  }
  copy.Drop();
  return SaveStatus::kUnchanged;
}

// Where a save of `path` writes: the file a chain of symbolic links ends in, which need not exist
// yet (a link that points at no file makes that file), or `path` itself when it is no link.
std::string FinalName(std::string path) {
  constexpr int kMostLinks = 40;  // as the system follows them
  for (int link = 0; link < kMostLinks; ++link) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) break;
    const fs::path to = fs::read_symlink(path, error);
    if (error) break;
    path = to.is_absolute() ? to.string() : (fs::path(path).parent_path() / to).string();
  }
  return path;
}

// The file at `path` without links, as the system names it; `path` when there is none.
std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Saves `content` as the whole of the file at `path`.
SaveStatus SaveContent(const std::string& path, const Content& content,
                       platform::FileError* error) {
  std::string reason;
  const auto failed = [&](SaveStatus status) {
    if (error) *error = platform::FileError{path, reason};
    return status;
  };

  // What is there now, after following symbolic links.
  struct stat old {};
  reason = Refusal(path.c_str(), &old);
  if (!reason.empty()) return failed(SaveStatus::kUnchanged);
  const bool exists = old.st_mode != 0;
  if (!exists) {
    // Said plainly: "No such file or directory" would leave the user guessing which.
    std::error_code ignored;
    const std::string folder =
        fs::absolute(path, ignored).lexically_normal().parent_path().string();
    struct stat there {};
    if (::stat(folder.c_str(), &there) != 0 && errno == ENOENT) {
      reason = QCoreApplication::translate("SaveFile", "The folder %1 does not exist.")
                   .arg(QFile::decodeName(folder.c_str()))
                   .toStdString();
      return failed(SaveStatus::kNoFile);
    }
  }
  // A file this user may not write stays as it is, though the folder would let a new one replace
  // it.
  if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
    reason = Reason(errno);
    return failed(SaveStatus::kUnchanged);
  }
  const std::string target = exists ? Canonical(path) : FinalName(path);
  const SaveStatus not_saved = exists ? SaveStatus::kUnchanged : SaveStatus::kNoFile;

  // A file of several hard links is written in place, so that every name keeps showing it.
  Replaced replaced = exists && old.st_nlink > 1 ? Replaced::kNotHere : Replaced::kFailed;
  if (replaced != Replaced::kNotHere) {
    replaced = Replace(target, exists ? &old : nullptr, content, &reason);
  }
  if (replaced == Replaced::kFailed) return failed(not_saved);
  if (replaced == Replaced::kNotHere) {
    const SaveStatus status = WriteInPlace(target, content, &reason);
    if (status != SaveStatus::kSaved) return failed(status);
  }
  RemoveLeftovers(Canonical(target));
  return SaveStatus::kSaved;
}

}  // namespace

std::string RefusedTarget(const std::string& path, const std::string& kept) {
  struct stat there {};
  std::string refused = Refusal(path.c_str(), &there);
  struct stat book {};
  if (refused.empty() && there.st_mode != 0 && !kept.empty() && ::stat(kept.c_str(), &book) == 0 &&
      book.st_dev == there.st_dev && book.st_ino == there.st_ino) {
    refused = QCoreApplication::translate("SaveFile", "It is the book itself.").toStdString();
  }
  return refused;
}

void SetSavePointHook(SavePointHook hook) {
  save_point_hook.store(hook, std::memory_order_relaxed);
}

SaveStatus SaveTextFile(const std::string& path, const QByteArray& text, LineEnd end,
                        platform::FileError* error) {
  const QByteArray terminator =
      end == LineEnd::kLf ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
  return SaveContent(path, Content{text, terminator}, error);
}

SaveStatus RestoreKeptText(const std::string& path, const KeptText& kept,
                           platform::FileError* error, std::string* replaced) {
  std::string copy;
  struct stat there {};
  if (::stat(path.c_str(), &there) == 0) {
    // What the restore writes over may be text the user wants: it is kept first.
    std::string reason;
    const platform::Descriptor fd(
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat file {};
    QByteArray now;
    bool read = fd.get() >= 0 && ::fstat(fd.get(), &file) == 0 && S_ISREG(file.st_mode);
    if (read && file.st_size > kMostKeptBytes) {
      errno = EFBIG;
      read = false;
    } else if (read) {
      now.resize(static_cast<qsizetype>(file.st_size));
      read = ReadAllAt(fd.get(), now.data(), static_cast<std::size_t>(now.size()), 0);
    }
    if (!read) reason = "What the file holds now cannot be read, to be kept: " + Reason(errno);
    if (!read || !KeepText(KeptKind::kReplaced, path, now, &copy, &reason)) {
      if (error) *error = platform::FileError{path, reason};
      return SaveStatus::kUnchanged;
    }
  }
  const QByteArray nothing;
  const SaveStatus status = SaveContent(path, Content{kept.text, nothing}, error);
  if (status == SaveStatus::kSaved) {
    DropKeptText(kept);
  } else if (status == SaveStatus::kUnchanged && !copy.empty()) {
    ::unlink(copy.c_str());  // the file is as it was: nothing of it needs keeping
    copy.clear();
  }
  if (replaced) *replaced = copy;
  return status;
}

}  // namespace quillory::qt
