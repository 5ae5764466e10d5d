// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace quillory::bench {

// A figure of /proc/self/status in bytes, such as VmHWM (the peak resident size) or VmRSS; -1
// where the kernel does not give it.
inline std::int64_t StatusBytes(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(key);
  while (std::getline(status, line)) {
    if (line.compare(0, length, key) == 0 && line[length] == ':') {
      return std::stoll(line.substr(length + 1)) * 1024;
    }
  }
  return -1;
}

// The process's peak resident size in kB.
inline long PeakResidentKb() {
  const std::int64_t bytes = StatusBytes("VmHWM");
  return bytes < 0 ? -1 : static_cast<long>(bytes / 1024);
}

// Starts the peak resident size afresh from what the process holds now.
inline void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The peak resident memory, in kB, that `command` prints as its only output; -1 when it fails. A
// process that loads something reports its own peak this way, since the high-water mark of a
// spawned child starts from what its parent already holds.
inline double ReportedPeakKb(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  double kb = -1;
  if (std::fscanf(pipe, "%lf", &kb) != 1) kb = -1;
  return ::pclose(pipe) == 0 ? kb : -1;
}

}  // namespace quillory::bench
