// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/connectingthreads.h"

#include <dlfcn.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace quillory::support {
namespace {

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

std::map<std::uint16_t, std::thread::id>& Threads() {
  static std::map<std::uint16_t, std::thread::id> threads;
  return threads;
}

}  // namespace

std::optional<std::thread::id> ConnectingThread(std::uint16_t port) {
  const std::lock_guard guard(Lock());
  const auto found = Threads().find(port);
  if (found == Threads().end()) return std::nullopt;
  return found->second;
}

}  // namespace quillory::support

// The C library's connect(), and the thread that called it, by the local port the connection got
// (a non-blocking connection has it before it is made).
extern "C" int connect(int fd, const sockaddr* address, socklen_t size) {
  using Connect = int (*)(int, const sockaddr*, socklen_t);
  static const auto next = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "connect"));
  const int result = next(fd, address, size);
  const int error = errno;
  sockaddr_in local{};
  socklen_t local_size = sizeof local;
  if (address != nullptr && address->sa_family == AF_INET &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) == 0 &&
      local.sin_family == AF_INET) {
    const std::lock_guard guard(quillory::support::Lock());
    quillory::support::Threads()[ntohs(local.sin_port)] = std::this_thread::get_id();
  }
  errno = error;
  return result;
}
