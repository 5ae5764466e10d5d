// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/printserver.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QString>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/trustedfile.h"

namespace quillory::qt::printserver {
namespace {

struct Loaded {
  const Module* module = nullptr;
  std::string path;   // the module's file, whether or not it was loaded
  std::string error;  // why it was not loaded
};

// Why the module at `path` is not loaded, as the failure's reason says it.
std::string DistrustReason(const platform::Distrust& distrust, const std::string& path) {
  const bool itself = distrust.path == path;
  const QString place = QString::fromStdString(distrust.path);
  switch (distrust.kind) {
    case platform::Distrust::Kind::kNone:
      break;
    case platform::Distrust::Kind::kMissing:
      return QCoreApplication::translate("PrintServer", "it is not there").toStdString();
    case platform::Distrust::Kind::kUnreadable:
      return QCoreApplication::translate("PrintServer", "%1 cannot be looked at: %2")
          .arg(place, QString::fromLocal8Bit(std::strerror(distrust.error)))
          .toStdString();
    case platform::Distrust::Kind::kNotRegular:
      return QCoreApplication::translate("PrintServer", "it is not a regular file").toStdString();
    case platform::Distrust::Kind::kOthersMayWrite:
      return (itself ? QCoreApplication::translate("PrintServer", "other users may change it")
                     : QCoreApplication::translate("PrintServer",
                                                   "other users may write in its folder %1")
                           .arg(place))
          .toStdString();
    case platform::Distrust::Kind::kStrangerOwns:
      return (itself ? QCoreApplication::translate("PrintServer", "it belongs to another user")
                     : QCoreApplication::translate("PrintServer",
                                                   "its folder %1 belongs to another user")
                           .arg(place))
          .toStdString();
  }
  return {};
}

// Where the module is: beside the running program's own place, the same way in the build tree as
// installed, so that the tests ask through the very module the program ships. Where the system
// does not say where the program is, the module is the installed one: a name relative to the
// current folder would load whatever file that folder holds.
std::string ModulePath() {
  if (const std::optional<std::string> folder = platform::OwnProgramFolder()) {
    return (std::filesystem::path(*folder) / QUILLORY_PRINT_SERVER_MODULE)
        .lexically_normal()
        .string();
  }
  return QUILLORY_PRINT_SERVER_INSTALLED;
}

// Runs the module's code only when nobody but this user and the system could have put it there or
// changed it: it runs with all of this user's rights.
Loaded Load() {
  Loaded loaded;
  loaded.path = ModulePath();
  std::string real;
  if (const platform::Distrust distrust = platform::CheckTrusted(loaded.path, &real);
      distrust.kind != platform::Distrust::Kind::kNone) {
    loaded.error = DistrustReason(distrust, real.empty() ? loaded.path : real);
    return loaded;
  }
  // Never closed: the tables and the threads that may still be asking live as long as the process.
  void* const handle = ::dlopen(real.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = ::dlerror();
    loaded.error = error ? error : real;
    return loaded;
  }
  using Entry = const Module* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kModuleEntry));
  const Module* const module = entry ? entry() : nullptr;
  if (!module || module->version != kModuleVersion) {
    loaded.error =
        QCoreApplication::translate("PrintServer", "it belongs to another version of the program")
            .toStdString();
    return loaded;
  }
  loaded.module = module;
  return loaded;
}

const Loaded& Get() {
  static const Loaded loaded = Load();
  return loaded;
}

// Without its module the program cannot ask the server anything, so it prints nowhere but into
// PDF files; the failure names the module's file and why it was not loaded.
booklet::PrintFailure NotLoaded() {
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kNoModule;
  failure.device = Get().path;
  failure.reason = Get().error;
  return failure;
}

}  // namespace

ServerCheck CheckServer() {
  if (const Module* module = Get().module) return module->check_server();
  return ServerCheck{false, NotLoaded(), std::nullopt};
}

JobOutcome CheckJob(const std::string& queue, int after_job, const std::string& name) {
  if (const Module* module = Get().module) return module->check_job(queue, after_job, name);
  return JobOutcome{NotLoaded(), std::nullopt};
}

std::optional<booklet::QueueHold> CheckQueue(const std::string& queue) {
  if (const Module* module = Get().module) return module->check_queue(queue);
  return std::nullopt;
}

bool CancelHeldJob(const std::string& queue, int after_job, const std::string& name) {
  if (const Module* module = Get().module) return module->cancel_held_job(queue, after_job, name);
  return false;
}

std::string Address() {
  if (const Module* module = Get().module) return module->address();
  return {};
}

std::optional<int> MostCopies(const std::string& queue) {
  if (const Module* module = Get().module) return module->most_copies(queue);
  return std::nullopt;
}

}  // namespace quillory::qt::printserver
