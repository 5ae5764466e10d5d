// SPDX-License-Identifier: GPL-3.0-or-later
// The program ended by a signal while it works, in a process of its own for the tests to signal.
//
//   ending_child edit BOOK TYPED         opens BOOK in the book editor and types TYPED at its end,
//                                        says "ready" on standard output, and waits for a signal
//   ending_child print BOOK SIGNAL SIDE  prints the booklet of BOOK, both sides by the printer, on
//                                        a printer that records; SIGNAL comes while side SIDE
//                                        (from 1) is placed. Then says on standard output how
//                                        many sides were printed and how the document ended.
//
// Exit status: the signal's own when one ended the process, as the program ends; 2 for wrong
// arguments.

#include <signal.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/programsignals.h"
#include "support/standins.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

using namespace quillory;

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const std::string mode = argv[1];
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  app::ProgramSignals program_signals;
  support::StandInServices stubs;
  if (mode == "edit") {
    windows::QuilloryTextEdit editor(windows::kBookEditor, stubs.services);
    editor.SetCurrentFile(std::string(argv[2]));
    editor.Activate();
    auto* text = editor.findChild<QPlainTextEdit*>(QStringLiteral("TextDisplay"));
    text->moveCursor(QTextCursor::End);
    text->insertPlainText(QString::fromUtf8(argv[3]));
    std::printf("ready\n");
    std::fflush(stdout);
    const int status = QApplication::exec();
    program_signals.EndAsAsked();
    return status;
  }
  if (mode != "print" || argc != 5) return 2;
  int signal_number = std::atoi(argv[3]);
  const int side = std::atoi(argv[4]);
  stubs.printer.on_print = [&](const support::Printed& row) {
    if (row.page == side - 1 && signal_number != 0) ::raise(std::exchange(signal_number, 0));
  };
  windows::QuillorySetup window(stubs.services);
  window.LoadFile(argv[2]);
  // All pages, the last four of them empty; Both Sides by the Printer.
  stubs.messages.answers = {1, 1};
  QTimer::singleShot(0, &app, [&] {
    window.findChild<QAction*>(QStringLiteral("mnuPrintBooklet"))->trigger();
    const bool ended = !stubs.printer.calls.empty() && stubs.printer.calls.back() == "end";
    std::printf("%d sides, %s\n", stubs.printer.pages + 1, ended ? "ended" : "not ended");
    std::fflush(stdout);
    // The signal ends the program before this.
    QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(0); });
  });
  const int status = QApplication::exec();
  program_signals.EndAsAsked();
  return status;
}
