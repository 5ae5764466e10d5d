// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/programsignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

#include "platform/endingsignal.h"
#include "windows/quillorytextedit.h"

namespace quillory::app {
namespace {

// Ends the program from its event loop when a signal asks for it. The constructor opens a pipe and
// installs the handlers, the handler sends a byte through the pipe, and the notifier takes it and
// leaves the loop. EndAsAsked then finishes the process, so it has to come after the loop.
constexpr int kEnding[] = {SIGTERM, SIGINT, SIGHUP};

int signal_pipe[2] = {-1, -1};

// Nothing but a store and a write, which are safe in a handler.
void Note(int signal_number) {
  const int saved = errno;
  platform::NoteEndingSignal(signal_number);
  const auto byte = static_cast<unsigned char>(signal_number);
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

void Handle(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Calls the signal interrupts go on, as though it had not come.
  action.sa_flags = SA_RESTART;
  ::sigaction(signal_number, &action, nullptr);
}

}  // namespace

ProgramSignals::ProgramSignals() {
  Handle(SIGXFSZ, SIG_IGN);
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    unsigned char byte = 0;
    while (::read(signal_pipe[0], &byte, 1) == 1) {
      if (received_ == 0) received_ = byte;
    }
    if (received_ == 0 || ending_) return;
    ending_ = true;
    // The windows' own close questions cannot be asked now: what the editors hold unsaved is kept
    // in the state folder, to be offered back when its file is next opened.
    windows::QuilloryTextEdit::KeepEveryUnsavedText();
    QCoreApplication::exit(128 + received_);
  });
  for (const int signal_number : kEnding) Handle(signal_number, Note);
}

ProgramSignals::~ProgramSignals() {
  // The handlers go before the pipe closes, so that Note cannot write to a closed or reused
  // descriptor.
  for (const int signal_number : kEnding) Handle(signal_number, SIG_DFL);
  delete notifier_;
  notifier_ = nullptr;
  for (int& fd : signal_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

void ProgramSignals::EndAsAsked() {
  if (received_ == 0) return;
  // With Note still installed, raise() would only fill the pipe.
  Handle(received_, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, received_);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(received_);
}

}  // namespace quillory::app
