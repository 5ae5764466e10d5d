// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/printflow.h"

#include <QStringList>

#include "booklet/emptypages.h"
#include "qt/jobnames.h"
#include "qt/layoutmessages.h"

namespace quillory::qt {
namespace {

// The texts keep the translation contexts they had before the flow was one: their German
// translations stay with them.
QString CutRowsText(const char* text) { return QCoreApplication::translate("CutRows", text); }
// The text arrives as a variable, which the translation tools cannot collect, so callers mark each
// literal with QT_TRANSLATE_NOOP. The context given there must be the one used here, or the
// translation is not found.
QString QueueText(const char* text) { return QCoreApplication::translate("PrintFailure", text); }

}  // namespace

// Both are kept as references, so the printer and the voice must outlive the flow.
PrintFlow::PrintFlow(booklet::Printer& printer, PrintVoice& voice)
    : printer_(printer), voice_(voice) {}

std::string PrintFlow::JobName(const QString& book_name, std::int64_t page, std::int64_t pages) {
  return SheetSideJobName(book_name, page, pages).toStdString();
}

std::string PrintFlow::JobName(const QString& book_name, const booklet::BookletJob& job,
                               std::int64_t pages) {
  return BookletJobName(book_name, job, pages).toStdString();
}

// Passing `copies` as the count lets a translation choose its plural form, and it replaces both
// %n: 3 gives "3 copies" and "printed 3 times".
QString PrintFlow::CopiesNote(int copies) {
  return QCoreApplication::translate(
      "Copies",
      "%n copies are set for this run (in Printer Setup or the print dialog): every sheet side "
      "will be printed %n times.",
      nullptr, copies);
}

bool PrintFlow::CheckQueue(PrintTask task) {
  // Cleared at each check, so that a hold told for an earlier task does not silence the notice for
  // this one.
  hold_said_ = false;
  const std::optional<booklet::QueueHold> hold = printer_.CheckQueue();
  if (!hold) return true;
  if (hold->kind == booklet::QueueHold::Kind::kRejecting) {
    voice_.Tell(PrintFailureMessage(RefusalOf(*hold), task, voice_.Advice()), Told::kFailure);
    return false;
  }
  hold_said_ = !voice_.CanAsk();
  // Answers are told apart by their index in the list: 0 is Print Anyway, and any other result
  // sends nothing.
  return voice_.Ask({PrintQuestion::Topic::kQueue,
                     QueueHoldMessage(*hold, task),
                     {QueueText(QT_TRANSLATE_NOOP("PrintFailure", "Print Anyway")),
                      QueueText(QT_TRANSLATE_NOOP("PrintFailure", "Cancel"))},
                     1,
                     0}) == 0;
}

// kPrinted means here that printing may go on, not that anything was printed; Send relies on this.
PrintFlow::Outcome PrintFlow::AcceptCutRows(const Job& job) {
  if (!job.count_cut_rows) return Outcome::kPrinted;
  const std::optional<booklet::CutRows> cut = job.count_cut_rows();
  // An empty result is a count that was cancelled, which differs from a count of 0 and stops the
  // print.
  if (!cut) {
    if (!job.cancelled.isEmpty()) voice_.Tell(job.cancelled, Told::kNote);
    return Outcome::kCancelled;
  }
  // Creep held back at the space at the fold is told, whether or not rows are cut.
  const QString held_back =
      cut->creep_held_back_mm > 0 ? CreepHeldBackMessage(cut->creep_held_back_mm) : QString();
  // With no row cut there is nothing to decide, so creep held back is told as a note and no
  // question is asked.
  if (cut->count == 0) {
    if (!held_back.isEmpty()) voice_.Tell(held_back, Told::kNote);
    return Outcome::kPrinted;
  }
  QString text =
      cut->count == 1
          ? CutRowsText(
                QT_TRANSLATE_NOOP(
                    "CutRows", "1 row is longer than the page and will be cut; it is on page %1."))
                .arg(voice_.Number(cut->first_page))
          : CutRowsText(QT_TRANSLATE_NOOP(
                            "CutRows",
                            "%1 rows are longer than the page and will be cut; the first is on "
                            "page %2."))
                .arg(voice_.Number(cut->count), voice_.Number(cut->first_page));
  // With a space kept free at the fold the warning names it.
  if (cut->gutter_mm > 0) text += QLatin1Char(' ') + GutterCutSentence(cut->gutter_mm);
  if (!held_back.isEmpty()) text += QStringLiteral("\n\n") + held_back;
  const QString cancel = CutRowsText(QT_TRANSLATE_NOOP("CutRows", "Cancel"));
  // Wrap Long Lines comes last so that 0 and 1 mean print and cancel in both lists.
  const QStringList answers =
      job.offer_wrap
          ? QStringList{CutRowsText(QT_TRANSLATE_NOOP("CutRows", "Print Anyway")), cancel,
                        CutRowsText(QT_TRANSLATE_NOOP("CutRows", "Wrap Long Lines"))}
          : QStringList{CutRowsText(QT_TRANSLATE_NOOP("CutRows", "Print")), cancel};
  switch (voice_.Ask({PrintQuestion::Topic::kCutRows, text, answers, 1, 0})) {
    case 0:
      return Outcome::kPrinted;
    // Without the offer there is no third answer, so a 2 is treated as a cancel.
    case 2:
      return job.offer_wrap ? Outcome::kWrap : Outcome::kCancelled;
    default:
      return Outcome::kCancelled;
  }
}

bool PrintFlow::ConfirmCopies() {
  const int copies = printer_.Copies();
  if (copies <= 1) return true;
  return voice_.Ask({PrintQuestion::Topic::kCopies,
                     CopiesNote(copies),
                     {QCoreApplication::translate("Copies", "Print %n Copies", nullptr, copies),
                      QCoreApplication::translate("Copies", "Cancel")},
                     1,
                     0}) == 0;
}

bool PrintFlow::AskAboutEmptyPages(const booklet::Book& book, booklet::BookletJob* job) {
  const std::int64_t empty = booklet::EmptyEndPages(book);
  if (empty == 0 || job->drop_empty_pages) return true;
  // With four pages to a sheet, 48 pages of which the last 4 are empty give 12 sheets, and 11
  // without them.
  const std::int64_t sheets = booklet::PageTotal(book) / booklet::Format::kPagesPerSheet;
  const std::int64_t fewer = sheets - empty / booklet::Format::kPagesPerSheet;
  const int chosen = voice_.Ask(
      {PrintQuestion::Topic::kEmptyPages,
       tr("The last %1 pages are empty: the booklet takes %2 sheets; without them it takes %3.")
           .arg(voice_.Number(empty), voice_.Number(sheets), voice_.Number(fewer)),
       {tr("Leave Them Out"), tr("Print All"), tr("Cancel")},
       2,
       1});
  // The job changes only for Leave Them Out. Print All returns true and leaves it as it was, so
  // calling this again would ask again.
  if (chosen == 0) job->drop_empty_pages = true;
  return chosen == 0 || chosen == 1;
}

PrintFlow::Outcome PrintFlow::PrintJob(const Job& job) {
  booklet::PrintFailure failure;
  const booklet::JobOutcome outcome = booklet::PrintJob(printer_, job.ticket, job.print, &failure);
  // Called for every outcome and before anything is told, so that a job ended by a signal has the
  // last word.
  if (job.ended && job.ended(outcome)) return Outcome::kEnded;
  switch (outcome) {
    case booklet::JobOutcome::kPrinted:
      // A waiting document also suppresses `done`, even where the notice itself is skipped, since
      // the job has not come out of the printer yet.
      if (const std::optional<booklet::QueueHold> waiting = printer_.DocumentWaiting()) {
        // A hold said before the job went is not said twice by a voice that could not ask.
        if (!hold_said_) voice_.Tell(QueueHoldMessage(*waiting, job.task, true), Told::kNote);
      } else if (!job.done.isEmpty()) {
        voice_.Tell(job.done, Told::kDone);
      }
      return Outcome::kPrinted;
    case booklet::JobOutcome::kCancelled:
      if (!job.cancelled.isEmpty()) voice_.Tell(job.cancelled, Told::kNote);
      return Outcome::kCancelled;
    case booklet::JobOutcome::kFailed:
      break;
  }
  voice_.Tell(PrintFailureMessage(failure, job.task, voice_.Advice()), Told::kFailure);
  return Outcome::kFailed;
}

// The queue is not checked here: callers run CheckQueue first, which also sets the flag that
// PrintJob reads. kWrap goes back to the caller with nothing printed.
PrintFlow::Outcome PrintFlow::Send(const Job& job) {
  if (const Outcome cut = AcceptCutRows(job); cut != Outcome::kPrinted) return cut;
  return PrintJob(job);
}

}  // namespace quillory::qt
