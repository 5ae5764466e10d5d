// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/filekind.h"

#include <sys/stat.h>

namespace quillory::platform {

// Turns the file type bits of a mode into words for messages, character and block devices sharing
// one name.
std::string NotRegularKind(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return {};
}

}  // namespace quillory::platform
