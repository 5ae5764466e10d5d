// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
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
  kFailed,     // *failure says why; nothing is reported as printed
};

// One job of sheet sides: names it, sets the paper's sides, prints what `print` places (which ends
// the document), and tells how it went. The commands that print one sheet side or the booklet go
// through it. *failure, which may be null, says what failed.
JobOutcome PrintJob(booklet::Printer& printer, const JobTicket& ticket,
                    const std::function<BookletStatus(booklet::Printer&, PrintFailure*)>& print,
                    PrintFailure* failure);

// Print This Page's job: one sheet side, as PrintSpread prints it.
JobOutcome PrintSheetSideJob(booklet::Printer& printer, const JobTicket& ticket,
                             const Spread& spread, Encoding encoding, const PrintSettings& settings,
                             const std::function<void(int row)>& on_row, PrintFailure* failure);

// Print Booklet's job: the sides of `job`, as PrintBooklet prints them.
JobOutcome PrintBookletJob(booklet::Printer& printer, const JobTicket& ticket, const Book& book,
                           const BookletJob& job, const PrintSettings& settings,
                           const BookletProgress& progress, PrintFailure* failure,
                           BookletStop* stop = nullptr);

}  // namespace quillory::booklet
