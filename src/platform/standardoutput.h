// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quillory::platform {

// Writes `text` to standard output and flushes it. False when it could not be written whole (a
// full disk, a closed pipe): a program's answer that did not arrive was not given, and its exit
// status must say so. The reason goes to `error`.
bool WriteStandardOutput(std::string_view text, std::string* error);

}  // namespace quillory::platform
