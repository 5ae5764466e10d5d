// SPDX-License-Identifier: GPL-3.0-or-later
#include <cups/cups.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <memory>

#include "qt/printserver.h"

// The print server module: the questions of printserver.h asked through libcups. Everything here
// is hidden but the table's entry, so that nothing in it binds to the program's own symbols.

namespace quillory::qt::cupsserver {
namespace {

using printserver::JobOutcome;
using printserver::kAnswerSeconds;
using printserver::kConnectSeconds;
using printserver::ServerCheck;

std::string Address();

using Kind = booklet::PrintFailure::Kind;

// A wait that ran out ends the request instead of waiting on.
int GiveUp(http_t* /*http*/, void* /*data*/) { return 0; }

struct HttpClose {
  void operator()(http_t* http) const { httpClose(http); }
};
struct IppDelete {
  void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
struct AddressesFree {
  void operator()(http_addrlist_t* list) const { httpAddrFreeList(list); }
};
using Http = std::unique_ptr<http_t, HttpClose>;
using Ipp = std::unique_ptr<ipp_t, IppDelete>;

booklet::PrintFailure ServerFailure(Kind kind, std::string reason = {}) {
  booklet::PrintFailure failure;
  failure.kind = kind;
  failure.server = Address();
  failure.reason = std::move(reason);
  if (kind == Kind::kServerSilent) failure.wait_seconds = kAnswerSeconds;
  return failure;
}

// The system's own reason why nothing takes a connection at `address`, found by trying it: libcups
// keeps only "Host is down" for every failed connection.
int ConnectError(const http_addr_t& address) {
  const int fd = ::socket(address.addr.sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return errno;
  int error = 0;
  if (::connect(fd, &address.addr, static_cast<socklen_t>(httpAddrLength(&address))) != 0) {
    error = errno;
    if (error == EINPROGRESS) {
      pollfd wait{fd, POLLOUT, 0};
      socklen_t size = sizeof error;
      if (::poll(&wait, 1, kConnectSeconds * 1000) != 1) {
        error = ETIMEDOUT;
      } else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
        error = errno;
      }
    }
  }
  ::close(fd);
  return error;
}

// Why no connection to the server could be made.
booklet::PrintFailure NoConnection() {
  const std::string port = std::to_string(ippPort());
  const std::unique_ptr<http_addrlist_t, AddressesFree> addresses(
      httpAddrGetList(cupsServer(), AF_UNSPEC, port.c_str()));
  if (!addresses)
    return ServerFailure(Kind::kNoSuchHost, cupsLastErrorString() ? cupsLastErrorString() : "");
  int error = 0;
  for (const http_addrlist_t* a = addresses.get(); a && (error == 0 || error == ECONNREFUSED);
       a = a->next) {
    const int tried = ConnectError(a->addr);
    if (tried != 0 && (error == 0 || tried != ECONNREFUSED)) error = tried;
  }
  const bool local = std::string_view(cupsServer()).starts_with('/');
  if (local && (error == ENOENT || error == ECONNREFUSED)) return ServerFailure(Kind::kNoServer);
  if (error == ECONNREFUSED) return ServerFailure(Kind::kServerRefused);
  if (error == ETIMEDOUT) {
    booklet::PrintFailure failure = ServerFailure(Kind::kServerSilent);
    failure.wait_seconds = kConnectSeconds;
    return failure;
  }
  // It took the connection this time: it went away and came back while it was being asked.
  return ServerFailure(Kind::kServerUnreachable, error != 0 ? std::strerror(error) : "");
}

// A connection to the server with bounded waits; nothing, with *failure filled in, when there is
// none.
Http Connect(booklet::PrintFailure* failure) {
  // The host's addresses are looked up first, without connecting, so that a name that is not
  // known is told apart from a server that does not take the connection.
  Http http(
      httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr));
  if (!http) {
    *failure = ServerFailure(Kind::kNoSuchHost, cupsLastErrorString() ? cupsLastErrorString() : "");
    return nullptr;
  }
  if (httpReconnect2(http.get(), kConnectSeconds * 1000, nullptr) != 0) {
    *failure = NoConnection();
    return nullptr;
  }
  httpSetTimeout(http.get(), kAnswerSeconds, GiveUp, nullptr);
  return http;
}

// Sends `request` and returns the server's answer; nothing, with *failure (which may be null)
// filled in, when none came.
Ipp Ask(http_t* http, ipp_t* request, booklet::PrintFailure* failure) {
  Ipp response(cupsDoRequest(http, request, "/"));
  if (!response) {
    const int error = httpError(http);
    booklet::SetFailure(failure, error == 0 || error == ETIMEDOUT
                                     ? ServerFailure(Kind::kServerSilent)
                                     : ServerFailure(Kind::kServerClosed, std::strerror(error)));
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

// The queue's state as the server tells it.
struct QueueState {
  bool found = true;
  bool accepting = true;
  bool stopped = false;
  std::string reason;  // its state message, or else the reasons it gives
};

// Asks the server for the state of `queue`; nothing, with *failure filled in, when it did not
// answer.
std::optional<QueueState> AskQueueState(http_t* http, const std::string& queue,
                                        booklet::PrintFailure* failure) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  static const char* const kAttributes[] = {"printer-state", "printer-state-reasons",
                                            "printer-state-message", "printer-is-accepting-jobs"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes",
                int(std::size(kAttributes)), nullptr, kAttributes);
  const Ipp response = Ask(http, request, failure);
  if (!response) return std::nullopt;
  QueueState state;
  if (ippGetStatusCode(response.get()) == IPP_STATUS_ERROR_NOT_FOUND) {
    state.found = false;
    return state;
  }
  if (ipp_attribute_t* a =
          ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN)) {
    state.accepting = ippGetBoolean(a, 0) != 0;
  }
  if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM)) {
    state.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
  }
  if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT);
      a && ippGetString(a, 0, nullptr)) {
    state.reason = ippGetString(a, 0, nullptr);
  }
  if (state.reason.empty()) {
    if (ipp_attribute_t* a =
            ippFindAttribute(response.get(), "printer-state-reasons", IPP_TAG_KEYWORD)) {
      for (int i = 0; i < ippGetCount(a); ++i) {
        const std::string keyword = ippGetString(a, i, nullptr) ? ippGetString(a, i, nullptr) : "";
        if (keyword.empty() || keyword == "none") continue;
        state.reason += (state.reason.empty() ? "" : ", ") + keyword;
      }
    }
  }
  return state;
}

