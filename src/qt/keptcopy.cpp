// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/keptcopy.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QList>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "qt/checkedwrite.h"

namespace quillory::platform {
namespace {

namespace fs = std::filesystem;

// The first line of every copy, for a person who comes across one.
constexpr char kFirstLine[] = "Quillory kept this text of a file while a save wrote over it.";
// Keep gives a copy this ending only by renaming it once its bytes are synced, so a file with this
// ending was written to its end.
constexpr char kKeptEnd[] = ".kept";
constexpr char kUnfinishedEnd[] = ".part";  // a copy still being written

// A copy's header, and where its old text begins.
struct Header {
  QByteArray path;
  dev_t device = 0;
  ino_t inode = 0;
  QDateTime begun;
  SavedContent saved;
  qsizetype text_at = 0;
};

// An empty file gives an empty array, which callers must tell apart from nullopt, a file that
// could not be read.
std::optional<QByteArray> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) return std::nullopt;
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Reads back what Keep writes: the fixed first line, then "key value" lines up to a blank line.
// Anything malformed gives nullopt, and callers then leave that file alone rather than remove it.
std::optional<Header> ParseHeader(const QByteArray& copy) {
  // The first blank line is the header's own end, even when the old text holds blank lines: Keep
  // percent-encodes the path, so no line break in a file name can end the header early.
  const qsizetype end = copy.indexOf("\n\n");
  if (end < 0) return std::nullopt;
  const QList<QByteArray> lines = copy.left(end).split('\n');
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
      const QList<QByteArray> parts = value.split(' ');
      ok = parts.size() == 2;
      // The size check comes first because parts[1] does not exist when the value has no blank in
      // it.
      if (ok) header.saved = {parts[0].toLongLong(&ok), QByteArray::fromHex(parts[1])};
    } else {
      // A key not known here is skipped without being counted, so a header with additional lines
      // can still be read.
      continue;
    }
    if (!ok) return std::nullopt;
    ++found;
  }
  // Path, device, inode, begun and saved are all needed: a header with one of them missing would
  // otherwise be matched on the zeros of a default Header.
  if (found != 5) return std::nullopt;
  return header;
}

// The copies in the folder whose names end in `end`.
std::vector<std::string> CopiesEndingIn(const char* end) {
  std::vector<std::string> copies;
  const std::string folder = KeptCopyFolder();
  if (folder.empty()) return copies;
  std::error_code error;
  // With the error code passed in, a folder that does not exist yet gives an empty range instead
  // of an exception.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("save-") && name.ends_with(end)) copies.push_back(entry.path().string());
  }
  return copies;
}

// The process that writes an unfinished copy ("save-PID-XXXXXX.part") has gone.
bool WriterGone(const std::string& copy) {
  const std::string name = fs::path(copy).filename().string();
  // Skips the five characters of "save-"; strtol stops at the next dash, so "save-412-aB3xYz.part"
  // gives 412. Signal 0 sends nothing and only asks whether the process exists. A process of
  // another user fails with EPERM, not ESRCH, and so counts as alive.
  const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str() + 5, nullptr, 10));
  return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

std::string Absolute(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

// Hashing the two pieces in turn gives the digest of them joined: "ab" with the end "\n" has size
// 3 and equals ContentOf("ab\n"). FindKeptText relies on this when it compares a whole file with
// what a save recorded.
SavedContent ContentOf(const QByteArray& text, const QByteArray& end) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  hash.addData(text);
  hash.addData(end);
  return {text.size() + end.size(), hash.result()};
}

std::string KeptCopyFolder() {
  // Relative values are to be ignored, as the XDG base folders have it.
  std::string state = Absolute("XDG_STATE_HOME");
  // With HOME=/home/me and no usable XDG_STATE_HOME the result is /home/me/.local/state/quillory.
  if (state.empty()) {
    const std::string home = Absolute("HOME");
    if (home.empty()) return {};
    state = home + "/.local/state";
  }
  return state + "/quillory";
}

