// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookletpasses.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "booklet/format.h"
#include "booklet/sections.h"
#include "booklet/wholesheets.h"
#include "platform/endingsignal.h"
#include "qt/messagebox.h"
#include "windows/counts.h"
#include "windows/cutrowcount.h"
#include "windows/sectionchoice.h"

namespace quillory::windows {
namespace {

// Runs the print jobs of one booklet and words what the user is told before and after them. Both
// ways of printing first have the cut rows accepted, then give their jobs to PrintJob, which puts
// a progress window around the booklet printer and hands the whole to the print flow. One side at
// a time, the fronts go first, the user turns the stack, and the answers given there shape the
// pass of the backs. Counts in the texts come from the job itself, so they follow what prints. The
// answer to wrap lines and a chosen turn stay in the object afterwards.
constexpr char kTitle[] = QT_TRANSLATE_NOOP("BookletPrinting", "Print Booklet");

}  // namespace

// The booklet is taken by value with its own print settings, so a turn chosen later doesn't reach
// the caller's. Its book is a reference, as is the flow: both must outlive this object, and so
// must the window.
BookletPasses::BookletPasses(const Services& services, QWidget* window, qt::PrintFlow& flow,
                             Booklet booklet)
    : services_(services), window_(window), flow_(flow), booklet_(std::move(booklet)) {}

// The title is translated at each use, as QT_TRANSLATE_NOOP only marks it for the translators. The
// context named there has to be the one this class declares for tr, or the lookup finds nothing.
void BookletPasses::Tell(const QString& text) {
  services_.messages.Show(window_, text, qt::MessageStyle::kOkOnly, tr(kTitle));
}

qt::PrintFlow::Outcome BookletPasses::PrintWhole(const booklet::BookletJob& job,
                                                 bool ends_the_paper) {
  // An answer of Wrap Long Lines ends here as cancelled too; the caller tells the two apart with
  // WrapAsked.
  if (!AcceptCutRows(job)) return qt::PrintFlow::Outcome::kCancelled;
  return PrintJob(job, booklet::PaperSides::kAsChosen, ends_the_paper,
                  tr("Printing was cancelled: nothing of the booklet was printed."));
}

bool BookletPasses::AcceptCutRows(const booklet::BookletJob& job) {
  qt::PrintFlow::Job counted;
  // Every row of a long book is measured: off the window's thread, which keeps painting.
  counted.count_cut_rows = [&] {
    // Counts over the pages of this job's sides rather than the whole book, so a row cut on a page
    // that isn't printed raises no question.
    return CutRowCount::Count(services_.printer, booklet_.book.rows,
                              booklet::JobSidePages(Pages(), job), booklet_.settings, window_,
                              tr(kTitle), job.sheets_per_section);
  };
  counted.offer_wrap = booklet_.offer_wrap;
  counted.cancelled = tr("Printing was cancelled: nothing of the booklet was printed.");
  const qt::PrintFlow::Outcome answer = flow_.AcceptCutRows(counted);
  // Set anew by each question, so an earlier answer doesn't linger. Wrap also makes the result
  // false: the rows have to be laid out again before anything prints.
  wrap_asked_ = answer == qt::PrintFlow::Outcome::kWrap;
  // Here kPrinted means that the rows were accepted; no paper has been used yet.
  return answer == qt::PrintFlow::Outcome::kPrinted;
}

// Either pass may be empty. Without fronts there is no stack to turn and the backs go straight to
// the printer; without backs it ends after the fronts.
void BookletPasses::PrintOneSideAtATime(const booklet::BookletJob& both_passes) {
  const std::int64_t pages = Pages();
  const booklet::TwoPasses passes = booklet::OneSideAtATime(pages, both_passes);
  const std::int64_t fronts = booklet::JobSideCount(pages, passes.fronts);
  const std::int64_t backs = booklet::JobSideCount(pages, passes.backs);
  // Asked once for both passes, before the first: a question between them could leave the fronts
  // on paper with no backs to follow.
  if (!AcceptCutRows(both_passes)) return;

  if (fronts > 0) {
    const qt::PrintFlow::Outcome outcome =
        PrintJob(passes.fronts, booklet::PaperSides::kOneSide, false,
                 tr("Printing was cancelled: nothing of the booklet was printed."));
    // The signal is checked even after a pass that printed fully, since it may come with the last
    // sheet. Without this the question about the stack would hold up the end of the program.
    if (outcome != qt::PrintFlow::Outcome::kPrinted || backs == 0 ||
        platform::EndingSignal() != 0) {
      return;
    }
  }
  // A copy, because the answer about the stack writes the order of the backs into it.
  booklet::BookletJob back_pass = passes.backs;
  bool turn = false;
  if (fronts > 0 && !AskToTurnTheStack(passes.fronts, backs, &back_pass.reverse, &turn)) {
    // The fronts are on paper by now, so this can't say that nothing was printed.
    Tell(fronts == 1 ? tr("The back was not printed. The front went to the printer.")
                     : tr("The backs were not printed. The fronts went to the printer."));
    return;
  }
  // For this print's backs only: the fronts went as they are.
  if (turn) booklet_.settings.layout.turn_backs = true;
  // The last pass on paper, so it is the one that ends with the folding instructions.
  PrintJob(back_pass, booklet::PaperSides::kOneSide, true,
           fronts == 0 ? tr("Printing was cancelled: nothing of the booklet was printed.")
                       : tr("Printing was cancelled: the fronts went to the printer, the backs "
                            "were not printed."));
}

// Returns true when the backs are to print. Answers are read by their position in the list, so the
// buttons and the numbers compared with them have to change together.
bool BookletPasses::AskToTurnTheStack(const booklet::BookletJob& fronts, std::int64_t backs,
                                      bool* reverse, bool* turn) {
  const std::int64_t pages = Pages();
  // A pass of fronts prints one side of each sheet, so its side count is the number of sheets.
  const std::int64_t sheets = booklet::JobSideCount(pages, fronts);
  // The sheet that went through first holds the first front the pass printed.
  const auto [left, right] = booklet::SidePages(pages, fronts, booklet::JobSide(pages, fronts, 0));
  const QString first_sheet = tr("pages %1 and %2").arg(Count(left), Count(right));
  const QString sections =
      SectionsName(booklet::JobPages(pages, fronts), booklet_.sheets_per_section);
  *reverse = false;
  *turn = false;
  if (sheets == 1 || backs == 1) {
    // One sheet goes back alone: there is no order to choose.
    const int chosen = services_.messages.Ask(
        window_,
        tr("The front of the sheet with %1 went to the printer.\n\n"
           "When it has come out, turn it over, keeping the top of the printed pages at the top, "
           "and put it back into the paper tray the way the blank paper went in.")
                .arg(first_sheet) +
            tr("\n\nIf this printer brings backs out upside down (as a test sheet shows), choose "
               "Turn the Back: it is then printed turned half a turn."),
        {tr("Print the Back"), tr("Cancel"), tr("Turn the Back")}, 1, tr(kTitle));
    *turn = chosen == 2;
    // A single sheet leaves *reverse false. Cancel, or an answer outside the list, prints nothing
    // more.
    return chosen == 0 || chosen == 2;
  }
  const QString order =
      tr("If the sheet with %1 will go through the printer first, choose Print the Backs. If it "
         "will go through last, choose Print the Backs Last to First.")
          .arg(first_sheet);
  // Shared by both questions. Turn the Backs is added after these as answer 3, so 0, 1 and 2 mean
  // the same in each.
  const QStringList answers{tr("Print the Backs"), tr("Print the Backs Last to First"),
                            tr("Cancel")};
  // tr puts the number in for %Ln and leaves %1 and %2, which one call of arg then fills together.
  int chosen = services_.messages.Ask(
      window_,
      tr("The fronts of the %Ln sheets%1 went to the printer.\n\n"
         "When all of them have come out, turn the printed stack over, keeping the top of the "
         "printed pages at the top, and put it back into the paper tray the way the blank paper "
         "went in.\n\n"
         "If the sheet with %2 will go through the printer first, choose Print the Backs. If it "
         "will go through last, choose Print the Backs Last to First.",
         nullptr, ForPlural(sheets))
              .arg(sections.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sections),
                   first_sheet) +
          tr("\n\nIf this printer brings backs out upside down (as a test sheet shows), choose "
             "Turn the Backs: they are then printed turned half a turn."),
      answers + QStringList{tr("Turn the Backs")}, 2, tr(kTitle));
  if (chosen == 3) {
    // Turned, the backs still go in one order or the other.
    *turn = true;
    // Answer 3 said nothing about the order, so it is asked now: 3 and then 1 gives turned backs,
    // last to first.
    chosen = services_.messages.Ask(window_,
                                    tr("The backs will be printed turned half a turn.\n\n") + order,
                                    answers, 2, tr(kTitle));
  }
  // Cancel in the second question leaves *turn true, which does no harm: the caller returns on
  // false before it reads it.
  if (chosen != 0 && chosen != 1) return false;
  *reverse = chosen == 1;
  return true;
}

