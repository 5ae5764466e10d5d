// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/serverquestions.h"

#include <atomic>
#include <utility>

#include "qt/boundedcall.h"

namespace quillory::qt {
namespace {

// How long a print server that did not answer is taken not to answer.
constexpr int kCheckValidMilliseconds = 2000;

// Lookups of the printers that did not end in time and still run: another would wait on the same
// silent server, and two at once would share Qt's printing state.
std::atomic<int> lookups_left_running{0};

}  // namespace

booklet::PrintFailure ServerQuestions::SilentServer(std::chrono::seconds limit) {
  booklet::PrintFailure failure;
  failure.kind = booklet::PrintFailure::Kind::kServerSilent;
  failure.server = printserver::Address();
  failure.wait_seconds = static_cast<int>(limit.count());
  return failure;
}

booklet::PrintFailure ServerQuestions::Lost(std::chrono::seconds limit) {
  booklet::PrintFailure lost = SilentServer(limit);
  lost.kind = booklet::PrintFailure::Kind::kServerLost;
  return lost;
}

booklet::PrintFailure ServerQuestions::SendLost() { return Lost(kPrintingLimit); }

bool ServerQuestions::Silent(const printserver::ServerCheck& check) {
  return !check.answers && check.failure.kind == booklet::PrintFailure::Kind::kServerSilent;
}

printserver::ServerCheck ServerQuestions::CheckServer() {
  // A server that did not answer a moment ago is not asked again at once: a print looks the
  // printer up for its paper just before it begins, and one wait is enough. An answer is never
  // reused, since the server may have stopped since.
  if (silent_check_ && !silent_check_time_.hasExpired()) return *silent_check_;
  printserver::ServerCheck check;
  if (auto answer = BoundedCall(kServerLimit, [] { return printserver::CheckServer(); })) {
    check = std::move(*answer);
  } else {
    check.failure = SilentServer(kServerLimit);
  }
  silent_check_.reset();
  if (Silent(check)) {
    silent_check_ = check;
    silent_check_time_.setRemainingTime(kCheckValidMilliseconds);
  }
  return check;
}

bool ServerQuestions::LookupLeftRunning(booklet::PrintFailure* failure) {
  if (lookups_left_running <= 0) return false;
  booklet::SetFailure(failure, SilentServer(kPrintingLimit));
  return true;
}

bool ServerQuestions::LookUp(const std::function<void()>& lookup, booklet::PrintFailure* failure) {
  // A server found silent a moment ago is not asked again at once; and another lookup would wait on
  // the same silent server as one given up, and two at once would share Qt's printing state.
  if (silent_check_ && !silent_check_time_.hasExpired()) {
    booklet::SetFailure(failure, silent_check_->failure);
    return false;
  }
  if (LookupLeftRunning(failure)) return false;
  ++lookups_left_running;
  const bool ended = BoundedCall(kPrintingLimit, [lookup] {
                       lookup();
                       --lookups_left_running;
                       return true;
                     }).has_value();
  if (!ended) {
    // Asked again at once, the server would keep the next print waiting as long.
    silent_check_ = printserver::ServerCheck{false, SilentServer(kPrintingLimit), std::nullopt};
    silent_check_time_.setRemainingTime(kCheckValidMilliseconds);
    booklet::SetFailure(failure, silent_check_->failure);
  }
  return ended;
}

printserver::JobOutcome ServerQuestions::CheckJob(const std::string& queue, int after_job,
                                                  const std::string& name) {
  auto answer = BoundedCall(kServerLimit, [queue, after_job, name] {
    return printserver::CheckJob(queue, after_job, name);
  });
  if (answer) return std::move(*answer);
  // The document went to the server, which then stopped answering.
  booklet::PrintFailure lost = Lost(kServerLimit);
  lost.device = queue;
  return {std::move(lost), std::nullopt};
}

std::optional<booklet::QueueHold> ServerQuestions::CheckQueue(const std::string& queue) {
  return BoundedCall(kServerLimit, [queue] { return printserver::CheckQueue(queue); })
      .value_or(std::nullopt);
}

std::optional<int> ServerQuestions::MostCopies(const std::string& queue) {
  return BoundedCall(kServerLimit, [queue] { return printserver::MostCopies(queue); })
      .value_or(std::nullopt);
}

void ServerQuestions::CancelHeldJob(const std::string& queue, int after_job,
                                    const std::string& name) {
  BoundedCall(kServerLimit, [queue, after_job, name] {
    return printserver::CancelHeldJob(queue, after_job, name);
  });
}

}  // namespace quillory::qt