// Writes the copy under a ".part" name, syncs it, and only then renames it to ".kept", so a crash
// at any point leaves either an unfinished copy or a whole one. The members are set only on
// success, and Drop depends on them. `reason` must not be null, and `partway` must be callable.
bool KeptCopy::Keep(const std::string& path, const struct stat& file, const QByteArray& old,
                    const SavedContent& saved, const std::function<void()>& partway,
                    std::string* reason) {
  const std::string folder = KeptCopyFolder();
  if (folder.empty()) {
    *reason =
        "There is no folder to keep a copy of the old text in while it is written over: neither "
        "XDG_STATE_HOME nor HOME is set.";
    return false;
  }
  // Reads errno when called, so each failing path must still have the right value there.
  const auto failed = [&](const std::string& where) {
    *reason = "No copy of the old text could be kept in " + where +
              " while it is written over: " + std::strerror(errno);
    return false;
  };
  std::error_code made;
  // The result is not looked at: if the parents could not be made, the mkdir below fails and its
  // errno is reported.
  fs::create_directories(fs::path(folder).parent_path(), made);
  // Only the owner may enter, since the copies hold the text of the user's files. EEXIST is the
  // usual case after the first save.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return failed(folder);

  std::string name = folder + "/save-" + std::to_string(::getpid()) + "-XXXXXX" + kUnfinishedEnd;
  // mkostemps replaces the six X in `name` itself and needs the length of the ending behind them,
  // 5 for ".part".
  const int fd = ::mkostemps(name.data(), static_cast<int>(std::strlen(kUnfinishedEnd)), O_CLOEXEC);
  if (fd < 0) return failed(folder);
  const QByteArray header =
      QByteArray(kFirstLine) + "\npath " + QByteArray::fromStdString(path).toPercentEncoding("/") +
      "\ndevice " + QByteArray::number(static_cast<qulonglong>(file.st_dev)) + "\ninode " +
      QByteArray::number(static_cast<qulonglong>(file.st_ino)) + "\nbegun " +
      QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + "\nsaved " +
      QByteArray::number(saved.size) + ' ' + saved.sha256.toHex() + "\n\n";
  // An old text of 7 bytes is written as 3 and then 4, with `partway` between them; an empty one
  // writes nothing in either step.
  const auto half = static_cast<std::size_t>(old.size() / 2);
  const auto header_size = static_cast<off_t>(header.size());
  bool written = WriteAllAt(fd, header.constData(), static_cast<std::size_t>(header.size()), 0) &&
                 WriteAllAt(fd, old.constData(), half, header_size);
  if (written) partway();
  // The sync must come before the rename, or a power cut could leave a ".kept" name on a copy
  // whose bytes never reached the disk.
  written = written &&
            WriteAllAt(fd, old.constData() + half, static_cast<std::size_t>(old.size()) - half,
                       header_size + static_cast<off_t>(half)) &&
            ::fsync(fd) == 0;
  // Saved because close may change errno before the failure is reported.
  const int write_error = errno;
  ::close(fd);
  std::string kept = name.substr(0, name.size() - std::strlen(kUnfinishedEnd)) + kKeptEnd;
  if (!written || ::rename(name.c_str(), kept.c_str()) != 0) {
    // After a failed write the saved reason is put back; after a failed rename errno already holds
    // it. The unlink below may change it again, hence the second saving.
    if (!written) errno = write_error;
    const int error = errno;
    ::unlink(name.c_str());
    errno = error;
    return failed(folder);
  }
  // The caller may write over the file once this returns, so the copy's new name has to be on the
  // disk by then.
  SyncFolder(folder);
  path_ = std::move(kept);
  device_ = file.st_dev;
  inode_ = file.st_ino;
  return true;
}

// Does nothing unless Keep succeeded, and a second call finds path_ empty. Call it only once the
// file's content is settled, as it removes the last other copy of the old text.
void KeptCopy::Drop() {
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  path_.clear();
  for (const std::string& copy : CopiesEndingIn(kKeptEnd)) {
    const std::optional<QByteArray> bytes = ReadWhole(copy);
    const std::optional<Header> header = bytes ? ParseHeader(*bytes) : std::nullopt;
    // Matched by device and inode, not by name, so copies made under another hard link of the file
    // go too.
    if (header && header->device == device_ && header->inode == inode_) ::unlink(copy.c_str());
  }
  for (const std::string& copy : CopiesEndingIn(kUnfinishedEnd)) {
    // Unfinished copies of any file are cleared here, but not one that another running process is
    // still writing.
    if (WriterGone(copy)) ::unlink(copy.c_str());
  }
}

std::optional<KeptText> FindKeptText(const std::string& path) {
  struct stat file {};
  if (::stat(path.c_str(), &file) != 0) return std::nullopt;
  char resolved[PATH_MAX];
  // Compared byte for byte with the path in the header, so a name match needs Keep to have been
  // given the resolved path.
  const std::string canonical = ::realpath(path.c_str(), resolved) ? resolved : path;
  std::optional<KeptText> oldest;
  for (const std::string& copy : CopiesEndingIn(kKeptEnd)) {
    const std::optional<QByteArray> bytes = ReadWhole(copy);
    const std::optional<Header> header = bytes ? ParseHeader(*bytes) : std::nullopt;
    // The same file: of the same inode under the same name, where the device number may have
    // changed since (a disk that came back under another number), or under another of its names
    // while the name saved still is this file. An inode number used again for another file is
    // none of these.
    if (!header || header->inode != file.st_ino) continue;
    struct stat named {};
    // A copy of /d/a.txt with device 7 and inode 42 still matches /d/a.txt when the disk is now
    // device 9. Asked for as the hard link /d/b.txt, it matches only while the device is 7 and
    // /d/a.txt is still that inode.
    const bool same_name = header->path.toStdString() == canonical;
    const bool same_file = header->device == file.st_dev &&
                           ::stat(header->path.constData(), &named) == 0 &&
                           named.st_dev == file.st_dev && named.st_ino == file.st_ino;
    if (!same_name && !same_file) continue;
    const std::optional<QByteArray> now = ReadWhole(path);
    // Without the present content nothing shows whether the save finished, so the copy stays.
    if (!now) continue;
    const QByteArray old = bytes->mid(header->text_at);
    const SavedContent content = ContentOf(*now);
    if ((content.size == header->saved.size && content.sha256 == header->saved.sha256) ||
        *now == old) {
      ::unlink(copy.c_str());  // the save had finished, or had not yet begun to write
      continue;
    }
    // When a second save was also cut off, its copy may hold the damaged text the first one left.
    // The copy begun earliest is therefore returned, and the later ones stay in the folder.
    if (!oldest || header->begun < oldest->begun) oldest = KeptText{copy, old, header->begun};
  }
  return oldest;
}

// Removes this one copy only; a later copy of the same file can be found by the next FindKeptText.
void DropKeptText(const KeptText& kept) { ::unlink(kept.copy.c_str()); }

}  // namespace quillory::platform
