// SPDX-License-Identifier: GPL-3.0-or-later
// Every message a failed print shows, in the window and in booklet-print: what was not printed,
// why (the server and the printer named, the reason in the server's or the system's words), and
// what the user can do next.
#include "qt/printfailuremessage.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory::qt {
namespace {

using Kind = booklet::PrintFailure::Kind;

// Builds the failure for one row. The defaults let a row name only what its message shows; an
// empty device or reason is itself a case, as in the kJobNotTaken row, whose text has no reason in
// brackets. For the file kinds the device holds the path of the PDF file, and for kNoModule the
// path of the module.
booklet::PrintFailure Failure(Kind kind, std::string device = {}, std::string reason = {}) {
  booklet::PrintFailure failure;
  failure.kind = kind;
  failure.device = std::move(device);
  // Set for every kind, though a message such as kNoPrinter's does not name it. With kNoServer the
  // text says where the server is looked for, so a socket path stands here; the other kinds get a
  // host and port, which their texts repeat as "print.example:631".
  failure.server = kind == Kind::kNoServer ? "/run/cups/cups.sock" : "print.example:631";
  failure.reason = std::move(reason);
  // Shows up in the kServerSilent rows alone, as "within 5 seconds"; another number here needs
  // those two texts changed with it.
  failure.wait_seconds = 5;
  return failure;
}

// Compares whole messages, so a change of wording in PrintFailureMessage has to be made here too.
// The rows differ in three ways: the kind gives the reason, the task gives the opening, and the
// advice gives the way out and the layout.
TEST(PrintFailureMessageTest, SaysWhatWasNotPrintedWhyAndWhatToDo) {
  struct Case {
    booklet::PrintFailure failure;
    // Names what was not printed: "The page", "The booklet", "The fronts" or "The backs". With
    // kSetup nothing was to be printed, so the opening becomes "The printer cannot be set up".
    PrintTask task;
    // For kWindow a blank line parts the reason from the advice, which points to Printer Setup.
    // For kTool all is one paragraph, and the advice speaks of --pdf, CUPS_SERVER and lpoptions,
    // which a user at a command line can act on.
    PrintAdvice advice;
    const char* message;
  };
  // Kinds whose advice depends on who reads it, such as kNoPrinter, kNoSuchQueue and kFileFailed,
  // have a row for the window and one for the tool. The two kServerSilent rows, for the backs and
  // for the setup, expect no offer of a PDF file, while the kServerUnreachable row for the fronts
  // does. The kDropped row expects no advice at all, since the message ends with the cancelling.
  const Case cases[] = {
      {Failure(Kind::kNoPrinter), PrintTask::kPage, PrintAdvice::kWindow,
       "The page was not printed: there is no printer on this system.\n\n"
       "Add a printer in the system's printer settings. "
       "Or choose Print to File (PDF) in Printer Setup."},
      {Failure(Kind::kNoPrinter), PrintTask::kPage, PrintAdvice::kTool,
       "The page was not printed: there is no printer on this system. "
       "Add a printer in the system's printer settings. "
       "Or print into a PDF file with --pdf OUT."},
      {Failure(Kind::kNoServer), PrintTask::kBooklet, PrintAdvice::kWindow,
       "The booklet was not printed: no print server is running (it is looked for at "
       "/run/cups/cups.sock).\n\n"
       "Check that the print server (CUPS) is running, then try again. "
       "Or choose Print to File (PDF) in Printer Setup."},
      {Failure(Kind::kServerRefused), PrintTask::kBooklet, PrintAdvice::kTool,
       "The booklet was not printed: the print server print.example:631 refused the connection. "
       "Check that the print server (CUPS) is running and that CUPS_SERVER, where it is set, "
       "names it; then print again. Or print into a PDF file with --pdf OUT."},
      {Failure(Kind::kNoSuchHost, "", "Name or service not known"), PrintTask::kPage,
       PrintAdvice::kTool,
       "The page was not printed: the print server print.example:631 cannot be found: there is "
       "no such host (Name or service not known). Check the network and the print server's name "
       "(CUPS_SERVER, where it is set); then print again. Or print into a PDF file with --pdf "
       "OUT."},
      {Failure(Kind::kServerUnreachable, "", "Network is unreachable"), PrintTask::kFronts,
       PrintAdvice::kWindow,
       "The fronts were not printed: the print server print.example:631 cannot be reached "
       "(Network is unreachable).\n\n"
       "Check the network and the print server's name in the system's printer settings, then "
       "try again. Or choose Print to File (PDF) in Printer Setup."},
      {Failure(Kind::kServerSilent), PrintTask::kBacks, PrintAdvice::kWindow,
       "The backs were not printed: the print server print.example:631 did not answer within 5 "
       "seconds.\n\n"
       "Check that the print server (CUPS) is running, then try again."},
      {Failure(Kind::kServerSilent), PrintTask::kSetup, PrintAdvice::kWindow,
       "The printer cannot be set up: the print server print.example:631 did not answer within "
       "5 seconds.\n\n"
       "Check that the print server (CUPS) is running, then try again."},
      {Failure(Kind::kServerClosed, "", "Connection reset by peer"), PrintTask::kPage,
       PrintAdvice::kWindow,
       "The page was not printed: the print server print.example:631 broke off the connection "
       "without answering (Connection reset by peer).\n\n"
       "Check that the print server (CUPS) is running, then try again. "
       "Or choose Print to File (PDF) in Printer Setup."},
      // The server went away once it had the document: it may print or not, and no "page"
      // stands in for the booklet.
      {Failure(Kind::kServerLost, "office"), PrintTask::kBooklet, PrintAdvice::kWindow,
       "It is not known whether the booklet will print: the print server print.example:631 "
       "stopped answering after it was handed the job.\n\n"
       "Look at the printer's queue before printing again, so that nothing prints twice."},
      {Failure(Kind::kNoSuchQueue, "office"), PrintTask::kPage, PrintAdvice::kWindow,
       "The page was not printed: the printer \"office\" does not exist on the print server "
       "print.example:631.\n\n"
       "Choose another printer in Printer Setup."},
      {Failure(Kind::kNoSuchQueue, "office"), PrintTask::kPage, PrintAdvice::kTool,
       "The page was not printed: the printer \"office\" does not exist on the print server "
       "print.example:631. Make another printer the default (lpoptions -d PRINTER). Or print "
       "into a PDF file with --pdf OUT."},
      // The server's own reason keeps its words but not its full stop.
      {Failure(Kind::kQueueRefused, "office", "Rejecting Jobs."), PrintTask::kPage,
       PrintAdvice::kWindow,
       "The page was not printed: the printer \"office\" is not accepting jobs (Rejecting "
       "Jobs).\n\n"
       "The printer's administrator can let it take jobs again (cupsaccept office); or choose "
       "another printer in Printer Setup."},
      {Failure(Kind::kJobStopped, "office", "Filter failed"), PrintTask::kBacks,
       PrintAdvice::kWindow,
       "The backs were not printed: the print server stopped the job on the printer \"office\" "
       "(Filter failed).\n\n"
       "Look at the printer \"office\" and its queue, then print again."},
      {Failure(Kind::kJobNotTaken, "office"), PrintTask::kPage, PrintAdvice::kWindow,
       "The page was not printed: the printer \"office\" did not take the job.\n\n"
       "Look at the printer \"office\" and its queue, then print again."},
      {Failure(Kind::kPrinterFailed, "office"), PrintTask::kPage, PrintAdvice::kWindow,
       "The page was not printed: printing on the printer \"office\" failed.\n\n"
       "Print again; if it fails again, choose another printer."},
      {Failure(Kind::kFileFailed, "/tmp/book.pdf", "No space left on device"), PrintTask::kBooklet,
       PrintAdvice::kWindow,
       "The booklet was not printed: the PDF file \"/tmp/book.pdf\" could not be written (No "
       "space left on device).\n\n"
       "Make room on the disk, or choose another file in Printer Setup, and print again."},
      {Failure(Kind::kFileFailed, "out.pdf", "Permission denied"), PrintTask::kPage,
       PrintAdvice::kTool,
       "The page was not printed: the PDF file \"out.pdf\" could not be written (Permission "
       "denied). Make room on the disk, or name another file after --pdf, and print again."},
      {Failure(Kind::kFileRefused, "/home/me/book.txt", "It is the book itself."), PrintTask::kPage,
       PrintAdvice::kWindow,
       "The page was not printed: the PDF file \"/home/me/book.txt\" would take the place of "
       "what is there (It is the book itself).\n\n"
       "Choose another file in Printer Setup, and print again."},
      {Failure(Kind::kFileRefused, "/dev/null", "It is a device, not a regular file."),
       PrintTask::kBooklet, PrintAdvice::kTool,
       "The booklet was not printed: the PDF file \"/dev/null\" would take the place of what is "
       "there (It is a device, not a regular file). Name another file after --pdf."},
      // Printing again cannot mend a module that was not loaded; installing it again can.
      {Failure(Kind::kNoModule, "/opt/q/lib/quillory/printserver.so", "other users may change it"),
       PrintTask::kPage, PrintAdvice::kTool,
       "The page was not printed: the program's print server module "
       "\"/opt/q/lib/quillory/printserver.so\" was not loaded (other users may change it). "
       "Reinstall the program (its package, quillory), so that the module is in its place and "
       "only its owner may change it. Or print into a PDF file with --pdf OUT."},
      // No room on any disk would help a folder that is not there.
      {Failure(Kind::kNoFolder, "gone/out.pdf"), PrintTask::kBooklet, PrintAdvice::kTool,
       "The booklet was not printed: the folder of the PDF file \"gone/out.pdf\" does not exist. "
       "Make the folder, or name a file in another folder after --pdf."},
      {Failure(Kind::kDropped), PrintTask::kFronts, PrintAdvice::kWindow,
       "The fronts were not printed: printing was cancelled."},
  };
  // The checks in the loop are EXPECT ones, so a wrong message does not hide the rows after it.
  // The rows have no names; the two texts printed on a mismatch tell which one it was.
  for (const Case& c : cases) {
    const QString message = PrintFailureMessage(c.failure, c.task, c.advice);
    EXPECT_EQ(message.toStdString(), c.message);
    // A reason that brings its own full stop must not leave two in a row. Where the comparison
    // above holds, this also checks the expected text typed into the table. A row with a path such
    // as "../out.pdf" would fail here, though its message were right.
    EXPECT_FALSE(message.contains(QStringLiteral(".."))) << c.message;
  }
}

// The same hold is worded by when it is told: before the job is sent as a warning of what will
// happen, afterwards as a report of what did.
TEST(PrintFailureMessageTest, SaysWhatTheQueueDoesWithTheDocument) {
  using Hold = booklet::QueueHold;
  struct Case {
    Hold hold;
    PrintTask task;
    // For a stopped printer, false gives "will wait in its queue" and true gives "went to its
    // queue and will wait there".
    bool sent;
    const char* message;
  };
  // An empty reason leaves no brackets behind: "is stopped:" against "is stopped (paused):". The
  // full stop of "out of toner." is dropped, as in the failure messages. A rejecting queue takes
  // no job, so its row reads as a failure, word for word the text that the kQueueRefused row above
  // expects for the window.
  const Case cases[] = {
      {{Hold::Kind::kStopped, "office", "paused"},
       PrintTask::kBooklet,
       false,
       "The printer \"office\" is stopped (paused): the booklet will wait in its queue until the "
       "printer is started."},
      {{Hold::Kind::kStopped, "office", ""},
       PrintTask::kFronts,
       false,
       "The printer \"office\" is stopped: the fronts will wait in its queue until the printer "
       "is started."},
      {{Hold::Kind::kStopped, "office", "out of toner."},
       PrintTask::kPage,
       true,
       "The printer \"office\" is stopped (out of toner): the page went to its queue and will "
       "wait there until the printer is started."},
      {{Hold::Kind::kJobHeld, "office", ""},
       PrintTask::kBacks,
       true,
       "The print server holds the backs in the queue of the printer \"office\" until the job is "
       "released."},
      {{Hold::Kind::kRejecting, "office", "Rejecting Jobs"},
       PrintTask::kPage,
       false,
       "The page was not printed: the printer \"office\" is not accepting jobs (Rejecting "
       "Jobs).\n\n"
       "The printer's administrator can let it take jobs again (cupsaccept office); or choose "
       "another printer in Printer Setup."},
  };
  for (const Case& c : cases) {
    // No advice is passed, and the rejecting row shows that the window's wording is what comes out
    // then.
    EXPECT_EQ(QueueHoldMessage(c.hold, c.task, c.sent).toStdString(), c.message);
  }
}

// What a failed booklet job says it did not print follows the sides that job was printing.
TEST(PrintFailureMessageTest, ABookletJobSaysWhichOfItsSidesWereNotPrinted) {
  // A run of the fronts and then the backs is expected to speak of the fronts, just as a run of
  // the fronts alone does; only kAll speaks of the whole booklet.
  const struct {
    booklet::BookletSides sides;
    const char* opening;
  } cases[] = {
      {booklet::BookletSides::kAll, "The booklet was not printed: "},
      {booklet::BookletSides::kFronts, "The fronts were not printed: "},
      {booklet::BookletSides::kFrontsThenBacks, "The fronts were not printed: "},
      {booklet::BookletSides::kBacks, "The backs were not printed: "},
  };
  for (const auto& c : cases) {
    // BookletTask turns the sides into the task that picks the opening. The kind is the same for
    // each row, so a difference between the openings can come from the sides alone.
    const QString message = PrintFailureMessage(Failure(Kind::kNoPrinter), BookletTask(c.sides));
    // Only the start is compared: the reason and the advice after it are covered by the first
    // test, and a change to them leaves this one alone.
    EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.opening))) << message.toStdString();
  }
}

}  // namespace
}  // namespace quillory::qt
