// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace quillory::platform {

// Why a file whose code the program would run is not to be trusted: someone other than this user
// (and the system, root) could have put it there, or could change it, or it is no regular file.
struct Distrust {
  enum class Kind {
    kNone,            // the file may be trusted
    kMissing,         // nothing is there
    kUnreadable,      // what is there cannot be looked at (`error`)
    kNotRegular,      // a folder, a pipe, a device, a socket (`mode`)
    kOthersMayWrite,  // `path` may be changed by other users: writable by its group or by all
    kStrangerOwns,    // `path` belongs to another user (`owner`)
  };
  Kind kind = Kind::kNone;
  std::string path;  // the file, or the folder on its way, at fault
  mode_t mode = 0;
  uid_t owner = 0;
  int error = 0;
};

// Whether the file at the absolute path `path` may be trusted: it is a regular file, and it and
// every folder on its way from the root belong to this user or root and none of them may be
// written by anyone else. A folder that others may write is trusted only where it is sticky (as
// /tmp is), since no one can then take away or rename an entry they do not own, and the entries
// below it are checked in turn. Symbolic links are followed first: what is checked, and named in
// *real, is the file they end in, so that the caller uses that path and no link can be changed
// under it. A relative `path` is never trusted: what it names depends on the current folder.
Distrust CheckTrusted(const std::string& path, std::string* real);

// The folder of the running program's own file, as the system knows it (/proc/self/exe), always
// an absolute path; nothing where the system does not tell it (no /proc), since neither the name
// the program was started by nor the current folder says where it is.
std::optional<std::string> OwnProgramFolder();

}  // namespace quillory::platform