QString BookletPasses::WhatTheFileHolds(const QString& file, const booklet::BookletJob& job) const {
  const std::int64_t pages = Pages();
  const booklet::TwoPasses passes = booklet::OneSideAtATime(pages, job);
  const std::int64_t fronts = booklet::JobSideCount(pages, passes.fronts);
  const std::int64_t backs = booklet::JobSideCount(pages, passes.backs);
  // The file's name is filled in on its own. The numbers go into a separate string added later, so
  // a name that contains %1 is kept as it is.
  QString text =
      tr("The PDF file \"%1\" holds the sheet sides for printing one side at a time: ").arg(file);
  if (fronts > 0 && backs > 0) {
    // The fronts come first in the file and the backs follow: with 5 of each, pages 1 to 5 are the
    // fronts and 6 to 10 the backs.
    text += tr("pages 1 to %1 of the file are the fronts, pages %2 to %3 the backs.\n\n"
               "To print it: print pages 1 to %1 on one side of the paper. When they have all "
               "come out, turn the printed stack over, keeping the top of the printed pages at "
               "the top, and put it back into the paper tray the way the blank paper went in. "
               "Then print pages %2 to %3, in reverse order if the sheet printed first will go "
               "through the printer last.")
                .arg(Count(fronts), Count(fronts + 1), Count(fronts + backs));
  } else {
    text += fronts > 0 ? tr("it holds fronts only; print them on one side of the paper.")
                       : tr("it holds backs only; print them on the back of the printed fronts.");
  }
  return text;
}

