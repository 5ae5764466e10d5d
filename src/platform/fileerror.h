// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// How the core and the platform say that something failed. A call that can fail tells by its
// result whether it did: false, a null pointer, an empty optional, or a status where there are more
// outcomes than two (LoadFile). Why it failed goes to its last parameter, `FileError* error`, or
// `std::string* error` for the reason alone where no file is at fault (a printer); it may be null
// and is written only when the call failed. A reader that fails part way keeps the reason for
// its caller to take after the read that failed (ByteSource::Error), as a stream does.
namespace quillory::platform {

// What the user needs to see of a failure: the file's path, as the system takes it (the bytes of
// its name, which need not be UTF-8; empty where no one file is at fault), and the reason, UTF-8
// text in the system's own words (strerror in the user's language) or the program's.
struct FileError {
  std::string path;
  std::string reason;
};

}  // namespace quillory::platform
