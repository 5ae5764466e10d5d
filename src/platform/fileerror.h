#pragma once

#include <string>

namespace quillory::platform {

// A file that could not be reached, with what the user needs to see: the path and the system's
// own words for why.
struct FileError {
  std::string path;
  std::string reason;
};

}  // namespace quillory::platform