// Why `queue` took no job, as far as it tells. When the jobs could not be listed, a queue that
// takes jobs is taken to have taken this one: nothing is reported that cannot be known.
std::optional<booklet::PrintFailure> QueueRefusal(http_t* http, const std::string& queue,
                                                  bool jobs_listed) {
  booklet::PrintFailure failure = ServerFailure(Kind::kJobNotTaken);
  const std::optional<QueueState> state = AskQueueState(http, queue, &failure);
  failure.device = queue;
  if (!state) {
    // The document was handed over before: whether it prints cannot be known.
    failure.kind = Kind::kServerLost;
    return failure;
  }
  failure.reason = state->reason;
  if (!state->found) {
    failure.kind = Kind::kNoSuchQueue;
    failure.reason.clear();
    return failure;
  }
  if (!state->accepting) {
    failure.kind = Kind::kQueueRefused;
    return failure;
  }
  if (!jobs_listed) return std::nullopt;
  return failure;
}

std::string Address() {
  const std::string server = cupsServer();
  // A local socket is named by its path; a host by its name and port.
  return server.starts_with('/') ? server : server + ":" + std::to_string(ippPort());
}

ServerCheck CheckServer() {
  ServerCheck check;
  const Http http = Connect(&check.failure);
  if (!http) return check;
  const Ipp response = Ask(http.get(), JobsRequest(), &check.failure);
  if (!response) return check;
  int last = 0;
  EachJob(response.get(), [&](const Job& job) { last = std::max(last, job.id); });
  check.answers = true;
  check.failure = {};
  check.last_job = last;
  return check;
}

