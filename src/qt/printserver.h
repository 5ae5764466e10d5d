// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "booklet/printer.h"

namespace quillory::qt {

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

// Cancels the held job newer than `after_job` that `queue` took under the name `name`; false when
// there is none or the server did not answer.
bool CancelHeldJob(const std::string& queue, int after_job, const std::string& name);

// The most copies of one document `queue` takes; nothing when the server does not say.
std::optional<int> MostCopies(const std::string& queue);

// Where the server is looked for, as messages name it: a local socket's path, or host:port.
std::string Address();

// The questions are asked by a module of the program's own, loaded when the first one is asked,
// so that starting the program does not load libcups and the many libraries it brings. Its
// functions, in the order above; the module hands out this table.
struct Module {
  int version;
  ServerCheck (*check_server)();
  JobOutcome (*check_job)(const std::string& queue, int after_job, const std::string& name);
  std::optional<booklet::QueueHold> (*check_queue)(const std::string& queue);
  bool (*cancel_held_job)(const std::string& queue, int after_job, const std::string& name);
  std::string (*address)();
  std::optional<int> (*most_copies)(const std::string& queue);
};
// Changed whenever Module changes, so that a module from another build is not used.
inline constexpr int kModuleVersion = 2;
// The module's only exported function, `const Module* quillory_print_server()`.
inline constexpr char kModuleEntry[] = "quillory_print_server";

}  // namespace printserver
}  // namespace quillory::qt
