#include "qt/printserver.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>

namespace quillory::platform::printserver {
namespace {

// A local server answers in milliseconds and a remote one well within these.
constexpr int kConnectMilliseconds = 5000;
constexpr double kAnswerSeconds = 5;

// A wait that ran out ends the request instead of waiting on.
int GiveUp(http_t* /*http*/, void* /*data*/) { return 0; }

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Http = std::unique_ptr<http_t, HttpClose>;
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

std::string Address() {
  const std::string server = cupsServer();
  // A local socket is named by its path; a host by its name and port.
  return server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
}

// A connection to the server with bounded waits; nothing, with *check filled in, when there is
// none.
Http Connect(ServerCheck* check) {
  check->address = Address();
  errno = 0;
  Http http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                         kConnectMilliseconds, nullptr));
  if (!http) {
    check->reach = ServerCheck::Reach::kNotListening;
    check->reason = errno != 0 ? std::strerror(errno) : "no connection";
    return nullptr;
  }
  httpSetTimeout(http.get(), kAnswerSeconds, GiveUp, nullptr);
  check->reach = ServerCheck::Reach::kAnswers;
  return http;
}

// Sends `request` and returns the server's answer; nothing, with *check filled in, when none came.
Ipp Ask(http_t* http, ipp_t* request, ServerCheck* check) {
  Ipp response(cupsDoRequest(http, request, "/"));
  if (!response) {
    const int error = httpError(http);
    check->reach = error == 0 || error == ETIMEDOUT ? ServerCheck::Reach::kSilent
                                                    : ServerCheck::Reach::kNotListening;
    check->reason =
        check->reach == ServerCheck::Reach::kSilent
            ? "it did not answer within " + std::to_string(int(kAnswerSeconds)) + " seconds"
            : std::strerror(error);
  }
  return response;
}

ipp_t* JobsRequest() {
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOBS);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
  ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
  static const char* const kAttributes[] = {"job-id", "job-name", "job-printer-uri", "job-state",
                                            "job-state-message"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                int(std::size(kAttributes)), nullptr, kAttributes);
  return request;
}

// One job of a Get-Jobs answer.
struct Job {
  int id = 0;
  std::string name;
  std::string printer_uri;
  ipp_jstate_t state = IPP_JSTATE_PENDING;
  std::string state_message;
};

template <class F>
void EachJob(ipp_t* response, F f) {
  Job job;
  for (ipp_attribute_t* attr = ippFirstAttribute(response);; attr = ippNextAttribute(response)) {
    // Each job's attributes form a group of their own.
    if (!attr || ippGetGroupTag(attr) != IPP_TAG_JOB) {
      if (job.id != 0) f(job);
      job = Job{};
      if (!attr) break;
      continue;
    }
    const std::string name = ippGetName(attr) ? ippGetName(attr) : "";
    const char* text = ippGetString(attr, 0, nullptr);
    if (name == "job-id") job.id = ippGetInteger(attr, 0);
    if (name == "job-name" && text) job.name = text;
    if (name == "job-printer-uri" && text) job.printer_uri = text;
    if (name == "job-state") job.state = ipp_jstate_t(ippGetInteger(attr, 0));
    if (name == "job-state-message" && text) job.state_message = text;
  }
}

// Why `queue` took no job, as far as it tells. When the jobs could not be listed, a queue that
// takes jobs is taken to have taken this one: nothing is reported that cannot be known.
std::optional<std::string> QueueRefusal(http_t* http, const std::string& queue, bool jobs_listed) {
  const std::string printer = "The printer " + Quoted(queue);
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ServerCheck check;
  const Ipp response = Ask(http, request, &check);
  if (!response) return "The print server stopped answering; the page may not have been printed.";
  if (ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND) {
    return printer + " does not exist on the print server.";
  }
  ipp_attribute_t* accepting =
      ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
  ipp_attribute_t* message =
      ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
  const std::string why =
      message && ippGetString(message, 0, nullptr) && *ippGetString(message, 0, nullptr)
          ? std::string(" (") + ippGetString(message, 0, nullptr) + ")"
          : "";
  if (accepting && !ippGetBoolean(accepting, 0)) {
    return printer + " is not accepting jobs" + why + "; the page was not printed.";
  }
  if (!jobs_listed) return std::nullopt;
  return printer + " did not take the page" + why + ".";
}

}  // namespace

ServerCheck CheckServer() {
  ServerCheck check;
  const Http http = Connect(&check);
  if (!http) return check;
  const Ipp response = Ask(http.get(), JobsRequest(), &check);
  if (!response) return check;
  int last = 0;
  EachJob(response.get(), [&](const Job& job) { last = std::max(last, job.id); });
  check.last_job = last;
  return check;
}

std::optional<std::string> CheckJob(const std::string& queue, int after_job,
                                    const std::string& name) {
  ServerCheck check;
  const Http http = Connect(&check);
  if (!http) return Unreachable(check) + " The page may not have been printed.";
  const Ipp response = Ask(http.get(), JobsRequest(), &check);
  if (!response) return Unreachable(check) + " The page may not have been printed.";
  std::optional<Job> sent;
  EachJob(response.get(), [&](const Job& job) {
    // The server may shorten a long name.
    const bool named =
        name.empty() || job.name == name || (!job.name.empty() && name.starts_with(job.name));
    if (job.id > after_job && named &&
        (job.printer_uri.empty() || job.printer_uri.ends_with("/" + queue))) {
      sent = job;
    }
  });
  if (!sent) {
    const bool listed = ippGetStatusCode(response.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    return QueueRefusal(http.get(), queue, listed);
  }
  if (sent->state == IPP_JSTATE_ABORTED || sent->state == IPP_JSTATE_CANCELED) {
    return "The printer " + Quoted(queue) + " stopped the job" +
           (sent->state_message.empty() ? "" : " (" + sent->state_message + ")") +
           "; the page was not printed.";
  }
  return std::nullopt;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Unreachable(const ServerCheck& check) {
  return "The print server (" + check.address + ") cannot be reached: " + check.reason + ".";
}

}  // namespace quillory::platform::printserver
