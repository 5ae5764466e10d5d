#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "booklet/bookletprinter.h"
#include "booklet/document.h"
#include "booklet/encoding.h"
#include "booklet/printer.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"

namespace quillory::booklet {

// What a print job of sheet sides carries besides its pages: its name in the print queue and how
// the paper goes through the printer.
struct JobTicket {
  std::string name;
  PaperSides sides = PaperSides::kAsChosen;
};

enum class JobOutcome {
  kPrinted,    // the whole job went to the printer
  kCancelled,  // stopped on request: nothing of it went
  kFailed,     // the reason is in *error; nothing is reported as printed
};

// One job of sheet sides: names it, sets the paper's sides, prints what `print` places (which ends
// the document), and tells how it went. The commands that print one sheet side or the booklet go
// through it.
JobOutcome PrintJob(booklet::Printer& printer, const JobTicket& ticket,
                    const std::function<BookletStatus(booklet::Printer&, std::string*)>& print,
                    std::string* error);

// Print This Page's job: one sheet side, as PrintSpread prints it.
JobOutcome PrintSheetSideJob(booklet::Printer& printer, const JobTicket& ticket,
                             const Spread& spread, Encoding encoding, const PrintSettings& settings,
                             const std::function<void(int row)>& on_row, std::string* error);

// Print Booklet's job: the sides of `job`, as PrintBooklet prints them.
JobOutcome PrintBookletJob(booklet::Printer& printer, const JobTicket& ticket, const Document& rows,
                           std::int64_t row_count, const BookletJob& job,
                           const PrintSettings& settings, const BookletProgress& progress,
                           std::string* error);

}  // namespace quillory::booklet