QString BookletPasses::DoneText(const booklet::BookletJob& job) const {
  // A job of all sides has two for each sheet, a pass of one side has one: 10 sides of a whole
  // booklet are 5 sheets, and so are the 5 sides of its backs.
  const std::int64_t sheets = job.sides == booklet::BookletSides::kAll
                                  ? booklet::JobSideCount(Pages(), job) / 2
                                  : booklet::JobSideCount(Pages(), job);
  // The pages that printed: four fewer where the empty ones were left out.
  const std::int64_t pages = booklet::JobPages(Pages(), job);
  // A range of the print dialog is whole sheets by now (TakeWholeSheets).
  if (job.first_sheet != 1 || job.last_sheet >= 0) {
    // Sheets printed again go back where they were in the stack.
    const booklet::SheetSpan span{job.first_sheet,
                                  job.first_sheet + std::max<std::int64_t>(sheets, 1) - 1};
    // With first_sheet 3 and 2 sheets the span is 3 + 2 - 1, sheets 3 to 4. The least of 1 keeps
    // its end from falling before its start when the count is 0.
    return span.Count() == 1
               ? tr("Done: sheet %1 was printed again. Put it back in its place in the stack, "
                    "then nest the sheets and fold them.")
                     .arg(Count(span.first))
               : tr("Done: sheets %1 to %2 were printed again. Put them back in their places in "
                    "the stack, then nest the sheets and fold them.")
                     .arg(Count(span.first), Count(span.last));
  }
  const QString sections = SectionsName(pages, booklet_.sheets_per_section);
  if (!sections.isEmpty()) {
    // The last page of the first section lies beside page 1 on its outermost sheet. With 4 pages
    // to a sheet and 5 sheets to a section that is page 20.
    const std::int64_t first_last = booklet::Format::kPagesPerSheet *
                                    booklet::SectionSheets(pages, booklet_.sheets_per_section);
    return tr("Done: %Ln sheets in %1. Fold each section on its own: lay its sheets with its last "
              "and first page outside (pages %2 and 1 for the first section), nest them, fold. "
              "Then stack the folded sections in order.",
              nullptr, ForPlural(sheets))
        .arg(sections, Count(first_last));
  }
  // In a single booklet the last page is the page count itself: 5 full sheets of 4 pages are laid
  // with 20 and 1 outside.
  return sheets == 1 ? tr("Done: 1 sheet. Fold it with pages %1 and 1 outside.").arg(Count(pages))
                     : tr("Done: %Ln sheets. Lay them with pages %1 and 1 outside, nest them, "
                          "fold.",
                          nullptr, ForPlural(sheets))
                           .arg(Count(pages));
}

