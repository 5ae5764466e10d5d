// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/printserver.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace quillory::platform::printserver {
namespace {

struct Loaded {
  const Module* module = nullptr;
  std::string error;  // why there is none, in the system's words
};

// The module is found from the running program's own place, the same way in the build tree as
// installed, so that the tests ask through the very module the program ships.
Loaded Load() {
  std::error_code unreadable;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", unreadable);
  const std::string path =
      (self.parent_path() / QUILLORY_PRINT_SERVER_MODULE).lexically_normal().string();
  // Never closed: the tables and the threads that may still be asking live as long as the process.
  void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = ::dlerror();
    return {nullptr, error ? error : path};
  }
  using Entry = const Module* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(handle, kModuleEntry));
  const Module* const module = entry ? entry() : nullptr;
  if (!module || module->version != kModuleVersion) {
    return {nullptr, path + " belongs to another version of the program"};
  }
  return {module, {}};
}

const Loaded& Get() {
  static const Loaded loaded = Load();
  return loaded;
}

// Without its module the program cannot ask the server anything, so it prints nowhere but into
// PDF files; the failure says which file is missing or broken.
booklet::PrintFailure NotLoaded() {
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kPrinterFailed;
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

}  // namespace quillory::platform::printserver
