// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/endingsignal.h"

#include <atomic>

namespace quillory::platform {
namespace {

// Keeps the first noted signal in one atomic shared by handler and polling code; nothing here
// resets it to 0.
std::atomic<int> ending_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may store it");

}  // namespace

void NoteEndingSignal(int signal_number) {
  int none = 0;
  // Stores only over 0, so a later signal never replaces the first: SIGINT after SIGTERM leaves
  // SIGTERM.
  ending_signal.compare_exchange_strong(none, signal_number, std::memory_order_relaxed);
}

int EndingSignal() { return ending_signal.load(std::memory_order_relaxed); }

}  // namespace quillory::platform
