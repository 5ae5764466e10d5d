// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/printjob.h"

namespace quillory::booklet {

// The name and the sides apply to the next document, so both are set before `print` puts out the
// first text, which begins it.
JobOutcome PrintJob(booklet::Printer& printer, const JobTicket& ticket,
                    const std::function<BookletStatus(booklet::Printer&, PrintFailure*)>& print,
                    PrintFailure* failure) {
  printer.SetDocumentName(ticket.name);
  printer.SetPaperSides(ticket.sides);
  switch (print(printer, failure)) {
    case BookletStatus::kPrinted:
      return JobOutcome::kPrinted;
    case BookletStatus::kCancelled:
      return JobOutcome::kCancelled;
    // Leaves the switch for the common return, so a status without a case of its own counts as
    // failed too.
    case BookletStatus::kFailed:
      break;
  }
  return JobOutcome::kFailed;
}

// PrintSpread tells only success or failure, so this job never comes out as kCancelled.
JobOutcome PrintSheetSideJob(booklet::Printer& printer, const JobTicket& ticket,
                             const Spread& spread, Encoding encoding, const PrintSettings& settings,
                             const std::function<void(int row)>& on_row, PrintFailure* failure) {
  return PrintJob(
      printer, ticket,
      [&](booklet::Printer& onto, PrintFailure* why) {
        return PrintSpread(onto, spread, encoding, settings, on_row, why) ? BookletStatus::kPrinted
                                                                          : BookletStatus::kFailed;
      },
      failure);
}

JobOutcome PrintBookletJob(booklet::Printer& printer, const JobTicket& ticket, const Book& book,
                           const BookletJob& job, const PrintSettings& settings,
                           const BookletProgress& progress, PrintFailure* failure,
                           BookletStop* stop) {
  // The lambda may capture by reference because PrintJob calls it before returning. PrintBooklet's
  // status passes through unchanged, which keeps a cancelled booklet apart from a failed one, and
  // `why` is the caller's own `failure`.
  return PrintJob(
      printer, ticket,
      [&](booklet::Printer& onto, PrintFailure* why) {
        return PrintBooklet(onto, book, job, settings, progress, why, stop);
      },
      failure);
}

}  // namespace quillory::booklet
