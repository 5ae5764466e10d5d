// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace quillory::qt {

// Runs `work` on a thread of its own and waits for it at most `limit`: for calls into the print
// server's library and Qt's printing, whose own waits on a server that stops answering run to
// minutes. On the user-interface thread the windows go on painting meanwhile; the user's input
// waits, under a wait cursor. Nothing when the work did not end in time: it is then left to end
// on its own, its result dropped, so `work` must hold (by value or shared) whatever it touches.
template <class Work>
auto BoundedCall(std::chrono::milliseconds limit, Work work) -> std::optional<decltype(work())> {
  using Result = decltype(work());
  struct Shared {
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<Result> result;
  };
  const auto shared = std::make_shared<Shared>();
  std::thread([shared, work = std::move(work)]() mutable {
    Result result = work();
    const std::lock_guard lock(shared->mutex);
    shared->result.emplace(std::move(result));
    shared->ended.notify_all();
  }).detach();

  const auto deadline = std::chrono::steady_clock::now() + limit;
  QCoreApplication* app = QCoreApplication::instance();
  const bool ui = app && QThread::currentThread() == app->thread();
  const bool gui = ui && qobject_cast<QGuiApplication*>(app) != nullptr;
  if (gui) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  std::unique_lock lock(shared->mutex);
  // A short wait for the work, then whatever the windows need doing, until it ends or time is up.
  constexpr auto kSlice = std::chrono::milliseconds(10);
  while (!shared->result && std::chrono::steady_clock::now() < deadline) {
    const auto until =
        ui ? std::min(std::chrono::steady_clock::now() + kSlice, deadline) : deadline;
    shared->ended.wait_until(lock, until, [&] { return shared->result.has_value(); });
    if (ui && !shared->result) {
      lock.unlock();
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      lock.lock();
    }
  }
  std::optional<Result> result = std::move(shared->result);
  lock.unlock();
  if (gui) QGuiApplication::restoreOverrideCursor();
  return result;
}

}  // namespace quillory::qt
