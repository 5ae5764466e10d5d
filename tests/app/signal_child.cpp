// SPDX-License-Identifier: GPL-3.0-or-later
// The program's answer to signals, in a process of its own for the tests to signal and to limit.
//
//   signal_child end SIGNAL BOOK   saves a new text over BOOK from the event loop, and the signal
//                                  comes part way through the save
//   signal_child limit BOOK PDF    with files limited to 4096 bytes, saves a longer text over BOOK
//                                  and prints a page into PDF; each failure on standard error
//
// Exit status: that of the event loop, or the signal's own when one ended the process; for limit,
// 0 when both failed and said why, 1 otherwise; 2 for wrong arguments.

#include <signal.h>
#include <sys/resource.h>

#include <QFile>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/programsignals.h"
#include "qt/qtprinter.h"
#include "qt/savefile.h"

namespace {

using namespace quillory;

int signal_to_raise = 0;

void RaiseOnce(qt::SavePoint) {
  if (signal_to_raise != 0) ::raise(std::exchange(signal_to_raise, 0));
}

QByteArray Text(int size) {
  QByteArray text;
  while (text.size() < size) text += "The new text, saved whole or not at all.\r\n";
  text.truncate(size);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::string mode = argv[1];
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  app::ProgramSignals program_signals;
  if (mode == "end") {
    signal_to_raise = std::atoi(argv[2]);
    const std::string book = argv[3];
    QTimer::singleShot(0, &app, [&] {
      qt::SetSavePointHook(RaiseOnce);
      platform::FileError error;
      if (qt::SaveTextFile(book, Text(100000), qt::LineEnd::kCrLf, &error) !=
          qt::SaveStatus::kSaved) {
        std::fprintf(stderr, "save: %s\n", error.reason.c_str());
      }
      // The signal ends the program before this, once the event loop has taken it.
      QTimer::singleShot(10000, &app, [] { QCoreApplication::exit(0); });
    });
    const int status = QGuiApplication::exec();
    program_signals.EndAsAsked();
    return status;
  }
  if (mode != "limit") return 2;
  const rlimit limit{4096, 4096};
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
  platform::FileError error;
  const bool saved =
      qt::SaveTextFile(argv[2], Text(20000), qt::LineEnd::kCrLf, &error) == qt::SaveStatus::kSaved;
  std::fprintf(stderr, "save: %s\n", error.reason.c_str());
  qt::QtPrinter printer;
  printer.SetPdfOutput(QFile::decodeName(argv[3]));
  booklet::PrintFailure why;
  for (int row = 0; row < 36; ++row) printer.Print("A row of the page, long enough to fill it.");
  const bool printed = printer.EndDoc(&why);
  std::fprintf(stderr, "pdf: %s\n", why.reason.c_str());
  return !saved && !printed ? 0 : 1;
}
