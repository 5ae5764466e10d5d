// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "booklet/book.h"

class QProgressDialog;
class QTimer;
class QWidget;

namespace quillory::booklet {
class TextFiles;
}

namespace quillory::windows {

// Loads book files on a thread of its own, so that the window keeps painting and answering while
// a huge book is read, and shows the progress of a load that takes a while, with Cancel. The books
// a load replaced are freed on a thread too: giving back a gigabyte takes a while as well.
class BookLoader final : public QObject {
  Q_OBJECT

 public:
  // A load that takes longer than this shows its progress.
  static constexpr std::chrono::milliseconds kProgressDelay{333};

  // The progress dialog stands over `window`.
  BookLoader(const booklet::TextFiles& files, QWidget* window);
  // Gives up on a load still running, without waiting for its thread (its read may never
  // return), and waits for a book still being freed.
  ~BookLoader() override;

  // Called with how the load went, why it failed if it did, and the new book, which it may take
  // (it is complete when the load is kLoaded, and empty otherwise).
  using Done = std::function<void(booklet::LoadStatus status, const platform::FileError& error,
                                  booklet::Book& book)>;

  // Loads the book at `path`, laid out in `format`, into a new book on the loading thread, and
  // waits for it with the
  // events running; a load already running is waited for first. `done` runs once the load has
  // ended, as an event of its own, before this returns (at once, with kCancelled, when the load
  // is cancelled); it does not run when the program is quitting meanwhile, since the load is then
  // given up on.
  void Load(const std::string& path, const booklet::Format& format, const Done& done);

  bool Busy() const { return job_ != nullptr; }
  // Waits with the events running until no load runs (or the program quits).
  void WaitUntilIdle();

  // Cancels the load running, as its Cancel button does: the load ends at once, with nothing
  // changed, and its thread is left to end on its own, its result dropped.
  void Cancel();

  // Frees `book` on a thread of its own.
  void Dispose(booklet::Book&& book);

 signals:
  void idle();

 private:
  struct Job;
  void Finish(const std::shared_ptr<Job>& job);
  // Gives up on the load running: its thread is left to end on its own and drops its result.
  void Abandon();
  void ShowProgress();
  void UpdateProgress();

  const booklet::TextFiles& files_;
  QWidget* window_;
  QTimer* progress_delay_;  // shows the progress dialog once a load has run for a while
  QTimer* progress_poll_;   // brings it up to date
  std::unique_ptr<QProgressDialog> progress_;
  std::shared_ptr<Job> job_;
  std::thread loading_;
  std::thread freeing_;
};

}  // namespace quillory::windows
