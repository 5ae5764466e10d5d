// SPDX-License-Identifier: GPL-3.0-or-later
// Saves a text through the editor's save path, for the tests that kill a save part way or let it
// run into a full disk.
//
//   save_child SOURCE TARGET [LIMIT]
//
// Reads the text from SOURCE, writes "ready" on its standard output, then saves the text to
// TARGET with SaveTextFile. With LIMIT, files this process writes may grow to at most LIMIT bytes,
// as on a disk that is nearly full. Exit 0 when the save succeeded; 1, with the reason on standard
// error, when it was reported as failed; 2 when the arguments or SOURCE were wrong.
//
// With QUILLORY_SAVE_STOP naming a moment of the save (as kSavePoints below names them), the
// process stops itself there with SIGSTOP, for the test to look at the files and kill it.
//
// With QUILLORY_SAVE_WITHOUT_PROC set, the process hides /proc from itself while it saves (in a
// mount namespace of its own, which needs root), as a container may have none; exit 3 when it
// cannot. It is back for the end, which the leak checker of a sanitizer build reads it for.

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <QFile>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "platform/fileerror.h"
#include "qt/savefile.h"

namespace {

using quillory::qt::SavePoint;

constexpr std::pair<const char*, SavePoint> kSavePoints[] = {
    {"temporary-partial", SavePoint::kTemporaryPartial},
    {"temporary-written", SavePoint::kTemporaryWritten},
    {"before-rename", SavePoint::kBeforeRename},
    {"after-rename", SavePoint::kAfterRename},
    {"in-place-claimed", SavePoint::kInPlaceClaimed},
    {"in-place-keeping", SavePoint::kInPlaceKeeping},
    {"in-place-kept", SavePoint::kInPlaceKept},
    {"in-place-partial", SavePoint::kInPlacePartial},
    {"in-place-written", SavePoint::kInPlaceWritten},
    {"in-place-synced", SavePoint::kInPlaceSynced},
};

SavePoint stop_at;

void StopThere(SavePoint point) {
  if (point == stop_at) ::raise(SIGSTOP);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: save_child SOURCE TARGET [LIMIT]\n");
    return 2;
  }
  QFile source(QFile::decodeName(argv[1]));
  if (!source.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 2;
  }
  const QByteArray text = source.readAll();
  source.close();
  if (argc == 4) {
    // A write past the limit then fails with EFBIG rather than ending the process.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = std::strtoull(argv[3], nullptr, 10);
    const rlimit size{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &size) != 0) return 2;
  }
  if (const char* name = std::getenv("QUILLORY_SAVE_STOP"); name && *name) {
    bool known = false;
    for (const auto& [point_name, point] : kSavePoints) {
      if (std::strcmp(name, point_name) == 0) {
        stop_at = point;
        known = true;
      }
    }
    if (!known) {
      std::fprintf(stderr, "no moment of a save is called %s\n", name);
      return 2;
    }
    quillory::qt::SetSavePointHook(StopThere);
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  const bool without_proc = std::getenv("QUILLORY_SAVE_WITHOUT_PROC") != nullptr;
  if (without_proc) {
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") != 0) {
      std::fprintf(stderr, "/proc cannot be hidden here: %s\n", std::strerror(errno));
      return 3;
    }
  }

  quillory::platform::FileError error;
  const bool saved = quillory::qt::SaveTextFile(argv[2], text, quillory::qt::LineEnd::kCrLf,
                                                &error) == quillory::qt::SaveStatus::kSaved;
  if (without_proc) ::umount("/proc");
  if (!saved) {
    std::fprintf(stderr, "%s: %s\n", error.path.c_str(), error.reason.c_str());
    return 1;
  }
  return 0;
}
