// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/printfailuremessage.h"

#include <QCoreApplication>

namespace quillory::qt {
namespace {

using Kind = booklet::PrintFailure::Kind;

// A printer's or a file's name in quotes, as the language quotes it.
QString Quoted(const std::string& text) {
  // The quotation marks sit inside the translated text, so a translation can put its own marks
  // round the name. An empty name still gives a pair of quotes with nothing between them, so
  // callers that may have no name test for that first.
  return QCoreApplication::translate("PrintFailure", "\"%1\"").arg(QString::fromStdString(text));
}

// The server's or the system's reason, in brackets after the sentence it explains; nothing when
// there is none. A reason's own full stop is left out, as the sentence ends it.
QString Because(const std::string& reason) {
  // Trimming comes before the loop, because a stop followed by a newline would not be seen as the
  // last character. "Paused.\n" becomes "Paused" and then " (Paused)". The loop takes off a whole
  // run of stops, so a reason made of nothing but stops counts as no reason.
  QString text = QString::fromStdString(reason).trimmed();
  while (text.endsWith(QLatin1Char('.'))) text.chop(1);
  // The leading space belongs to the result: callers append it straight to a sentence, and an
  // empty reason then leaves no gap before the full stop.
  return text.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(text);
}

// Two sentences, the second left out when empty.
QString Then(const QString& text, const QString& more) {
  // Next passes its advice on another way to print as `more`, which is empty during setup, so no
  // trailing space is left there.
  return more.isEmpty() ? text : text + QLatin1Char(' ') + more;
}

// The first sentence's start: what did not happen.
QString NotDone(PrintTask task) {
  // The texts end without a full stop, since PrintFailureMessage goes on with a colon and the
  // cause. There is no default label, so a compiler that warns of unhandled enumerators points
  // here when a task is added.
  switch (task) {
    case PrintTask::kPage:
      return QCoreApplication::translate("PrintFailure", "The page was not printed");
    case PrintTask::kBooklet:
      return QCoreApplication::translate("PrintFailure", "The booklet was not printed");
    case PrintTask::kFronts:
      return QCoreApplication::translate("PrintFailure", "The fronts were not printed");
    case PrintTask::kBacks:
      return QCoreApplication::translate("PrintFailure", "The backs were not printed");
    case PrintTask::kSetup:
      return QCoreApplication::translate("PrintFailure", "The printer cannot be set up");
  }
  // Reached only with a value that is none of the enumerators; the message would then begin at the
  // colon.
  return {};
}

// The same when the document went to the server and its fate is unknown.
QString MayPrint(PrintTask task) {
  // PrintFailureMessage uses this in place of NotDone for kServerLost alone. Saying there that
  // nothing was printed could lead the user to print the same pages a second time.
  switch (task) {
    case PrintTask::kPage:
      return QCoreApplication::translate("PrintFailure",
                                         "It is not known whether the page will print");
    case PrintTask::kBooklet:
      return QCoreApplication::translate("PrintFailure",
                                         "It is not known whether the booklet will print");
    case PrintTask::kFronts:
      return QCoreApplication::translate("PrintFailure",
                                         "It is not known whether the fronts will print");
    case PrintTask::kBacks:
      return QCoreApplication::translate("PrintFailure",
                                         "It is not known whether the backs will print");
    // Setup sends no document whose fate could be in doubt, so it takes the plain sentence from
    // NotDone.
    case PrintTask::kSetup:
      break;
  }
  return NotDone(task);
}

// Why, after the colon.
QString Cause(const booklet::PrintFailure& f) {
  // The server is named without quotes, unlike the printer.
  const QString server = QString::fromStdString(f.server);
  // `device` holds whatever the failure is about: a printer for most kinds, the PDF file for the
  // file kinds, the module for kNoModule. It is quoted the same way for each of them.
  const QString printer = Quoted(f.device);
  // Each cause starts in lower case and has no full stop, as it stands between the colon and the
  // stop that PrintFailureMessage adds. Because is appended after arg() has run, so a percent sign
  // in a reason is never taken for a placeholder.
  switch (f.kind) {
    case Kind::kNoPrinter:
      return QCoreApplication::translate("PrintFailure", "there is no printer on this system");
    case Kind::kNoServer:
      return QCoreApplication::translate("PrintFailure",
                                         "no print server is running (it is looked for at %1)")
          .arg(server);
    case Kind::kServerRefused:
      return QCoreApplication::translate("PrintFailure",
                                         "the print server %1 refused the connection")
          .arg(server);
    case Kind::kNoSuchHost:
      return QCoreApplication::translate(
                 "PrintFailure", "the print server %1 cannot be found: there is no such host")
                 .arg(server) +
             Because(f.reason);
    case Kind::kServerUnreachable:
      return QCoreApplication::translate("PrintFailure", "the print server %1 cannot be reached")
                 .arg(server) +
             Because(f.reason);
    // Each arg() fills the lowest-numbered placeholder left, so the server must come before the
    // seconds. With the server "localhost" and a wait of 10 this reads "the print server localhost
    // did not answer within 10 seconds".
    case Kind::kServerSilent:
      return QCoreApplication::translate("PrintFailure",
                                         "the print server %1 did not answer within %2 seconds")
          .arg(server)
          .arg(f.wait_seconds);
    case Kind::kServerClosed:
      return QCoreApplication::translate(
                 "PrintFailure", "the print server %1 broke off the connection without answering")
                 .arg(server) +
             Because(f.reason);
    // The one cause that goes with MayPrint's opening: the job was already handed over when the
    // answers stopped.
    case Kind::kServerLost:
      return QCoreApplication::translate(
                 "PrintFailure",
                 "the print server %1 stopped answering after it was handed the job")
                 .arg(server) +
             Because(f.reason);
    case Kind::kNoSuchQueue:
      // Both names go into one arg() call, which fills the placeholders in a single pass, so a
      // printer name that contains "%2" is not replaced by the server.
      return QCoreApplication::translate("PrintFailure",
                                         "the printer %1 does not exist on the print server %2")
          .arg(printer, server);
    case Kind::kQueueRefused:
      return QCoreApplication::translate("PrintFailure", "the printer %1 is not accepting jobs")
                 .arg(printer) +
             Because(f.reason);
    case Kind::kJobStopped:
      return QCoreApplication::translate("PrintFailure",
                                         "the print server stopped the job on the printer %1")
                 .arg(printer) +
             Because(f.reason);
    case Kind::kJobNotTaken:
      return QCoreApplication::translate("PrintFailure", "the printer %1 did not take the job")
                 .arg(printer) +
             Because(f.reason);
    // With no device the sentence leaves the printer out, as Quoted would show an empty pair of
    // quotes.
    case Kind::kPrinterFailed:
      return (f.device.empty()
                  ? QCoreApplication::translate("PrintFailure", "printing failed")
                  : QCoreApplication::translate("PrintFailure", "printing on the printer %1 failed")
                        .arg(printer)) +
             Because(f.reason);
    case Kind::kNoModule:
      return QCoreApplication::translate("PrintFailure",
                                         "the program's print server module %1 was not loaded")
                 .arg(printer) +
             Because(f.reason);
    case Kind::kFileFailed:
      return QCoreApplication::translate("PrintFailure", "the PDF file %1 could not be written")
                 .arg(printer) +
             Because(f.reason);
    case Kind::kNoFolder:
      return QCoreApplication::translate("PrintFailure",
                                         "the folder of the PDF file %1 does not exist")
          .arg(printer);
    case Kind::kFileRefused:
      return QCoreApplication::translate("PrintFailure",
                                         "the PDF file %1 would take the place of what is there")
                 .arg(printer) +
             Because(f.reason);
    // A reason is not shown for this kind even when the failure carries one. Next has no advice
    // for it either, so the whole message is one sentence, such as "The page was not printed:
    // printing was cancelled."
    case Kind::kDropped:
      return QCoreApplication::translate("PrintFailure", "printing was cancelled");
    // The order of the three calls matters: printer, limit, then the number asked for. For
    // "office" with a limit of 99 and 120 asked, it ends "takes at most 99 copies of a document,
    // and 120 were asked for".
    case Kind::kTooManyCopies:
      return QCoreApplication::translate(
                 "PrintFailure",
                 "the printer %1 takes at most %2 copies of a document, and %3 were asked "
                 "for")
          .arg(printer)
          .arg(f.most_copies)
          .arg(f.copies);
  }
  return {};
}

// What the user can do next; empty when there is nothing to do.
QString Next(const booklet::PrintFailure& f, PrintTask task, PrintAdvice advice) {
  // The advice differs by where the user is: the tool's texts name command-line options and
  // commands, the window's name dialogs.
  const bool tool = advice == PrintAdvice::kTool;
  const bool setup = task == PrintTask::kSetup;
  const QString printer = Quoted(f.device);
  // Another way to print when the printer cannot be used.
  const QString instead =
      setup ? QString()
      : tool
          ? QCoreApplication::translate("PrintFailure", "Or print into a PDF file with --pdf OUT.")
          : QCoreApplication::translate("PrintFailure",
                                        "Or choose Print to File (PDF) in Printer Setup.");
  // Unlike the causes, these are complete sentences with their own full stops, because
  // PrintFailureMessage adds nothing after them.
  switch (f.kind) {
    case Kind::kNoPrinter:
      return Then(QCoreApplication::translate("PrintFailure",
                                              "Add a printer in the system's printer settings."),
                  instead);
    // These four kinds share one remedy, since in each of them the server is missing or does not
    // answer as it should. They differ only in the alternative: kServerSilent drops it in the
    // window and keeps it in the tool, which takes the file from --pdf.
    case Kind::kNoServer:
    case Kind::kServerRefused:
    case Kind::kServerSilent:
    case Kind::kServerClosed:
      return Then(tool ? QCoreApplication::translate(
                             "PrintFailure",
                             "Check that the print server (CUPS) is running and that CUPS_SERVER, "
                             "where it is set, names it; then print again.")
                       : QCoreApplication::translate(
                             "PrintFailure",
                             "Check that the print server (CUPS) is running, then try again."),
                  // Qt's print dialogs ask the server too, even for a PDF file: while it keeps
                  // silent, Printer Setup cannot open to choose one.
                  f.kind == Kind::kServerSilent && !tool ? QString() : instead);
    // Here the name or the way to the server is in doubt, not whether CUPS runs, so the advice is
    // about the network and the name.
    case Kind::kNoSuchHost:
    case Kind::kServerUnreachable:
      return Then(tool ? QCoreApplication::translate(
                             "PrintFailure",
                             "Check the network and the print server's name (CUPS_SERVER, where "
                             "it is set); then print again.")
                       : QCoreApplication::translate(
                             "PrintFailure",
                             "Check the network and the print server's name in the system's "
                             "printer settings, then try again."),
                  instead);
    // The alternative way to print is left out on purpose: the job may still come out, so the
    // queue has to be looked at before anything else is printed.
    case Kind::kServerLost:
      return QCoreApplication::translate(
          "PrintFailure",
          "Look at the printer's queue before printing again, so that nothing prints "
          "twice.");
    // The window's text already sends the user to Printer Setup, so only the tool's advice has the
    // PDF alternative added.
    case Kind::kNoSuchQueue:
      return tool ? Then(QCoreApplication::translate(
                             "PrintFailure",
                             "Make another printer the default (lpoptions -d PRINTER)."),
                         instead)
                  : QCoreApplication::translate("PrintFailure",
                                                "Choose another printer in Printer Setup.");
    // Both texts have one placeholder, so a single arg() after the choice serves either.
    case Kind::kQueueRefused:
      return (tool ? QCoreApplication::translate(
                         "PrintFailure",
                         "The printer's administrator can let it take jobs again (cupsaccept "
                         "%1); or make another printer the default.")
                   : QCoreApplication::translate(
                         "PrintFailure",
                         "The printer's administrator can let it take jobs again (cupsaccept "
                         "%1); or choose another printer in Printer Setup."))
          .arg(f.device.empty() ? QStringLiteral("PRINTER") : QString::fromStdString(f.device));
    // In both cases the server was reached and the trouble lies with this printer or its queue, so
    // the advice names the printer and offers no other way to print.
    case Kind::kJobStopped:
    case Kind::kJobNotTaken:
      return QCoreApplication::translate("PrintFailure",
                                         "Look at the printer %1 and its queue, then print again.")
          .arg(printer);
    case Kind::kPrinterFailed:
      return QCoreApplication::translate("PrintFailure",
                                         "Print again; if it fails again, choose another printer.");
    case Kind::kNoModule:
      // Printing again cannot help: the file stays as it is until it is installed again.
      return Then(QCoreApplication::translate(
                      "PrintFailure",
                      "Reinstall the program (its package, quillory), so that the module is in its "
                      "place and only its owner may change it."),
                  instead);
    // This kind and the two after it come from printing into a PDF file, so `instead`, which
    // suggests just that, is not added; the advice is about the file or its folder.
    case Kind::kNoFolder:
      return tool ? QCoreApplication::translate(
                        "PrintFailure",
                        "Make the folder, or name a file in another folder after --pdf.")
                  : QCoreApplication::translate(
                        "PrintFailure",
                        "Choose a file in a folder that exists in Printer Setup, and print again.");
    case Kind::kFileRefused:
      return tool ? QCoreApplication::translate("PrintFailure", "Name another file after --pdf.")
                  : QCoreApplication::translate(
                        "PrintFailure", "Choose another file in Printer Setup, and print again.");
    case Kind::kFileFailed:
      return tool ? QCoreApplication::translate(
                        "PrintFailure",
                        "Make room on the disk, or name another file after --pdf, and print "
                        "again.")
                  : QCoreApplication::translate(
                        "PrintFailure",
                        "Make room on the disk, or choose another file in Printer Setup, and "
                        "print again.");
    // The limit comes from the failure itself, the same number that Cause gives as the most the
    // printer takes.
    case Kind::kTooManyCopies:
      return QCoreApplication::translate(
                 "PrintFailure",
                 "Set at most %1 copies in the print dialog or in Printer Setup, then print "
                 "again.")
          .arg(f.most_copies);
    // Someone who cancelled needs no advice. The empty result makes PrintFailureMessage return its
    // first sentence alone.
    case Kind::kDropped:
      break;
  }
  return {};
}

// What is printed, inside a sentence.
QString Printed(PrintTask task) {
  // Used by QueueHoldMessage, where the words stand in mid-sentence or after a colon, hence the
  // lower case.
  switch (task) {
    case PrintTask::kPage:
      return QCoreApplication::translate("PrintFailure", "the page");
    // The booklet is the answer for setup as well, and for a value outside the enumerators, so the
    // result is never empty and the sentence keeps its object.
    case PrintTask::kBooklet:
    case PrintTask::kSetup:
      break;
    case PrintTask::kFronts:
      return QCoreApplication::translate("PrintFailure", "the fronts");
    case PrintTask::kBacks:
      return QCoreApplication::translate("PrintFailure", "the backs");
  }
  return QCoreApplication::translate("PrintFailure", "the booklet");
}

}  // namespace

// For kFrontsThenBacks this names the first pass only. Once the fronts are through, a caller has
// to use PrintTask::kBacks itself, or a failure in the second pass would be told as one of the
// fronts.
PrintTask BookletTask(booklet::BookletSides sides) {
  switch (sides) {
    // One side at a time prints the fronts first: what fails before the backs are the fronts.
    case booklet::BookletSides::kFronts:
    case booklet::BookletSides::kFrontsThenBacks:
      return PrintTask::kFronts;
    case booklet::BookletSides::kBacks:
      return PrintTask::kBacks;
    case booklet::BookletSides::kAll:
      break;
  }
  return PrintTask::kBooklet;
}

// Joins an opening, a cause and the advice. kNoPrinter for kBooklet in the window gives "The
// booklet was not printed: there is no printer on this system.", then a blank line, then "Add a
// printer in the system's printer settings. Or choose Print to File (PDF) in Printer Setup."
QString PrintFailureMessage(const booklet::PrintFailure& failure, PrintTask task,
                            PrintAdvice advice) {
  // The full stop is added here, once, which is why the causes have none and Because strips those
  // of a reason.
  const QString first = (failure.kind == Kind::kServerLost ? MayPrint(task) : NotDone(task)) +
                        QStringLiteral(": ") + Cause(failure) + QLatin1Char('.');
  const QString next = Next(failure, task, advice);
  // Returning early keeps a trailing space or blank line off a message without advice.
  if (next.isEmpty()) return first;
  return first + (advice == PrintAdvice::kTool ? QStringLiteral(" ") : QStringLiteral("\n\n")) +
         next;
}

QString QueueHoldMessage(const booklet::QueueHold& hold, PrintTask task, bool sent) {
  const QString printer = Quoted(hold.printer);
  // `why` is empty or starts with its own space, so its placeholder follows the word before it
  // directly: "is stopped%2:" becomes "is stopped (paused):" or just "is stopped:".
  const QString why = Because(hold.reason);
  switch (hold.kind) {
    case booklet::QueueHold::Kind::kStopped:
      // Both texts number their placeholders alike (printer, reason, what is printed), so one
      // arg() call fills whichever was chosen.
      return (sent ? QCoreApplication::translate(
                         "PrintFailure",
                         "The printer %1 is stopped%2: %3 went to its queue and will wait there "
                         "until the printer is started.")
                   : QCoreApplication::translate(
                         "PrintFailure",
                         "The printer %1 is stopped%2: %3 will wait in its queue until the printer "
                         "is started."))
          .arg(printer, why, Printed(task));
    // `sent` makes no difference here: the sentence holds before and after the document goes. The
    // arguments are in another order than above, with what is printed first.
    case booklet::QueueHold::Kind::kJobHeld:
      return QCoreApplication::translate(
                 "PrintFailure",
                 "The print server holds %1 in the queue of the printer %2%3 until the job is "
                 "released.")
          .arg(Printed(task), printer, why);
    // A queue that rejects jobs holds nothing, so it is told as a failure. That message has the
    // window's advice, the default; PrintFlow::CheckQueue deals with this kind before it calls
    // here, so that the voice's own advice is used.
    case booklet::QueueHold::Kind::kRejecting:
      break;
  }
  return PrintFailureMessage(RefusalOf(hold), task);
}

// Only the kind, the device and the reason are filled in. That is enough for PrintFailureMessage,
// as the texts for kQueueRefused use neither the server nor the numbers.
booklet::PrintFailure RefusalOf(const booklet::QueueHold& hold) {
  booklet::PrintFailure failure;
  failure.kind = Kind::kQueueRefused;
  failure.device = hold.printer;
  failure.reason = hold.reason;
  return failure;
}

}  // namespace quillory::qt
