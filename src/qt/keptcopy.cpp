// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/keptcopy.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QList>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/descriptor.h"
#include "platform/filekind.h"
#include "qt/checkedwrite.h"

namespace quillory::qt {
namespace {

namespace fs = std::filesystem;

// The first line of every copy, for a person who comes across one.
constexpr char kFirstLine[] = "Quillory kept this text of a file while a save wrote over it.";
constexpr char kKeptEnd[] = ".kept";
constexpr char kUnfinishedEnd[] = ".part";  // a copy still being written
// A header is a few short lines and a path: more than this is no header of a copy.
constexpr qint64 kMostHeaderBytes = 64 << 10;
// A change time a little before the save began is still the save's: the file system's clock
// runs in coarse steps.
constexpr qint64 kClockSlackMs = 1000;

// A copy's header, and where its kept text begins.
struct Header {
  QByteArray path;
  dev_t device = 0;
  ino_t inode = 0;
  QByteArray born;  // the file's birth time, "seconds.nanoseconds"; empty where none is known
  QDateTime begun;
  SavedContent saved;
  std::optional<SavedContent> kept;  // of the text after the header; older copies lack it
  KeptKind kind = KeptKind::kSave;
  qint64 text_at = 0;
};

const char* KindName(KeptKind kind) {
  switch (kind) {
    case KeptKind::kSave:
      return "save";
    case KeptKind::kUnsaved:
      return "unsaved";
    case KeptKind::kReplaced:
      return "replaced";
  }
  return "save";
}

std::optional<SavedContent> ParseContent(const QByteArray& value) {
  const QList<QByteArray> parts = value.split(' ');
  if (parts.size() != 2) return std::nullopt;
  bool ok = false;
  SavedContent content{parts[0].toLongLong(&ok), QByteArray::fromHex(parts[1])};
  if (!ok || content.sha256.size() != 32) return std::nullopt;
  return content;
}

std::optional<Header> ParseHeader(const QByteArray& bytes) {
  const qsizetype end = bytes.indexOf("\n\n");
  if (end < 0) return std::nullopt;
  const QList<QByteArray> lines = bytes.left(end).split('\n');
  if (lines.isEmpty() || lines.front() != kFirstLine) return std::nullopt;
  Header header;
  header.text_at = end + 2;
  int found = 0;
  for (const QByteArray& line : lines.mid(1)) {
    const qsizetype blank = line.indexOf(' ');
    if (blank < 0) return std::nullopt;
    const QByteArray key = line.left(blank);
    const QByteArray value = line.mid(blank + 1);
    bool ok = true;
    if (key == "path") {
      header.path = QByteArray::fromPercentEncoding(value);
    } else if (key == "device") {
      header.device = static_cast<dev_t>(value.toULongLong(&ok));
    } else if (key == "inode") {
      header.inode = static_cast<ino_t>(value.toULongLong(&ok));
    } else if (key == "begun") {
      header.begun = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODate);
      ok = header.begun.isValid();
    } else if (key == "saved") {
      const std::optional<SavedContent> saved = ParseContent(value);
      ok = saved.has_value();
      if (ok) header.saved = *saved;
    } else {
      // Added later, so not counted: a copy of an earlier version has none of them.
      if (key == "born") header.born = value;
      if (key == "kept") {
        header.kept = ParseContent(value);
        if (!header.kept) return std::nullopt;
      }
      if (key == "kind") {
        if (value == "unsaved") {
          header.kind = KeptKind::kUnsaved;
        } else if (value == "replaced") {
          header.kind = KeptKind::kReplaced;
        } else if (value != "save") {
          return std::nullopt;
        }
      }
      continue;
    }
    if (!ok) return std::nullopt;
    ++found;
  }
  if (found != 5) return std::nullopt;
  return header;
}

// The birth time of the file at `path` (or of `fd`, with an empty path), where the file system
// keeps one.
QByteArray BirthOf(int fd, const std::string& path) {
  struct statx file {};
  const int flags = path.empty() ? AT_EMPTY_PATH : 0;
  if (::statx(fd, path.empty() ? "" : path.c_str(), flags, STATX_BTIME, &file) != 0 ||
      !(file.stx_mask & STATX_BTIME)) {
    return {};
  }
  return QByteArray::number(static_cast<qlonglong>(file.stx_btime.tv_sec)) + '.' +
         QByteArray::number(file.stx_btime.tv_nsec);
}

bool SameBirth(const QByteArray& recorded, const QByteArray& now) {
  // Where either is unknown (a file system that keeps none), the other tests decide.
  return recorded.isEmpty() || now.isEmpty() || recorded == now;
}

std::string Absolute(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

// Says on standard error what is left alone in the folder, and why: it is nothing the program can
// answer in a window, and nothing it may remove.
void LeftAlone(const std::string& copy, const std::string& why) {
  std::fprintf(stderr,
               "quillory: %s is not read as a kept copy: %s. Remove it if you did not put it "
               "there.\n",
               copy.c_str(), why.c_str());
}

// The folder of the copies, made when `make`, and kept to this user alone. Empty, with the
// reason, when there is none this user may trust.
std::string TrustedFolder(bool make, std::string* reason) {
  const std::string folder = KeptCopyFolder();
  if (folder.empty()) {
    *reason =
        "There is no folder to keep a copy of the old text in while it is written over: neither "
        "XDG_STATE_HOME nor HOME is set.";
    return {};
  }
  if (make) {
    std::error_code made;
    fs::create_directories(fs::path(folder).parent_path(), made);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      *reason = std::string("The folder ") + folder + " cannot be made: " + std::strerror(errno);
      return {};
    }
  }
  struct stat there {};
  if (::lstat(folder.c_str(), &there) != 0) {
    *reason = std::string("The folder ") + folder + " cannot be read: " + std::strerror(errno);
    return {};
  }
  if (!S_ISDIR(there.st_mode)) {
    *reason = "The folder " + folder + " is not a folder of its own (" +
              (S_ISLNK(there.st_mode) ? std::string("a symbolic link")
                                      : platform::NotRegularKind(there.st_mode)) +
              "). Remove it, and Quillory makes the folder anew.";
    return {};
  }
  if (there.st_uid != ::geteuid()) {
    *reason = "The folder " + folder +
              " belongs to another user, so nothing in it is trusted. Remove it, and Quillory "
              "makes the folder anew.";
    return {};
  }
  if ((there.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
  return folder;
}

// The copies in the folder whose names end in `end`, in the order of their names.
std::vector<std::string> CopiesEndingIn(const std::string& folder, const char* end) {
  std::vector<std::string> copies;
  if (folder.empty()) return copies;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return copies;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.starts_with("save-") && name.ends_with(end)) copies.push_back(folder + '/' + name);
  }
  ::closedir(dir);
  std::sort(copies.begin(), copies.end());
  return copies;
}

// Why what has `mode` is no copy to read: "it is a named pipe, not a regular file".
std::string NotRegular(mode_t mode) {
  if (S_ISLNK(mode)) return "it is a symbolic link";
  const std::string kind = platform::NotRegularKind(mode);
  return kind.empty() ? "it is not a regular file" : "it is " + kind + ", not a regular file";
}

// Opens a copy to read: a regular file of this user's, not through a link, without waiting for
// a writer. -1 with the reason otherwise.
int OpenCopy(const std::string& copy, struct stat* file, std::string* why) {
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

bool ReadAt(int fd, char* data, std::size_t size, off_t offset) {
  while (size > 0) {
    const ssize_t n = ::pread(fd, data, size, offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    offset += n;
  }
  return true;
}

// The header of the open copy: only its first bytes are read.
std::optional<Header> ReadHeader(int fd, const struct stat& file) {
  QByteArray start(static_cast<qsizetype>(std::min<qint64>(file.st_size, kMostHeaderBytes)),
                   Qt::Uninitialized);
  if (!ReadAt(fd, start.data(), static_cast<std::size_t>(start.size()), 0)) return std::nullopt;
  return ParseHeader(start);
}

// The kept text of the open copy; nothing when it is not the text its header describes.
std::optional<QByteArray> ReadText(int fd, const struct stat& file, const Header& header) {
  const qint64 size = file.st_size - header.text_at;
  if (size < 0 || size > kMostKeptBytes) return std::nullopt;
  QByteArray text(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!ReadAt(fd, text.data(), static_cast<std::size_t>(size), header.text_at)) return std::nullopt;
  if (header.kept) {
    const SavedContent content = ContentOf(text);
    if (content.size != header.kept->size || content.sha256 != header.kept->sha256) {
      return std::nullopt;
    }
  }
  return text;
}

// The size and SHA-256 of what the regular file at `path` holds, read a part at a time.
std::optional<SavedContent> ContentOfFile(const std::string& path) {
  const platform::Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat file {};
  if (fd.get() < 0 || ::fstat(fd.get(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
  QCryptographicHash hash(QCryptographicHash::Sha256);
  std::vector<char> buffer(1 << 16);
  qint64 size = 0;
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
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

// The process that writes an unfinished copy ("save-PID-XXXXXX.part") has gone.
bool WriterGone(const std::string& copy) {
  const std::string name = fs::path(copy).filename().string();
  const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str() + 5, nullptr, 10));
  return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

bool PastItsTime(const Header& header) {
  return header.begun < QDateTime::currentDateTimeUtc().addDays(-kKeptDays);
}

// No file is the one the copy was made from any more.
bool MatchesNoFile(const Header& header) {
  struct stat named {};
  if (::stat(header.path.constData(), &named) != 0) return true;
  return named.st_ino != header.inode || named.st_dev != header.device ||
         !SameBirth(header.born, BirthOf(AT_FDCWD, header.path.toStdString()));
}

// Writes a copy of `text` with `header` into the folder, on the disk once it has its name;
// `partway` once a part of the text is written. The copy's path, or empty with the reason.
std::string WriteCopy(const QByteArray& header, const QByteArray& text,
                      const std::function<void()>& partway, std::string* reason) {
  const std::string folder = TrustedFolder(true, reason);
  if (folder.empty()) return {};
  if (text.size() > kMostKeptBytes) {
    *reason = "No copy of the old text could be kept while it is written over: at " +
              std::to_string(text.size() >> 20) + " MiB it is larger than the " +
              std::to_string(kMostKeptBytes >> 20) + " MiB a kept copy may be.";
    return {};
  }
  if (CopiesEndingIn(folder, kKeptEnd).size() >= static_cast<std::size_t>(kMostCopies)) {
    *reason = "No copy of the old text could be kept while it is written over: the folder " +
              folder + " already holds " + std::to_string(kMostCopies) +
              " kept copies, as many as it may. Open the files they were kept for and answer "
              "for each, or remove old copies from that folder.";
    return {};
  }
  const auto failed = [&] {
    *reason = "No copy of the old text could be kept in " + folder +
              " while it is written over: " + std::strerror(errno);
    return std::string();
  };
  std::string name = folder + "/save-" + std::to_string(::getpid()) + "-XXXXXX" + kUnfinishedEnd;
  const int fd = ::mkostemps(name.data(), static_cast<int>(std::strlen(kUnfinishedEnd)), O_CLOEXEC);
  if (fd < 0) return failed();
  const auto half = static_cast<std::size_t>(text.size() / 2);
  const auto header_size = static_cast<off_t>(header.size());
  bool written = WriteAllAt(fd, header.constData(), static_cast<std::size_t>(header.size()), 0) &&
                 WriteAllAt(fd, text.constData(), half, header_size);
  if (written && partway) partway();
  written = written &&
            WriteAllAt(fd, text.constData() + half, static_cast<std::size_t>(text.size()) - half,
                       header_size + static_cast<off_t>(half)) &&
            ::fsync(fd) == 0;
  const int write_error = errno;
  ::close(fd);
  std::string kept = name.substr(0, name.size() - std::strlen(kUnfinishedEnd)) + kKeptEnd;
  if (!written || ::rename(name.c_str(), kept.c_str()) != 0) {
    if (!written) errno = write_error;
    const int error = errno;
    ::unlink(name.c_str());
    errno = error;
    return failed();
  }
  SyncFolder(folder);
  return kept;
}

QByteArray HeaderOf(KeptKind kind, const std::string& path, const struct stat* file,
                    const QByteArray& born, const SavedContent& saved, const QByteArray& text) {
  const SavedContent kept = ContentOf(text);
  QByteArray header = QByteArray(kFirstLine) + "\nkind " + KindName(kind) + "\npath " +
                      QByteArray::fromStdString(path).toPercentEncoding("/") + "\ndevice " +
                      QByteArray::number(static_cast<qulonglong>(file ? file->st_dev : 0)) +
                      "\ninode " +
                      QByteArray::number(static_cast<qulonglong>(file ? file->st_ino : 0));
  if (!born.isEmpty()) header += "\nborn " + born;
  header += "\nbegun " + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() +
            "\nsaved " + QByteArray::number(saved.size) + ' ' + saved.sha256.toHex() + "\nkept " +
            QByteArray::number(kept.size) + ' ' + kept.sha256.toHex() + "\n\n";
  return header;
}

// The file at `path` without links, as the system names it; `path` made absolute when there is
// none.
std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  std::error_code ignored;
  return fs::absolute(path, ignored).lexically_normal().string();
}

}  // namespace

SavedContent ContentOf(const QByteArray& text, const QByteArray& end) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(text);
  hash.addData(end);
  return {text.size() + end.size(), hash.result()};
}

std::string KeptCopyFolder() {
  // Relative values are to be ignored, as the XDG base folders have it.
  std::string state = Absolute("XDG_STATE_HOME");
  if (state.empty()) {
    const std::string home = Absolute("HOME");
    if (home.empty()) return {};
    state = home + "/.local/state";
  }
  return state + "/quillory";
}

bool KeptCopy::Keep(const std::string& path, const struct stat& file, const QByteArray& old,
                    const SavedContent& saved, const std::function<void()>& partway,
                    std::string* reason) {
  std::string kept =
      WriteCopy(HeaderOf(KeptKind::kSave, path, &file, BirthOf(AT_FDCWD, path), saved, old), old,
                partway, reason);
  if (kept.empty()) return false;
  path_ = std::move(kept);
  return true;
}

void KeptCopy::Drop() {
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  path_.clear();
  std::string ignored;
  for (const std::string& copy : CopiesEndingIn(TrustedFolder(false, &ignored), kUnfinishedEnd)) {
    if (WriterGone(copy)) ::unlink(copy.c_str());
  }
}

bool KeepText(KeptKind kind, const std::string& path, const QByteArray& text, std::string* copy,
              std::string* reason) {
  const std::string name = Canonical(path);
  struct stat file {};
  const bool exists = ::stat(name.c_str(), &file) == 0;
  *copy =
      WriteCopy(HeaderOf(kind, name, exists ? &file : nullptr,
                         exists ? BirthOf(AT_FDCWD, name) : QByteArray(), ContentOf(text), text),
                text, {}, reason);
  return !copy->empty();
}

std::optional<KeptText> FindKeptText(const std::string& path) {
  std::string why;
  const std::string folder = TrustedFolder(false, &why);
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
  const std::string canonical = Canonical(path);
  const QByteArray born = exists ? BirthOf(AT_FDCWD, path) : QByteArray();
  std::optional<std::optional<SavedContent>> now;  // what the file holds, once it is asked
  const auto holds = [&](const SavedContent& content) {
    if (!exists) return false;
    if (!now) now = ContentOfFile(path);
    return *now && SameContent(**now, content);
  };

  struct Found {
    std::string copy;
    Header header;
    bool same_file;
  };
  std::optional<Found> oldest;
  std::vector<std::string> copies = CopiesEndingIn(folder, kKeptEnd);
  if (copies.size() > static_cast<std::size_t>(kMostCopies)) {
    std::fprintf(stderr,
                 "quillory: the folder %s holds %zu kept copies; only the first %d are read. "
                 "Remove those you do not need.\n",
                 folder.c_str(), copies.size(), kMostCopies);
    copies.resize(static_cast<std::size_t>(kMostCopies));
  }
  for (const std::string& copy : copies) {
    struct stat kept {};
    const platform::Descriptor fd(OpenCopy(copy, &kept, &why));
    if (fd.get() < 0) {
      LeftAlone(copy, why);
      continue;
    }
    const std::optional<Header> header = ReadHeader(fd.get(), kept);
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
      const std::optional<QByteArray> text = ReadText(fd.get(), kept, *header);
      if (text && holds(ContentOf(*text))) {
        ::unlink(copy.c_str());
        continue;
      }
    }
    if (!oldest || header->begun < oldest->header.begun) oldest = Found{copy, *header, same_file};
  }
  if (!oldest) return std::nullopt;
  struct stat kept {};
  const platform::Descriptor fd(OpenCopy(oldest->copy, &kept, &why));
  std::optional<QByteArray> text;
  if (fd.get() >= 0) text = ReadText(fd.get(), kept, oldest->header);
  if (!text) {
    LeftAlone(oldest->copy, fd.get() < 0 ? why : "it does not hold the text its header describes");
    return std::nullopt;
  }
  return KeptText{oldest->copy, *text, oldest->header.begun, oldest->header.kind,
                  oldest->same_file};
}

void DropKeptText(const KeptText& kept) { ::unlink(kept.copy.c_str()); }

}  // namespace quillory::qt
