// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "booklet/printer.h"
#include "qt/printserver.h"

namespace quillory::qt {

// The printer's questions to the print server, before, while and after it prints, each on a
// thread of its own and bounded in time, with the memory of a server that kept silent a moment
// ago, so that one wait is enough.
class ServerQuestions final {
 public:
  // How long Qt's printing may wait on the server when it looks the printers up or sends a
  // document: its own waits run to minutes.
  static constexpr std::chrono::seconds kPrintingLimit{printserver::kConnectSeconds +
                                                       printserver::kAnswerSeconds};

  // The server took the document and then stopped answering as Qt's printing sent it, within
  // kPrintingLimit: whether it prints cannot be known.
  static booklet::PrintFailure SendLost();

  // Whether the server took the connection and then said nothing: asking it again would wait
  // again.
  static bool Silent(const printserver::ServerCheck& check);

  // Whether the print server answers, and its newest job.
  printserver::ServerCheck CheckServer();

  // Runs `lookup`, a question to the print server through Qt's printing, on a thread of its own,
  // waiting for it as long as for a lookup of the printers; false, with the silent server in
  // *failure (which may be null), when it did not end in time, or when the server was found
  // silent a moment ago or a lookup given up earlier still waits on it. `lookup` must hold
  // whatever it touches by value or shared: given up, it ends on its own later.
  bool LookUp(const std::function<void()>& lookup, booklet::PrintFailure* failure);

  // Whether a lookup given up earlier, by any printer, still waits on the server: true, with the
  // silent server in *failure (which may be null), when one does.
  static bool LookupLeftRunning(booklet::PrintFailure* failure);

  // What became of the document just sent to `queue` (printserver::CheckJob); a server that stops
  // answering now had the document, and is reported as lost, naming the queue.
  printserver::JobOutcome CheckJob(const std::string& queue, int after_job,
                                   const std::string& name);
  // Whether `queue` would hold a document (printserver::CheckQueue); nothing when the server does
  // not answer in time either.
  std::optional<booklet::QueueHold> CheckQueue(const std::string& queue);
  // The most copies `queue` takes (printserver::MostCopies); nothing when the server does not
  // say in time.
  std::optional<int> MostCopies(const std::string& queue);
  // Cancels the held job of a dropped document (printserver::CancelHeldJob), as far as the server
  // answers in time.
  void CancelHeldJob(const std::string& queue, int after_job, const std::string& name);

 private:
  // How long a question to the print server may take in all: its connection and its answers are
  // bounded each, the host's name lookup is not.
  static constexpr std::chrono::seconds kServerLimit{printserver::kConnectSeconds +
                                                     printserver::kAnswerSeconds + 2};

  // A server that did not answer in `limit`.
  static booklet::PrintFailure SilentServer(std::chrono::seconds limit);
  // A server that did not answer in `limit` once it had the document.
  static booklet::PrintFailure Lost(std::chrono::seconds limit);

  std::optional<printserver::ServerCheck> silent_check_;
  QDeadlineTimer silent_check_time_;
};

}  // namespace quillory::qt