// The callbacks set up here borrow this call's locals, among them `stop` and the texts, so the
// flow must run them before it returns and not keep them.
qt::PrintFlow::Outcome BookletPasses::PrintJob(const booklet::BookletJob& job,
                                               booklet::PaperSides sides, bool ends_the_paper,
                                               const QString& cancelled) {
  const std::int64_t pages = Pages();
  const std::int64_t total = booklet::JobSideCount(pages, job);
  // Whole sentences for each, as other languages word them by what prints, in number and gender.
  QString starting = tr("Printing the booklet…");
  QString going = tr("Printing the booklet: sheet side %1 of %2");
  if (job.sides == booklet::BookletSides::kFronts) {
    starting = total == 1 ? tr("Printing the front…") : tr("Printing the fronts…");
    going = total == 1 ? tr("Printing the front: sheet side %1 of %2")
                       : tr("Printing the fronts: sheet side %1 of %2");
  }
  if (job.sides == booklet::BookletSides::kBacks) {
    starting = total == 1 ? tr("Printing the back…") : tr("Printing the backs…");
    going = total == 1 ? tr("Printing the back: sheet side %1 of %2")
                       : tr("Printing the backs: sheet side %1 of %2");
  }
  // A signal to end the program stops the job at the next sheet boundary, within a side's time.
  booklet::BookletStop stop{[] { return platform::EndingSignal() != 0; }};
  qt::PrintFlow::Job printed;
  printed.task = qt::BookletTask(job.sides);
  printed.ticket = {qt::PrintFlow::JobName(booklet_.name, job, pages), sides};
  printed.print = [&](booklet::Printer& printer, booklet::PrintFailure* failure) {
    // The dialog's range is an int; the count is shown in full.
    const int steps = static_cast<int>(std::min<std::int64_t>(total, 1 << 30));
    // The bar's range is capped at 1 << 30, while the label keeps the full count.
    QProgressDialog progress(starting, tr("Cancel"), 0, steps, window_);
    progress.setObjectName(QStringLiteral("bookletProgress"));
    progress.setWindowTitle(tr(kTitle));
    // No other command may change the book while its rows print.
    progress.setWindowModality(Qt::ApplicationModal);
    // A job that is over within half a second shows no progress window at all.
    progress.setMinimumDuration(500);
    // By default the dialog resets and hides itself at its maximum. The last step is reported from
    // inside PrintBooklet, so it would vanish before the printing call has returned.
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    const booklet::BookletStatus status = booklet::PrintBooklet(
        printer, booklet_.book, job, booklet_.settings,
        [&](std::int64_t done, std::int64_t) {
          // `done` counts finished sides, so the one shown is the next: 0 done reads as 1 of 10.
          // The cap keeps the final call at 10 of 10, not 11.
          progress.setLabelText(going.arg(Count(std::min(done + 1, total)), Count(total)));
          progress.setValue(static_cast<int>(std::min<std::int64_t>(done, steps)));
          // The printing runs in this same call, so without this the window wouldn't repaint and a
          // click on Cancel wouldn't arrive before it is asked for below.
          QApplication::processEvents();
          return !progress.wasCanceled();
        },
        failure, &stop);
    // The finished progress goes before anything is told: left open, it stays over the message,
    // whose buttons it keeps from the user.
    progress.hide();
    return status;
  };
  printed.ended = [&](booklet::JobOutcome outcome) {
    // Below 0 the signal did not stop the job, and its end is left to the flow. 0 is a real
    // answer: stopped before any sheet.
    if (stop.placed < 0) return false;
    TellWhereItStopped(job, stop.placed, outcome);
    return true;
  };
  printed.cancelled = cancelled;
  // Left unset for the fronts of two passes, whose sheets aren't ready to fold.
  if (ends_the_paper) printed.done = DoneText(job);
  return flow_.PrintJob(printed);
}

void BookletPasses::TellWhereItStopped(const booklet::BookletJob& job, std::int64_t placed,
                                       booklet::JobOutcome outcome) const {
  // The program is ending: there is no window left to tell it in.
  const std::int64_t pages = Pages();
  const std::int64_t total = booklet::JobSideCount(pages, job);
  // Held in a variable because the pointer from c_str is valid only as long as the string lives.
  const std::string name = booklet::BookletDocumentName(booklet_.name.toStdString(), job, pages);
  // Sides count only if the job itself went through. With 0 placed there is no last side to name
  // either: the text below would ask for the side at -1.
  if (placed == 0 || outcome != booklet::JobOutcome::kPrinted) {
    std::fprintf(stderr,
                 "quillory: ended by a signal while printing \"%s\": nothing of it was printed.\n",
                 name.c_str());
    return;
  }
  // Places in the job are turned into booklet sides by JobSide, since a pass or a range doesn't
  // start at side 1 or hold every side. With 6 of 20 placed, it names the sides at places 0 and 5
  // and says that 14 were not printed.
  std::fprintf(stderr,
               "quillory: ended by a signal while printing \"%s\": the first %lld of its %lld "
               "sheet sides (booklet sides %lld to %lld) went to the printer, whole sheets only; "
               "the other %lld were not printed.\n",
               name.c_str(), static_cast<long long>(placed), static_cast<long long>(total),
               static_cast<long long>(booklet::JobSide(pages, job, 0)),
               static_cast<long long>(booklet::JobSide(pages, job, placed - 1)),
               static_cast<long long>(total - placed));
}

}  // namespace quillory::windows