JobOutcome CheckJob(const std::string& queue, int after_job, const std::string& name) {
  booklet::PrintFailure failure;
  const auto lost = [&] {
    // The document was handed over before: whether it prints cannot be known.
    failure.kind = Kind::kServerLost;
    failure.device = queue;
    return JobOutcome{failure, std::nullopt};
  };
  const Http http = Connect(&failure);
  if (!http) return lost();
  const Ipp response = Ask(http.get(), JobsRequest(), &failure);
  if (!response) return lost();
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
    return {QueueRefusal(http.get(), queue, listed), std::nullopt};
  }
  if (sent->state == IPP_JSTATE_ABORTED || sent->state == IPP_JSTATE_CANCELED) {
    failure.kind = Kind::kJobStopped;
    failure.device = queue;
    failure.server = Address();
    failure.reason = sent->state_message;
    return {failure, std::nullopt};
  }
  if (sent->state == IPP_JSTATE_HELD) {
    return {std::nullopt,
            booklet::QueueHold{booklet::QueueHold::Kind::kJobHeld, queue, sent->state_message}};
  }
  // A job waits a moment on any queue; on a stopped one it waits until the queue is started.
  if (sent->state == IPP_JSTATE_PENDING) {
    const std::optional<QueueState> state = AskQueueState(http.get(), queue, nullptr);
    if (state && state->stopped) {
      return {std::nullopt,
              booklet::QueueHold{booklet::QueueHold::Kind::kStopped, queue, state->reason}};
    }
  }
  return {};
}

std::optional<booklet::QueueHold> CheckQueue(const std::string& queue) {
  booklet::PrintFailure failure;
  const Http http = Connect(&failure);
  if (!http) return std::nullopt;
  const std::optional<QueueState> state = AskQueueState(http.get(), queue, &failure);
  if (!state || !state->found) return std::nullopt;
  if (!state->accepting) {
    return booklet::QueueHold{booklet::QueueHold::Kind::kRejecting, queue, state->reason};
  }
  if (state->stopped) {
    return booklet::QueueHold{booklet::QueueHold::Kind::kStopped, queue, state->reason};
  }
  return std::nullopt;
}

bool CancelHeldJob(const std::string& queue, int after_job, const std::string& name) {
  booklet::PrintFailure failure;
  const Http http = Connect(&failure);
  if (!http) return false;
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(http.get(), &jobs, queue.c_str(), 1, CUPS_WHICHJOBS_ACTIVE);
  int held = 0;
  for (int i = 0; i < count; ++i) {
    if (jobs[i].id > after_job && jobs[i].state == IPP_JSTATE_HELD && jobs[i].title != nullptr &&
        name == jobs[i].title) {
      held = jobs[i].id;
    }
  }
  cupsFreeJobs(count, jobs);
  return held > 0 && cupsCancelJob2(http.get(), queue.c_str(), held, 1) == IPP_STATUS_OK;
}

std::optional<int> MostCopies(const std::string& queue) {
  booklet::PrintFailure failure;
  const Http http = Connect(&failure);
  if (!http) return std::nullopt;
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                   "/printers/%s", queue.c_str());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
               "copies-supported");
  const Ipp response = Ask(http.get(), request, &failure);
  if (!response) return std::nullopt;
  // CUPS tells its MaxCopies as the range 1 to that.
  ipp_attribute_t* a = ippFindAttribute(response.get(), "copies-supported", IPP_TAG_RANGE);
  if (!a) return std::nullopt;
  int most = 0;
  ippGetRange(a, 0, &most);
  return most > 0 ? std::optional<int>(most) : std::nullopt;
}

constexpr printserver::Module kModule{printserver::kModuleVersion,
                                      CheckServer,
                                      CheckJob,
                                      CheckQueue,
                                      CancelHeldJob,
                                      Address,
                                      MostCopies};

}  // namespace
}  // namespace quillory::qt::cupsserver

extern "C" __attribute__((visibility("default"))) const quillory::qt::printserver::Module*
quillory_print_server() {
  return &quillory::qt::cupsserver::kModule;
}
