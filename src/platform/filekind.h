// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <string>

namespace quillory::platform {

// What stands at a path that is no regular file, as the messages name it: "a folder", "a named
// pipe", "a device", "a socket"; empty for a regular file and for any other kind. Only a regular
// file is read or written: nothing else has an end to read to, and opening some (a pipe without
// a writer) or reading others (/dev/zero) never returns.
std::string NotRegularKind(mode_t mode);

}  // namespace quillory::platform
