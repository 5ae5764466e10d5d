// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/cutrowcount.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QProgressDialog>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "windows/counts.h"

namespace quillory::windows {
namespace {

constexpr std::chrono::milliseconds kProgressPoll{100};

// What the counting thread reports and reads.
struct Progress {
  std::atomic<std::int64_t> done{0};
  std::atomic<std::int64_t> total{0};
  std::atomic<bool> cancel{false};
};

}  // namespace

std::optional<booklet::CutRows> CutRowCount::Count(
    booklet::Printer& printer, const booklet::Document& rows,
    const std::vector<std::pair<std::int64_t, std::int64_t>>& sides,
    const booklet::PrintSettings& settings, QWidget* window, const QString& title,
    std::int64_t sheets_per_section) {
  // Looking the printer up may take a dialog or a print server's answer: that stays here.
  printer.SetSheetPaper(settings.layout.paper);
  const booklet::PaperGeometry paper = printer.Paper();
  Progress progress;
  progress.total = static_cast<std::int64_t>(sides.size());
  std::optional<booklet::CutRows> cut;
  bool counted = false;  // written on this thread, when the count has ended

  QEventLoop loop;
  // Shown only once the count has taken a while: a short count shows nothing.
  std::unique_ptr<QProgressDialog> dialog;
  QTimer delay;
  delay.setSingleShot(true);
  QTimer poll;
  poll.setInterval(kProgressPoll);
  // Steps of the bar: the count of sides may not fit its int range.
  constexpr int kSteps = 1000;
  const auto update = [&] {
    const std::int64_t total = progress.total.load(std::memory_order_relaxed);
    const std::int64_t done = std::min(progress.done.load(std::memory_order_relaxed), total);
    dialog->setLabelText(
        tr("Counting the rows that will be cut: sheet side %1 of %2")
            .arg(windows::Count(std::min(done + 1, total)), windows::Count(total)));
    dialog->setValue(total > 0 ? static_cast<int>(done * kSteps / total) : 0);
  };
  QObject::connect(&delay, &QTimer::timeout, &loop, [&] {
    dialog = std::make_unique<QProgressDialog>(window);
    dialog->setObjectName(QStringLiteral("cutRowsProgress"));
    dialog->setWindowTitle(title);
    dialog->setCancelButtonText(tr("Cancel"));
    dialog->setRange(0, kSteps);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    // No other command may change the book while its rows are measured.
    dialog->setWindowModality(Qt::ApplicationModal);
    QObject::connect(dialog.get(), &QProgressDialog::canceled, &loop, [&] {
      progress.cancel = true;
      loop.quit();
    });
    update();
    dialog->show();
    poll.start();
    loop.quit();
  });
  QObject::connect(&poll, &QTimer::timeout, &loop, update);

  std::thread counting([&] {
    cut = booklet::CountCutRows(
        printer, rows, paper, sides, settings,
        [&](std::int64_t done, std::int64_t) {
          progress.done.store(done, std::memory_order_relaxed);
          return !progress.cancel.load(std::memory_order_relaxed);
        },
        sheets_per_section);
    // Handed back as an event of the loop, which outlives the thread.
    QMetaObject::invokeMethod(
        &loop,
        [&] {
          counted = true;
          loop.quit();
        },
        Qt::QueuedConnection);
  });
  delay.start(kProgressDelay);
  // Until the progress shows, the user's input waits: nothing may change the book meanwhile. Then
  // the progress, modal, keeps the window's commands back, and takes its own Cancel.
  loop.exec(QEventLoop::ExcludeUserInputEvents);
  if (!counted && dialog && !progress.cancel) loop.exec();
  // Cancelled, or the program quits: the thread stops at its next sheet side.
  const bool finished = counted;
  if (!finished) progress.cancel = true;
  counting.join();
  delay.stop();
  poll.stop();
  if (dialog) dialog->hide();
  if (!finished) return std::nullopt;
  return cut;
}

}  // namespace quillory::windows
