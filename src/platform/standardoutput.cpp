// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/standardoutput.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quillory::platform {

bool WriteStandardOutput(std::string_view text, std::string* error) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) {
    return true;
  }
  // stdio may fail without setting errno, as when its buffer is all it could not hand on.
  const int reason = errno != 0 ? errno : EIO;
  if (error != nullptr) *error = std::strerror(reason);
  return false;
}

}  // namespace quillory::platform
