// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/savefile.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/filekind.h"
#include "qt/checkedwrite.h"

namespace quillory::platform {
namespace {

// QSaveFile writes into a temporary file beside the target and renames it over the target when
// committing. A process killed before the rename leaves that file behind, named after the target
// and six random characters. The mark tells such a file from a user's file of the same shape
// ("book.txt.backup"), so that the next save may remove it. File systems without attributes get
// no mark and keep their leftovers.
constexpr char kUnsavedMark[] = "user.quillory.unsaved";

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

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

// The text as it goes to the file: the text itself, then the line end.
struct Content {
  const QByteArray& text;
  const QByteArray& end;
  qint64 size() const { return text.size() + end.size(); }
};

std::string NotRegular(mode_t mode) {
  const std::string kind = platform::NotRegularKind(mode);
  return kind.empty() ? "It is not a regular file." : "It is " + kind + ", not a regular file.";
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

void RemoveLeftovers(const QString& target) {
  const QFileInfo info(target);
  const QString prefix = info.fileName() + QLatin1Char('.');
  const QDir folder = info.absoluteDir();
  for (const QString& name :
       folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
    if (name.size() != prefix.size() + 6 || !name.startsWith(prefix)) continue;
    const QString path = folder.filePath(name);
    if (::lgetxattr(QFile::encodeName(path).constData(), kUnsavedMark, nullptr, 0) >= 0) {
      QFile::remove(path);
    }
  }
}

// Copies the extended attributes of the file at `from`, its ACL among them, onto `to`. An
// attribute the system does not let this process set (a security label) stays as the new file has
// it.
void CopyAttributes(const QByteArray& from, int to) {
  std::vector<char> names(
      static_cast<std::size_t>(std::max<ssize_t>(::listxattr(from.constData(), nullptr, 0), 0)));
  if (names.empty()) return;
  const ssize_t length = ::listxattr(from.constData(), names.data(), names.size());
  if (length <= 0) return;
  for (const char* name = names.data(); name < names.data() + length;
       name += std::strlen(name) + 1) {
    if (std::strcmp(name, kUnsavedMark) == 0) continue;
    std::vector<char> value(static_cast<std::size_t>(
        std::max<ssize_t>(::getxattr(from.constData(), name, nullptr, 0), 0)));
    const ssize_t size = ::getxattr(from.constData(), name, value.data(), value.size());
    if (size >= 0) ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(size), 0);
  }
}

// Gives the new file `to` the owner, group, attributes and mode of the old one. False when the
// owner or group cannot be given, as when a user saves a file that another user owns: the new
// file would change hands.
bool CopyMetadata(const QByteArray& from, const struct stat& old, int to) {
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

bool ReadAt(int fd, char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;  // the file shrank meanwhile
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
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

// Makes the rename itself last: the folder's entry is on the disk too.
void SyncFolderOf(const QString& file) {
  SyncFolder(QFile::encodeName(QFileInfo(file).absolutePath()).toStdString());
}

enum class Replaced { kSaved, kFailed, kNotHere };

// Saves into a new file beside the old one and renames it over the old. kNotHere, with nothing
// changed, when no new file can stand in the old one's place: the folder takes no new file, or the
// old file's owner or group cannot be given to it.
Replaced Replace(const QString& path, const QByteArray& old_name, const struct stat* old,
                 const Content& content, std::string* reason) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    *reason = file.errorString().toStdString();
    return old ? Replaced::kNotHere : Replaced::kFailed;
  }
  const int fd = file.handle();
  ::fsetxattr(fd, kUnsavedMark, "", 0, 0);
  if (old && !CopyMetadata(old_name, *old, fd)) {
    file.cancelWriting();
    return Replaced::kNotHere;
  }
  // Straight to the file, not through Qt's buffer, which keeps small writes until the end and then
  // loses the system's reason for a failure; and fsync, so that the disk has taken every byte
  // before the rename makes them the book.
  constexpr Points kPoints{SavePoint::kTemporaryPartial, SavePoint::kTemporaryWritten};
  if (!WriteContent(fd, content, &kPoints)) {
    *reason = Reason(errno);
    file.cancelWriting();
    return Replaced::kFailed;
  }
  // The same file after the rename, to take its mark away.
  const Descriptor saved(::dup(fd));
  Reached(SavePoint::kBeforeRename);
  if (!file.commit()) {
    *reason = file.errorString().toStdString();
    return Replaced::kFailed;
  }
  Reached(SavePoint::kAfterRename);
  // The saved file was that temporary file: it is no leftover.
  if (saved.get() >= 0) ::fremovexattr(saved.get(), kUnsavedMark);
  SyncFolderOf(QFileInfo(path).canonicalFilePath());
  return Replaced::kSaved;
}

// Writes over the old file itself, which keeps its links, owner and attributes. Room for the new
// text is claimed first, so that a disk that is full leaves the old text in the file, and the old
// text is kept in memory, to be written back should the write fail all the same, and in a copy on
// the disk, for a save that is cut off. The status tells what became of the file.
SaveStatus WriteInPlace(const std::string& name, const Content& content, std::string* reason) {
  // Not blocking: should a pipe have taken the file's place, the open must not wait for a writer.
  const Descriptor fd(::open(name.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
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
  if (!ReadAt(fd.get(), kept.data(), static_cast<std::size_t>(kept.size()), 0)) {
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
    *reason += "; the old text could not be written back whole";
    return SaveStatus::kDamaged;
  }
  copy.Drop();
  return SaveStatus::kUnchanged;
}

// Saves `content` as the whole of the file at `path`.
SaveStatus SaveContent(const QString& path, const Content& content, FileError* error) {
  std::string reason;
  const auto failed = [&](SaveStatus status) {
    if (error) *error = FileError{QFile::encodeName(path).toStdString(), reason};
    return status;
  };

  // What is there now, after following symbolic links.
  const QByteArray name = QFile::encodeName(path);
  struct stat old {};
  reason = Refusal(name.constData(), &old);
  if (!reason.empty()) return failed(SaveStatus::kUnchanged);
  const bool exists = old.st_mode != 0;
  if (!exists) {
    // Said plainly: "No such file or directory" would leave the user guessing which.
    const QString folder = QFileInfo(path).absolutePath();
    struct stat there {};
    if (::stat(QFile::encodeName(folder).constData(), &there) != 0 && errno == ENOENT) {
      reason = "The folder " + QFile::encodeName(folder).toStdString() + " does not exist.";
      return failed(SaveStatus::kNoFile);
    }
  }
  // A file this user may not write stays as it is, though the folder would let a new one replace
  // it.
  if (exists && ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0) {
    reason = Reason(errno);
    return failed(SaveStatus::kUnchanged);
  }
  const QByteArray target_name =
      exists ? QFile::encodeName(QFileInfo(path).canonicalFilePath()) : name;
  const SaveStatus not_saved = exists ? SaveStatus::kUnchanged : SaveStatus::kNoFile;

  // A file of several hard links is written in place, so that every name keeps showing it.
  Replaced replaced = exists && old.st_nlink > 1 ? Replaced::kNotHere : Replaced::kFailed;
  if (replaced != Replaced::kNotHere) {
    replaced = Replace(path, target_name, exists ? &old : nullptr, content, &reason);
  }
  if (replaced == Replaced::kFailed) return failed(not_saved);
  if (replaced == Replaced::kNotHere) {
    const SaveStatus status = WriteInPlace(target_name.toStdString(), content, &reason);
    if (status != SaveStatus::kSaved) return failed(status);
  }
  RemoveLeftovers(QFileInfo(path).canonicalFilePath());
  return SaveStatus::kSaved;
}

}  // namespace

std::string RefusedTarget(const std::string& path, const std::string& kept) {
  struct stat there {};
  std::string refused = Refusal(path.c_str(), &there);
  struct stat book {};
  if (refused.empty() && there.st_mode != 0 && !kept.empty() && ::stat(kept.c_str(), &book) == 0 &&
      book.st_dev == there.st_dev && book.st_ino == there.st_ino) {
    refused = "It is the book itself.";
  }
  return refused;
}

void SetSavePointHook(SavePointHook hook) {
  save_point_hook.store(hook, std::memory_order_relaxed);
}

SaveStatus SaveTextFile(const QString& path, const QByteArray& text, LineEnd end,
                        FileError* error) {
  const QByteArray terminator =
      end == LineEnd::kLf ? QByteArrayLiteral("\n") : QByteArrayLiteral("\r\n");
  return SaveContent(path, Content{text, terminator}, error);
}

SaveStatus RestoreKeptText(const QString& path, const KeptText& kept, FileError* error) {
  const QByteArray nothing;
  const SaveStatus status = SaveContent(path, Content{kept.text, nothing}, error);
  if (status == SaveStatus::kSaved) DropKeptText(kept);
  return status;
}

}  // namespace quillory::platform
