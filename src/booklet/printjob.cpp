#include "booklet/printjob.h"

namespace quillory::booklet {

JobOutcome PrintJob(booklet::Printer& printer, const JobTicket& ticket,
                    const std::function<BookletStatus(booklet::Printer&, std::string*)>& print,
                    std::string* error) {
  printer.SetDocumentName(ticket.name);
  printer.SetPaperSides(ticket.sides);
  switch (print(printer, error)) {
    case BookletStatus::kPrinted:
      return JobOutcome::kPrinted;
    case BookletStatus::kCancelled:
      return JobOutcome::kCancelled;
    case BookletStatus::kFailed:
      break;
  }
  return JobOutcome::kFailed;
}

JobOutcome PrintSheetSideJob(booklet::Printer& printer, const JobTicket& ticket,
                             const Spread& spread, Encoding encoding, const PrintSettings& settings,
                             const std::function<void(int row)>& on_row, std::string* error) {
  return PrintJob(
      printer, ticket,
      [&](booklet::Printer& onto, std::string* why) {
        return PrintSpread(onto, spread, encoding, settings, on_row, why) ? BookletStatus::kPrinted
                                                                          : BookletStatus::kFailed;
      },
      error);
}

JobOutcome PrintBookletJob(booklet::Printer& printer, const JobTicket& ticket, const Document& rows,
                           std::int64_t row_count, const BookletJob& job,
                           const PrintSettings& settings, const BookletProgress& progress,
                           std::string* error) {
  return PrintJob(
      printer, ticket,
      [&](booklet::Printer& onto, std::string* why) {
        return PrintBooklet(onto, rows, row_count, job, settings, progress, why);
      },
      error);
}

}  // namespace quillory::booklet
