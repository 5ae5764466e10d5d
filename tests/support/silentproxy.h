// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A loopback proxy in front of a server: it passes the first connection it takes on to the server,
// and takes every later one and says nothing on it, as a print server does that stops answering
// after the program's first question. It runs on a thread of its own, so that it goes on passing
// bytes while the test waits in a call.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace quillory::support {

class SilentAfterFirstProxy {
 public:
  explicit SilentAfterFirstProxy(std::uint16_t server_port) : server_port_(server_port) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t size = sizeof address;
    if (listener_ < 0 || ::bind(listener_, Raw(address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 || ::getsockname(listener_, Raw(address), &size) != 0) {
      return;
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  SilentAfterFirstProxy(const SilentAfterFirstProxy&) = delete;
  SilentAfterFirstProxy& operator=(const SilentAfterFirstProxy&) = delete;
  ~SilentAfterFirstProxy() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (const int fd : open_) ::close(fd);
    if (listener_ >= 0) ::close(listener_);
  }

  // The port clients connect to; 0 when the proxy could not start.
  std::uint16_t port() const { return port_; }
  // How many connections it took.
  int connections() const { return connections_; }
  // How many of the silent connections are open: a client waits on each, or has left it.
  int silent_open() const { return silent_open_; }
  // The local ports the connections it took came from, in the order it took them.
  std::vector<std::uint16_t> client_ports() const {
    const std::lock_guard guard(lock_);
    return client_ports_;
  }

 private:
  static sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
  }
  static sockaddr* Raw(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

  void Run() {
    int client = -1, server = -1;  // the one connection passed on
    while (!stop_) {
      std::vector<pollfd> waits{{listener_, POLLIN, 0}};
      for (const int fd : open_) waits.push_back({fd, POLLIN, 0});
      if (::poll(waits.data(), waits.size(), 50) <= 0) continue;
      if (waits[0].revents & POLLIN) {
        const int taken = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (taken >= 0) {
          open_.push_back(taken);
          sockaddr_in peer{};
          socklen_t peer_size = sizeof peer;
          ::getpeername(taken, Raw(peer), &peer_size);
          {
            const std::lock_guard guard(lock_);
            client_ports_.push_back(ntohs(peer.sin_port));
          }
          if (++connections_ > 1) {
            silent_.push_back(taken);
            ++silent_open_;
          }
          if (connections_ == 1) {
            client = taken;
            server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address = Loopback(server_port_);
            if (::connect(server, Raw(address), sizeof address) == 0) open_.push_back(server);
          }
        }
      }
      for (std::size_t i = 1; i < waits.size(); ++i) {
        if (!(waits[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[16384];
        const ssize_t got = ::read(waits[i].fd, buffer, sizeof buffer);
        // What comes on the passed-on connection goes to its other end; the rest is swallowed.
        const int fd = waits[i].fd;
        const int to = fd == client ? server : fd == server ? client : -1;
        if (got > 0 && to >= 0) {
          for (ssize_t sent = 0; sent < got;) {
            const ssize_t n = ::write(to, buffer + sent, static_cast<std::size_t>(got - sent));
            if (n <= 0) break;
            sent += n;
          }
        }
        if (got <= 0) {
          if (to >= 0) ::shutdown(to, SHUT_WR);
          std::erase(open_, waits[i].fd);
          ::close(waits[i].fd);
          if (std::erase(silent_, waits[i].fd) > 0) --silent_open_;
          if (waits[i].fd == client) client = -1;
          if (waits[i].fd == server) server = -1;
        }
      }
    }
  }

  std::uint16_t server_port_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::atomic<bool> stop_ = false;
  std::atomic<int> connections_ = 0;
  std::atomic<int> silent_open_ = 0;
  mutable std::mutex lock_;
  std::vector<std::uint16_t> client_ports_;
  std::vector<int> open_;
  std::vector<int> silent_;  // the silent ones among them
  std::thread thread_;
};

}  // namespace quillory::support
