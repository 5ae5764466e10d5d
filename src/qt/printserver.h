#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillory::platform {

// Questions to the print server (CUPS) that the system's printers are on, each over a connection
// of its own with a bound on every wait: a server that accepts a connection and never answers
// holds the caller a few seconds, not minutes. The answers are those to these requests alone,
// never an error left over from an earlier request of the process.
namespace printserver {

// How the server answered before a print or Printer Setup.
struct ServerCheck {
  enum class Reach {
    kAnswers,       // it answered
    kNotListening,  // nothing takes a connection there: no server is running
    kSilent,        // it took the connection but did not answer in time
  } reach = Reach::kNotListening;
  std::string address;          // where the server was looked for, for messages
  std::string reason;           // why it did not answer, when it did not
  std::optional<int> last_job;  // the highest job number of this user's jobs, when it told
};

// Asks the server whether it answers, and for the highest job number so far, so that CheckJob()
// can tell the job that a print is about to send from all earlier ones.
ServerCheck CheckServer();

// What became of the document just sent to `queue` under the name `name` (any name when empty):
// nothing when a job newer than `after_job` took it; otherwise why no job did, in words for the
// user ("The printer "office" is not accepting jobs.").
std::optional<std::string> CheckJob(const std::string& queue, int after_job,
                                    const std::string& name);

// `text` in double quotes, as messages quote a printer's or a file's name.
std::string Quoted(std::string_view text);

// The message for a server that does not answer.
std::string Unreachable(const ServerCheck& check);

}  // namespace printserver
}  // namespace quillory::platform
