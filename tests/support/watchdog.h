// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fails the test process when what it guards has not returned within a limit: a call that hangs
// (on a print server that never answers, say) then fails its test at once, instead of holding the
// suite until the test runner's own timeout, minutes later.

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace quillory::support {

class Watchdog {
 public:
  Watchdog(std::chrono::seconds limit, std::string what) {
    thread_ = std::thread([this, limit, what = std::move(what)] {
      std::unique_lock lock(mutex_);
      if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
      // The guarded call still runs on the test's thread; nothing of the test can end cleanly.
      std::fprintf(stderr, "FAILED: %s did not return within %lld seconds\n", what.c_str(),
                   static_cast<long long>(limit.count()));
      std::fflush(stderr);
      std::_Exit(EXIT_FAILURE);
    });
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace quillory::support
