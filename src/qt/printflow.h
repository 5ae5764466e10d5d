// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/printer.h"
#include "booklet/printjob.h"
#include "qt/printfailuremessage.h"
#include "qt/printvoice.h"

namespace quillory::qt {

// The steps every print goes through, written once for Print This Page, Print Booklet and
// booklet-print: the printer's queue asked before anything is sent, the rows that would be cut
// counted and told, the copies confirmed, the job named and printed, and then a failure, a
// document that waits in its queue, or the print done, told. It speaks through a voice: message
// boxes in the window, standard error in the tool.
class PrintFlow {
  Q_DECLARE_TR_FUNCTIONS(PrintFlow)

 public:
  enum class Outcome {
    kPrinted,    // the job went to the printer whole
    kCancelled,  // the user chose not to print, or stopped the job: said where it matters
    kFailed,     // something was not printed: the failure was told
    kWrap,       // the cut rows were answered with Wrap Long Lines: nothing was printed
    kEnded,      // a signal ended the program while it printed, and the job said how far it got
  };

  // One job of sheet sides.
  struct Job {
    PrintTask task = PrintTask::kPage;
    // Its name in the print queue (JobName) and how the paper goes through the printer.
    booklet::JobTicket ticket;
    // The rows printing it would cut; nothing when the count was cancelled. No count, no rows.
    std::function<std::optional<booklet::CutRows>()> count_cut_rows;
    // Whether the cut rows are answered with Wrap Long Lines too.
    bool offer_wrap = false;
    // Prints its sides onto the printer it is handed, as booklet::PrintJob takes them.
    std::function<booklet::BookletStatus(booklet::Printer&, booklet::PrintFailure*)> print;
    // Told how the job went: true when a signal to end the program stopped it, having said how
    // far it got; nothing more is told then.
    std::function<bool(booklet::JobOutcome)> ended;
    // Said when the user cancels it (or its count of cut rows); nothing when empty.
    QString cancelled;
    // Said once it went to the printer whole and waits nowhere; nothing when empty.
    QString done;
  };

  PrintFlow(booklet::Printer& printer, PrintVoice& voice);

  // Before anything of `task` is sent: a queue that takes no jobs is told, and false; one that
  // would hold the document is asked about, false to send nothing.
  bool CheckQueue(PrintTask task);
  // The rows `job` would cut, counted and told, with Print and Cancel (and Wrap Long Lines);
  // kPrinted to go on printing.
  Outcome AcceptCutRows(const Job& job);
  // More than one copy set for this run: whether to print them all. One copy asks nothing.
  bool ConfirmCopies();
  // The last four pages of the booklet empty (booklet::EmptyEndPages): whether to leave them out,
  // which sets job->drop_empty_pages, or print all; false to cancel. Asked only when they are
  // empty and not left out already.
  bool AskAboutEmptyPages(const booklet::Book& book, booklet::BookletJob* job);
  // Names nothing, asks nothing: prints `job` and tells how it went.
  Outcome PrintJob(const Job& job);
  // One job once its queue was asked: the cut rows, then the print.
  Outcome Send(const Job& job);

  // The names the print queue shows, worded in the user's language (jobnames.h).
  static std::string JobName(const QString& book_name, std::int64_t page, std::int64_t pages);
  static std::string JobName(const QString& book_name, const booklet::BookletJob& job,
                             std::int64_t pages);
  // The copies of this run, as the print commands say them before they print.
  static QString CopiesNote(int copies);

 private:
  booklet::Printer& printer_;
  PrintVoice& voice_;
  // The queue's hold was said where it could not be asked: the waiting is not said again.
  bool hold_said_ = false;
};

}  // namespace quillory::qt
