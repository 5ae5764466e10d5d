// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/keptcleanup.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "qt/keptfolder.h"

namespace quillory::qt {
namespace {

// The process that writes an unfinished copy ("save-PID-XXXXXX.part") has gone.
bool WriterGone(const std::string& copy) {
  const std::string name = std::filesystem::path(copy).filename().string();
  const pid_t pid = static_cast<pid_t>(std::strtol(name.c_str() + 5, nullptr, 10));
  return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

bool PastItsTime(const KeptHeader& header) {
  return header.begun < QDateTime::currentDateTimeUtc().addDays(-kKeptDays);
}

// No file is the one the copy was made from any more.
bool MatchesNoFile(const KeptHeader& header) {
  struct stat named {};
  if (::stat(header.path.constData(), &named) != 0) return true;
  return named.st_ino != header.inode || named.st_dev != header.device ||
         !SameBirth(header.born, BirthOf(AT_FDCWD, header.path.toStdString()));
}

void DropUnfinishedCopies(const std::string& folder) {
  for (const std::string& copy : KeptCopiesEndingIn(folder, kUnfinishedEnd)) {
    if (WriterGone(copy)) ::unlink(copy.c_str());
  }
}

}  // namespace quillory::qt
