// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/keptfolder.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/filekind.h"

namespace quillory::qt {
namespace {

// Works out where kept copies live, checks that folder and lists what is in it. The path comes
// from the environment by way of Absolute, and TrustedKeptFolder makes the folder on request, then
// tests its type, owner and mode before handing the path out. An empty string stands for no usable
// folder throughout, and the listing accepts it as holding nothing. No result is remembered, so
// each call looks at the environment and the disk again.
std::string Absolute(const char* variable) {
  const char* value = std::getenv(variable);
  return value && value[0] == '/' ? std::string(value) : std::string();
}

}  // namespace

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

std::string TrustedKeptFolder(bool make, std::string* reason) {
  const std::string folder = KeptCopyFolder();
  if (folder.empty()) {
    *reason =
        "There is no folder to keep a copy of the old text in while it is written over: neither "
        "XDG_STATE_HOME nor HOME is set.";
    return {};
  }
  if (make) {
    std::error_code made;
    // An error here is not reported by itself: if the parent is still missing, the mkdir below
    // fails and gives the reason.
    std::filesystem::create_directories(std::filesystem::path(folder).parent_path(), made);
    // EEXIST says only that something has this name; the checks below decide whether it will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      *reason = std::string("The folder ") + folder + " cannot be made: " + std::strerror(errno);
      return {};
    }
  }
  struct stat there {};
  // lstat looks at the name itself, so a symbolic link is refused even when it leads to a proper
  // folder.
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
  // Takes away access for group and others: 0755 has 055 in these bits and becomes 0700, while
  // 0700 has none and is left alone.
  if ((there.st_mode & 077) != 0) ::chmod(folder.c_str(), 0700);
  return folder;
}

// The copies in the folder whose names end in `end`, in the order of their names.
std::vector<std::string> KeptCopiesEndingIn(const std::string& folder, const char* end) {
  std::vector<std::string> copies;
  if (folder.empty()) return copies;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return copies;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.starts_with("save-") && name.ends_with(end)) copies.push_back(folder + '/' + name);
  }
  ::closedir(dir);
  // readdir promises no order. The sort compares text, so "save-1000-" comes before "save-999-";
  // it is not an order of age.
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace quillory::qt
