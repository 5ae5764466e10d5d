// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/trustedfile.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace quillory::platform {
namespace {

// Decides whether a file could have been changed by anyone but root or the process's effective
// user. CheckTrusted resolves the path, judges the file itself, then each folder from its parent
// up to the root, and returns the first finding; kind kNone means there was none. OwnProgramFolder
// separately finds the folder of the running executable.
bool TrustedOwner(uid_t owner) { return owner == 0 || owner == ::geteuid(); }

// What is wrong with the folder or file at `path` itself, as *found shows it.
Distrust Judge(const std::string& path, const struct stat& found, bool folder) {
  Distrust distrust;
  distrust.path = path;
  distrust.mode = found.st_mode;
  distrust.owner = found.st_uid;
  // Ownership comes first, since an owner can change the mode. A folder of mode 1777 passes
  // because its sticky bit stops users from replacing others' entries; mode 0775 without that bit
  // does not, nor does a file of mode 0664.
  if (!TrustedOwner(found.st_uid)) {
    distrust.kind = Distrust::Kind::kStrangerOwns;
  } else if ((found.st_mode & (S_IWGRP | S_IWOTH)) != 0 &&
             !(folder && (found.st_mode & S_ISVTX) != 0)) {
    distrust.kind = Distrust::Kind::kOthersMayWrite;
  }
  return distrust;
}

}  // namespace

// *real is set as soon as the path resolves, even if a later check refuses the file, so the
// returned kind must be looked at before it is used.
Distrust CheckTrusted(const std::string& path, std::string* real) {
  Distrust distrust;
  distrust.path = path;
  if (path.empty() || path.front() != '/') {
    distrust.kind = Distrust::Kind::kMissing;
    return distrust;
  }
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) {
    distrust.error = errno;
    distrust.kind = errno == ENOENT ? Distrust::Kind::kMissing : Distrust::Kind::kUnreadable;
    return distrust;
  }
  *real = resolved;
  distrust.path = *real;
  struct stat found {};
  if (::lstat(resolved, &found) != 0) {
    distrust.error = errno;
    distrust.kind = Distrust::Kind::kUnreadable;
    return distrust;
  }
  if (!S_ISREG(found.st_mode)) {
    distrust.kind = Distrust::Kind::kNotRegular;
    distrust.mode = found.st_mode;
    return distrust;
  }
  if (Distrust file = Judge(*real, found, false); file.kind != Distrust::Kind::kNone) return file;
  // Every folder from the root down: whoever may write one could put another file in its place.
  std::filesystem::path folder = std::filesystem::path(*real).parent_path();
  while (true) {
    struct stat there {};
    if (::lstat(folder.c_str(), &there) != 0) {
      distrust.error = errno;
      distrust.kind = Distrust::Kind::kUnreadable;
      distrust.path = folder.string();
      return distrust;
    }
    if (Distrust judged = Judge(folder.string(), there, true);
        judged.kind != Distrust::Kind::kNone) {
      return judged;
    }
    // The root is its own parent, so the walk must end here, after the root too has been judged.
    if (folder == folder.root_path()) break;
    folder = folder.parent_path();
  }
  return {};
}

std::optional<std::string> OwnProgramFolder() {
  std::error_code unreadable;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unreadable);
  if (unreadable || !self.is_absolute()) return std::nullopt;
  return self.parent_path().string();
}

}  // namespace quillory::platform
