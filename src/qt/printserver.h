// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "booklet/printer.h"

namespace quillory::platform {

// Questions to the print server (CUPS) that the system's printers are on, each over a connection
// of its own with a bound on every wait: a server that accepts a connection and never answers
// holds the caller a few seconds, not minutes. The answers are those to these requests alone,
// never an error left over from an earlier request of the process.
namespace printserver {

// How long a connection and each answer are waited for. A local server answers in milliseconds
// and a remote one well within these.
inline constexpr int kConnectSeconds = 5;
inline constexpr int kAnswerSeconds = 5;

// How the server answered before a print or Printer Setup.
struct ServerCheck {
  bool answers = false;
  // Why it did not answer, with the server's address, when it did not.
  booklet::PrintFailure failure;
  std::optional<int> last_job;  // the highest job number of this user's jobs, when it told
};

// Asks the server whether it answers, and for the highest job number so far, so that CheckJob()
// can tell the job that a print is about to send from all earlier ones.
ServerCheck CheckServer();

// What became of the document just sent to `queue` under the name `name` (any name when empty):
// a job newer than `after_job` took it, and prints or waits; or what failed.
struct JobOutcome {
  std::optional<booklet::PrintFailure> failure;  // nothing when a job took the document
  std::optional<booklet::QueueHold> waiting;     // why the job waits instead of printing
};
JobOutcome CheckJob(const std::string& queue, int after_job, const std::string& name);

// Whether `queue` would hold a document rather than print it; nothing when it prints at once or
// the server did not answer.
std::optional<booklet::QueueHold> CheckQueue(const std::string& queue);

// Where the server is looked for, as messages name it: a local socket's path, or host:port.
std::string Address();

}  // namespace printserver
}  // namespace quillory::platform
