// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace quillory::app {

// The signals the program answers itself. SIGXFSZ is ignored, so that a write past the file size
// limit fails with EFBIG and is reported as any failed write is, instead of ending the program.
// SIGTERM, SIGINT and SIGHUP end the program from its event loop, once what it is doing (a save
// among it) has finished: the handler only notes the signal (platform/endingsignal.h, where a
// booklet being printed looks for it) and writes its number into a pipe, which the event loop
// reads. Before the event loop ends, every editor's unsaved text is kept in the state folder
// (QuilloryTextEdit::KeepEveryUnsavedText). One at a time, made after the QCoreApplication.
class ProgramSignals final : public QObject {
 public:
  ProgramSignals();
  ~ProgramSignals() override;

  // The signal that ended the event loop; 0 when none did.
  int received() const { return received_; }

  // Once the event loop has returned: ends the process by the signal that asked it to end, as
  // that signal's own action would, so that whoever started the program sees how it ended.
  // Returns when no signal came.
  void EndAsAsked();

 private:
  QSocketNotifier* notifier_ = nullptr;
  int received_ = 0;
  bool ending_ = false;
};

}  // namespace quillory::app
