// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookloader.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>
#include <mutex>
#include <new>

#include "booklet/sizes.h"
#include "platform/memory.h"

namespace quillory::windows {
namespace {

// Steps of the progress bar: a file's size may not fit its int range.
constexpr int kProgressSteps = 1000;
constexpr std::chrono::milliseconds kProgressPoll{100};

}  // namespace

// One load: what the loading thread fills in and what it reads to know that it should stop.
struct BookLoader::Job {
  std::string path;
  Done done;
  QEventLoop* loop = nullptr;  // the loop Load waits in
  booklet::Book book;          // written by the loading thread until it ends
  booklet::LoadStatus status = booklet::LoadStatus::kLoaded;
  platform::FileError error;
  std::atomic<std::uint64_t> bytes_read{0};
  std::atomic<std::uint64_t> bytes_total{0};
  std::atomic<bool> cancel{false};
  // Whom the loading thread hands the job back to; nobody once it was given up on (cancelled,
  // or its loader gone), since a read that blocks may never return.
  std::mutex owner_mutex;
  BookLoader* owner = nullptr;
};

BookLoader::BookLoader(const booklet::TextFiles& files, QWidget* window)
    : QObject(window),
      files_(files),
      window_(window),
      progress_delay_(new QTimer(this)),
      progress_poll_(new QTimer(this)) {
  progress_delay_->setSingleShot(true);
  progress_delay_->setInterval(kProgressDelay);
  connect(progress_delay_, &QTimer::timeout, this, &BookLoader::ShowProgress);
  progress_poll_->setInterval(kProgressPoll);
  connect(progress_poll_, &QTimer::timeout, this, &BookLoader::UpdateProgress);
}

BookLoader::~BookLoader() {
  // Quitting never waits for a read, which may never return.
  if (job_) Abandon();
  if (freeing_.joinable()) freeing_.join();
}

void BookLoader::Abandon() {
  {
    const std::lock_guard lock(job_->owner_mutex);
    job_->owner = nullptr;
  }
  job_->cancel = true;  // a read that does return stops there
  // The thread ends on its own, whenever its read returns, and drops the book it read.
  loading_.detach();
  progress_delay_->stop();
  progress_poll_->stop();
  if (progress_) {
    // Cancel may come from the dialog's own signal: it goes once that has returned.
    progress_->hide();
    progress_.release()->deleteLater();
  }
  job_.reset();
}

void BookLoader::Load(const std::string& path, const booklet::Format& format, const Done& done) {
  WaitUntilIdle();
  if (Busy()) return;  // the program is quitting
  if (loading_.joinable()) loading_.join();

  auto job = std::make_shared<Job>();
  job->path = path;
  job->done = done;
  job->owner = this;
  QEventLoop loop;
  job->loop = &loop;
  job_ = job;
  loading_ = std::thread([&files = files_, job, format] {
    booklet::LoadOptions options;
    options.format = format;
    options.progress = [&job = *job](std::uint64_t read, std::uint64_t total) {
      job.bytes_read.store(read, std::memory_order_relaxed);
      job.bytes_total.store(total, std::memory_order_relaxed);
      return !job.cancel.load(std::memory_order_relaxed);
    };
    try {
      job->status = booklet::LoadFile(job->book, job->path, files, options, &job->error);
    } catch (const std::bad_alloc&) {
      // Escaping the thread would end the program, unsaved editor text and all; the book in
      // hand stays instead.
      job->book = {};
      job->status = booklet::LoadStatus::kFailed;
      job->error = {job->path, booklet::OutOfMemoryReason(job->bytes_total.load())};
    }
    // The book is handed over on the window's thread. The event goes with the loader, so that
    // it is dropped should the loader go before it is delivered.
    const std::lock_guard lock(job->owner_mutex);
    if (BookLoader* owner = job->owner) {
      QMetaObject::invokeMethod(
          owner, [owner, job] { owner->Finish(job); }, Qt::QueuedConnection);
    }
  });
  progress_delay_->start();
  loop.exec();

  if (job_ == job) {
    // The program quits before the book is complete: it is dropped, and nothing changes.
    Abandon();
    emit idle();
  }
}

void BookLoader::Finish(const std::shared_ptr<Job>& job) {
  if (job != job_) return;  // given up on already
  loading_.join();          // the thread ends right after handing over
  progress_delay_->stop();
  progress_poll_->stop();
  progress_.reset();
  job_.reset();
  job->done(job->status, job->error, job->book);
  job->loop->quit();
  emit idle();
}

void BookLoader::WaitUntilIdle() {
  while (Busy()) {
    QEventLoop loop;
    connect(this, &BookLoader::idle, &loop, &QEventLoop::quit);
    if (loop.exec() != 0) return;  // the program is quitting
  }
}

void BookLoader::Cancel() {
  if (!job_) return;
  // The window comes back at once, with the book it had: the read may be stuck for good.
  const std::shared_ptr<Job> job = job_;
  Abandon();
  booklet::Book none;
  job->done(booklet::LoadStatus::kCancelled, {}, none);
  job->loop->quit();
  emit idle();
}

void BookLoader::Dispose(booklet::Book&& book) {
  if (freeing_.joinable()) freeing_.join();
  freeing_ = std::thread([old = std::make_unique<booklet::Book>(std::move(book))]() mutable {
    old.reset();
    platform::ReleaseFreedMemory();
  });
}

void BookLoader::ShowProgress() {
  if (!job_) return;
  progress_ = std::make_unique<QProgressDialog>(window_);
  progress_->setWindowTitle(QStringLiteral("Quillory"));
  progress_->setCancelButtonText(tr("Cancel"));
  progress_->setRange(0, kProgressSteps);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  // Not modal: the window's book commands wait for the load, and the rest of it stays usable.
  progress_->setWindowModality(Qt::NonModal);
  connect(progress_.get(), &QProgressDialog::canceled, this, &BookLoader::Cancel);
  UpdateProgress();
  progress_->show();
  progress_poll_->start();
}

void BookLoader::UpdateProgress() {
  if (!job_ || !progress_) return;
  const std::uint64_t read = job_->bytes_read.load(std::memory_order_relaxed);
  const std::uint64_t total = job_->bytes_total.load(std::memory_order_relaxed);
  const QString name =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(job_->path))).fileName();
  if (total == 0) {
    progress_->setRange(0, 0);  // a size not known: the bar only says that the load goes on
    progress_->setLabelText(
        tr("Loading %1\n%2 MB read")
            .arg(name)
            .arg(static_cast<double>(read) / booklet::kBytesPerMegabyte, 0, 'f', 0));
    return;
  }
  progress_->setRange(0, kProgressSteps);
  progress_->setValue(static_cast<int>(std::min(read, total) * kProgressSteps / total));
  progress_->setLabelText(
      tr("Loading %1\n%2 of %3 MB")
          .arg(name)
          .arg(static_cast<double>(read) / booklet::kBytesPerMegabyte, 0, 'f', 0)
          .arg(static_cast<double>(total) / booklet::kBytesPerMegabyte, 0, 'f', 0));
}

}  // namespace quillory::windows
