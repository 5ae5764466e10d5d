// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookletprinting.h"

#include <QApplication>
#include <QFile>
#include <QProgressDialog>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "booklet/format.h"
#include "booklet/printer.h"
#include "booklet/sections.h"
#include "booklet/spreadprinter.h"
#include "booklet/wholesheets.h"
#include "platform/endingsignal.h"
#include "qt/commondialog.h"
#include "qt/jobnames.h"
#include "qt/messagebox.h"
#include "qt/printdialogs.h"
#include "qt/printfailuremessage.h"
#include "qt/settings.h"
#include "windows/copies.h"
#include "windows/counts.h"
#include "windows/cutrowcount.h"
#include "windows/cutrows.h"
#include "windows/sectionchoice.h"
#include "windows/testsheet.h"

namespace quillory::windows {
namespace {

constexpr char kTitle[] = QT_TRANSLATE_NOOP("BookletPrinting", "Print Booklet");
// How the answer to the paper question is remembered for a printer.
constexpr char kBothSidesAnswer[] = "both sides";
constexpr char kOneSideAnswer[] = "one side";

}  // namespace

BookletPrinting::BookletPrinting(const Services& services, QWidget* window)
    : services_(services), window_(window) {}

void BookletPrinting::Tell(const QString& text, bool exclamation) {
  services_.messages.Show(window_, text,
                          exclamation ? qt::MessageStyle::kExclamation : qt::MessageStyle::kOkOnly,
                          exclamation ? tr("Error") : tr(kTitle));
}

void BookletPrinting::Run(const BookState& state, bool ask_sections) {
  const booklet::Book& book = state.book();
  const std::int64_t pages = booklet::PageTotal(book);
  if (!state.HasBook() || pages == 0) {
    Tell(tr("No Text File Selected"), true);
    return;
  }
  book_path_ = QFile::decodeName(QByteArray::fromStdString(state.path()));
  book_name_ = BookState::Shown(state.FileName());
  services_.printer.SetSourceFile(state.path());
  settings_ = state.print_settings();
  offer_wrap_ = !state.wrap_lines();
  qt::PrintDialogs* dialogs = services_.print_dialogs;
  const std::optional<std::int64_t> sections =
      ChooseSections(services_.messages, window_, pages, ask_sections);
  if (!sections) return;
  sheets_per_section_ = *sections;

  // How the paper goes decides the order of the sides, which the preview shows as it will print.
  How how = AskHowToPrint(false);
  // A test sheet shows how to answer; then the booklet can go on.
  while (how == How::kTestSheet) {
    if (!TestSheet(services_, window_, tr(kTitle)).Print(book_path_, settings_.font_name)) return;
    how = AskHowToPrint(true);
  }
  if (how == How::kCancel) return;
  booklet::BookletJob shown{how == How::kBothSides ? booklet::BookletSides::kAll
                                                   : booklet::BookletSides::kFrontsThenBacks};
  shown.sheets_per_section = sheets_per_section_;
  if (dialogs && !Preview(book, shown)) return;

  // Without the dialogs the booklet goes to the printer as it is set up.
  qt::PrintChoice choice;
  choice.can_print_both_sides = true;
  choice.sides = qt::PrintChoice::Sides::kShortEdge;
  if (dialogs) {
    const std::optional<qt::PrintChoice> chosen = dialogs->ChoosePrinter(
        window_, {how == How::kBothSides, booklet::OrderSideCount(pages, shown.sides), book_path_});
    if (!chosen || chosen->failure) {
      dialogs->RestoreSides();
      if (chosen) {
        Tell(qt::PrintFailureMessage(*chosen->failure, qt::BookletTask(shown.sides)), true);
      }
      return;
    }
    choice = *chosen;
  }
  // Odd or even pages alone print one side of some sheets and the other of others, one sheet's
  // back on another's front: only a range of whole sheets reprints some of them.
  if (choice.page_set != qt::PrintChoice::PageSet::kAll) {
    Tell(choice.page_set == qt::PrintChoice::PageSet::kOdd
             ? tr("The print dialog was set to print the odd pages only (Page Set under Options): "
                  "that would put the sides of different sheets on one sheet. Nothing was "
                  "printed.\n\nChoose All Pages under Page Set, and to print some sheets again, "
                  "a range of pages.")
             : tr("The print dialog was set to print the even pages only (Page Set under "
                  "Options): that would put the sides of different sheets on one sheet. Nothing "
                  "was printed.\n\nChoose All Pages under Page Set, and to print some sheets "
                  "again, a range of pages."),
         true);
    if (dialogs) dialogs->RestoreSides();
    return;
  }
  if (choice.range && !TakeWholeSheets(pages, *choice.range, &shown)) {
    if (dialogs) dialogs->RestoreSides();
    return;
  }
  RememberHow(how, choice);

  if (choice.to_file) {
    // A file takes the sides in the order the preview showed; it is printed by hand later.
    if (AcceptCutRows(book, shown)) {
      const booklet::JobOutcome outcome = PrintJob(book, shown, booklet::PaperSides::kAsChosen);
      // A job a signal stopped has said how far it got.
      const bool whole = outcome == booklet::JobOutcome::kPrinted && platform::EndingSignal() == 0;
      if (whole && how == How::kOneSide) {
        TellWhatTheFileHolds(book, choice, shown);
      } else if (whole) {
        // A file is found where it went only when it is named.
        Tell(tr("Done: the booklet went into the PDF file \"%1\". Print it on both sides of the "
                "paper, turning the sheets on the short edge.")
                 .arg(choice.file),
             false);
      }
    }
  } else {
    // A printer that will not print both sides as the booklet needs is told before anything goes.
    const bool sides_right =
        choice.can_print_both_sides && choice.sides == qt::PrintChoice::Sides::kShortEdge;
    if (how == How::kBothSides && !sides_right && !choice.printer.isEmpty()) {
      how = AskAboutTheSides(choice);
    }
    // A queue that would hold the booklet, or refuse it, is named before any of it is sent.
    if (how != How::kCancel && !qt::AskAboutQueue(services_.messages, window_, services_.printer,
                                                  qt::BookletTask(shown.sides), tr(kTitle))) {
      how = How::kCancel;
    }
    if (how == How::kBothSides && AcceptCutRows(book, shown)) {
      PrintJob(book, shown, booklet::PaperSides::kAsChosen, true);
    } else if (how == How::kOneSide) {
      PrintOneSideAtATime(book, shown);
    }
  }
  if (dialogs) dialogs->RestoreSides();
}

BookletPrinting::How BookletPrinting::AskHowToPrint(bool after_test_sheet) {
  // The answer given last for the printer the booklet goes to is offered first; a file has no
  // paper to remember it for.
  qt::Settings* const settings = services_.settings;
  qt::PrintDialogs* const dialogs = services_.print_dialogs;
  asked_for_.reset();
  if (settings && dialogs) {
    // A print server that does not answer now will not take the booklet either.
    booklet::PrintFailure failure;
    const std::optional<QString> next = dialogs->NextPrinter(&failure);
    if (!next) {
      Tell(qt::PrintFailureMessage(failure, qt::PrintTask::kBooklet), true);
      return How::kCancel;
    }
    if (!next->isEmpty()) asked_for_ = *next;
  } else if (settings && !qt::RecallPrintFile(*settings)) {
    asked_for_ = settings->Recall(qt::choices::kPrinterName).value_or(QString());
  }
  const std::optional<QString> last =
      asked_for_ ? settings->Recall(qt::choices::kPaperPass, *asked_for_) : std::nullopt;
  bool duplex = last && *last == QLatin1String(kBothSidesAnswer);
  if (!last && dialogs) {
    booklet::PrintFailure failure;
    const std::optional<bool> both = dialogs->PrintsBothSides(&failure);
    if (!both) {
      Tell(qt::PrintFailureMessage(failure, qt::PrintTask::kBooklet), true);
      return How::kCancel;
    }
    duplex = *both;
  }
  const QString both = tr("&Both Sides by the Printer");
  const QString one = tr("&One Side at a Time");
  // The first answer is the default: the last one for this printer, else both sides where the
  // printer can print them. The two ways to print go on, the test sheet is one more action, and
  // Cancel stands where the desktop puts it.
  using qt::AnswerRole;
  const std::vector<qt::Answer> answers = {{duplex ? both : one, AnswerRole::kAccept},
                                           {duplex ? one : both, AnswerRole::kAccept},
                                           {tr("&Cancel"), AnswerRole::kReject},
                                           {tr("Print a &Test Sheet"), AnswerRole::kAction}};
  QString question;
  if (after_test_sheet) {
    question =
        tr("The test sheet went to the printer: its back says which choice to take for "
           "the booklet's backs. Go on with the booklet, or choose Cancel.\n\n");
  }
  question +=
      tr("How does the paper go through the printer?\n\n"
         "Both Sides by the Printer: the printer prints both sides of each sheet itself, turning "
         "it over on the short edge.\n\n"
         "One Side at a Time: first the fronts of all sheets are printed; then you turn the "
         "printed stack over and put it back into the printer, and the backs are printed.\n\n"
         "Print a Test Sheet: one sheet, printed on both sides one side at a time, shows how your "
         "printer takes a turned-over stack back, before the booklet is printed.");
  // A count of copies set in this run is said before anything prints.
  if (const int copies = services_.printer.Copies(); copies > 1) {
    question += QStringLiteral("\n\n") + CopiesNote(copies);
  }
  const int chosen = services_.messages.AskInRoles(window_, question, answers, 0, 2, tr(kTitle));
  if (chosen < 0 || chosen >= static_cast<int>(answers.size()) || chosen == 2) return How::kCancel;
  if (chosen == 3) return How::kTestSheet;
  return answers[static_cast<std::size_t>(chosen)].text == both ? How::kBothSides : How::kOneSide;
}

void BookletPrinting::RememberHow(How how, const qt::PrintChoice& choice) {
  qt::Settings* const settings = services_.settings;
  if (!settings || choice.to_file || (how != How::kBothSides && how != How::kOneSide)) return;
  // The printer the print dialog left chosen; without the dialogs, the one asked for.
  const std::optional<QString> printer =
      services_.print_dialogs ? std::optional<QString>(choice.printer) : asked_for_;
  // An answer under no printer would be offered for any printer.
  if (!printer || printer->isEmpty()) return;
  settings->Remember(
      qt::choices::kPaperPass,
      QString::fromLatin1(how == How::kBothSides ? kBothSidesAnswer : kOneSideAnswer), *printer);
}

bool BookletPrinting::Preview(const booklet::Book& book, const booklet::BookletJob& shown) {
  const std::int64_t pages = booklet::PageTotal(book);
  const std::int64_t sides = booklet::SheetSideCount(pages);
  QString title = tr("%1: %2, %3 pages on %4 sheet sides")
                      .arg(tr(kTitle), book_name_, Count(pages), Count(sides));
  QStringList note;
  if (shown.sides == booklet::BookletSides::kFrontsThenBacks) {
    const std::int64_t fronts = booklet::OrderSideCount(pages, booklet::BookletSides::kFronts);
    note << (fronts == 1 ? tr("The front of the sheet comes first, then its back: one side at a "
                              "time prints them in two passes.")
                         : tr("The fronts of the %Ln sheets come first (pages 1 to %Ln of the "
                              "preview), then their backs: one side at a time prints them in two "
                              "passes, the stack turned over between them.",
                              nullptr, ForPlural(fronts)));
  }
  booklet::BookletJob job = shown;
  if (const QString sections = PreviewSectionsNote(pages, sheets_per_section_);
      !sections.isEmpty()) {
    title += QStringLiteral(". ") + sections;
    note << sections;
  }
  if (sides > kPreviewSides) {
    job.most = kPreviewSides;
    title +=
        tr(" (the preview shows the first %1; printing prints them all)").arg(Count(kPreviewSides));
    note << tr("This preview shows the first %1 of the %2 sheet sides; printing prints them all.")
                .arg(Count(kPreviewSides), Count(sides));
  }
  booklet::PrintFailure failure;
  const std::optional<bool> print = services_.print_dialogs->Preview(
      window_, title, note.join(QLatin1Char('\n')),
      [&](booklet::Printer& printer) {
        booklet::PrintBooklet(printer, book, job, settings_, nullptr, nullptr);
      },
      &failure);
  if (!print) {
    Tell(qt::PrintFailureMessage(failure, qt::BookletTask(shown.sides)), true);
  }
  return print.value_or(false);
}

BookletPrinting::How BookletPrinting::AskAboutTheSides(const qt::PrintChoice& choice) {
  QString what;
  if (!choice.can_print_both_sides) {
    what = tr("The printer \"%1\" cannot print on both sides of the paper: each sheet side of the "
              "booklet would come out on a sheet of its own.")
               .arg(choice.printer);
  } else if (choice.sides == qt::PrintChoice::Sides::kOne) {
    what = tr(
        "The print dialog was left set to print on one side of the paper only (Double Sided "
        "Printing under Options): each sheet side of the booklet would come out on a sheet of its "
        "own.");
  } else {
    what =
        tr("The print dialog was left set to turn the paper on its long edge (Double Sided "
           "Printing under Options): the backs would come out upside down.");
  }
  const int chosen = services_.messages.Ask(
      window_,
      what + tr("\n\nOne Side at a Time prints the fronts, then asks you to turn the stack over "
                "and prints the backs. Print Anyway sends the booklet as the print dialog is set."),
      {tr("One Side at a Time"), tr("Print Anyway"), tr("Cancel")}, 2, tr(kTitle));
  if (chosen == 0) return How::kOneSide;
  if (chosen == 1) return How::kBothSides;
  return How::kCancel;
}

bool BookletPrinting::AcceptCutRows(const booklet::Book& book, const booklet::BookletJob& job) {
  const std::int64_t pages = booklet::PageTotal(book);
  // Every row of a long book is measured: off the window's thread, which keeps painting.
  const std::optional<booklet::CutRows> cut =
      CutRowCount::Count(services_.printer, book.rows, booklet::JobSidePages(pages, job), settings_,
                         window_, tr(kTitle), job.sheets_per_section);
  if (!cut) {
    Tell(tr("Printing was cancelled: nothing of the booklet was printed."), false);
    return false;
  }
  const CutRowsAnswer answer =
      AskAboutCutRows(services_.messages, window_, *cut, tr(kTitle), offer_wrap_);
  wrap_asked_ = answer == CutRowsAnswer::kWrap;
  return answer == CutRowsAnswer::kPrint;
}

bool BookletPrinting::TakeWholeSheets(std::int64_t pages,
                                      const std::pair<std::int64_t, std::int64_t>& range,
                                      booklet::BookletJob* shown) {
  const auto [first, last] = range;
  const booklet::SheetSpan sheets = booklet::SheetsOfPlaces(pages, shown->sides, first, last);
  shown->first = 1;
  shown->last = -1;
  shown->first_sheet = sheets.first;
  shown->last_sheet = sheets.last;
  if (booklet::IsWholeSheets(pages, shown->sides, first, last)) return true;
  QString text;
  if (sheets.Count() == 1) {
    text = first == last ? tr("Side %1 belongs to sheet %2: the sheet will be printed, front and "
                              "back.")
                               .arg(Count(first), Count(sheets.first))
                         : tr("Sides %1 to %2 belong to sheet %3: the sheet will be printed, "
                              "front and back.")
                               .arg(Count(first), Count(last), Count(sheets.first));
  } else if (sheets.Count() == 2) {
    text = tr("Sides %1 to %2 belong to sheets %3 and %4: both sheets will be printed, fronts and "
              "backs.")
               .arg(Count(first), Count(last), Count(sheets.first), Count(sheets.last));
  } else {
    text = tr("Sides %1 to %2 lie on sheets %3 to %4: all %Ln sheets will be printed, fronts and "
              "backs.",
              nullptr, ForPlural(sheets.Count()))
               .arg(Count(first), Count(last), Count(sheets.first), Count(sheets.last));
  }
  const int chosen =
      services_.messages.Ask(window_, text, {tr("Print"), tr("Cancel")}, 1, tr(kTitle));
  return chosen == 0;
}

void BookletPrinting::PrintOneSideAtATime(const booklet::Book& book,
                                          const booklet::BookletJob& both_passes) {
  const std::int64_t pages = booklet::PageTotal(book);
  const booklet::TwoPasses passes = booklet::OneSideAtATime(pages, both_passes);
  const std::int64_t fronts = booklet::JobSideCount(pages, passes.fronts);
  const std::int64_t backs = booklet::JobSideCount(pages, passes.backs);
  if (!AcceptCutRows(book, both_passes)) return;

  if (fronts > 0) {
    const booklet::JobOutcome outcome =
        PrintJob(book, passes.fronts, booklet::PaperSides::kOneSide);
    if (outcome == booklet::JobOutcome::kCancelled) {
      Tell(tr("Printing was cancelled: nothing of the booklet was printed."), false);
    }
    if (outcome != booklet::JobOutcome::kPrinted || backs == 0 || platform::EndingSignal() != 0) {
      return;
    }
  }
  booklet::BookletJob back_pass = passes.backs;
  if (fronts > 0 && !AskToTurnTheStack(book, passes.fronts, backs, &back_pass.reverse)) {
    Tell(fronts == 1 ? tr("The back was not printed. The front went to the printer.")
                     : tr("The backs were not printed. The fronts went to the printer."),
         false);
    return;
  }
  const booklet::JobOutcome outcome =
      PrintJob(book, back_pass, booklet::PaperSides::kOneSide, true);
  if (outcome == booklet::JobOutcome::kCancelled) {
    Tell(fronts == 0 ? tr("Printing was cancelled: nothing of the booklet was printed.")
                     : tr("Printing was cancelled: the fronts went to the printer, the backs were "
                          "not printed."),
         false);
  }
}

bool BookletPrinting::AskToTurnTheStack(const booklet::Book& book,
                                        const booklet::BookletJob& fronts, std::int64_t backs,
                                        bool* reverse) {
  const std::int64_t pages = booklet::PageTotal(book);
  const std::int64_t sheets = booklet::JobSideCount(pages, fronts);
  // The sheet that went through first holds the first front the pass printed.
  const auto [left, right] = booklet::SidePages(pages, fronts, booklet::JobSide(pages, fronts, 0));
  const QString first_sheet = tr("pages %1 and %2").arg(Count(left), Count(right));
  const QString sections = SectionsName(pages, sheets_per_section_);
  if (sheets == 1 || backs == 1) {
    // One sheet goes back alone: there is no order to choose.
    const int chosen = services_.messages.Ask(
        window_,
        tr("The front of the sheet with %1 went to the printer.\n\n"
           "When it has come out, turn it over, keeping the top of the printed pages at the top, "
           "and put it back into the paper tray the way the blank paper went in.")
            .arg(first_sheet),
        {tr("Print the Back"), tr("Cancel")}, 1, tr(kTitle));
    *reverse = false;
    return chosen == 0;
  }
  const int chosen = services_.messages.Ask(
      window_,
      tr("The fronts of the %Ln sheets%1 went to the printer.\n\n"
         "When all of them have come out, turn the printed stack over, keeping the top of the "
         "printed pages at the top, and put it back into the paper tray the way the blank paper "
         "went in.\n\n"
         "If the sheet with %2 will go through the printer first, choose Print the Backs. If it "
         "will go through last, choose Print the Backs Last to First.",
         nullptr, ForPlural(sheets))
          .arg(sections.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sections), first_sheet),
      {tr("Print the Backs"), tr("Print the Backs Last to First"), tr("Cancel")}, 2, tr(kTitle));
  if (chosen != 0 && chosen != 1) return false;
  *reverse = chosen == 1;
  return true;
}

void BookletPrinting::TellWhatTheFileHolds(const booklet::Book& book, const qt::PrintChoice& choice,
                                           const booklet::BookletJob& job) {
  const std::int64_t pages = booklet::PageTotal(book);
  const booklet::TwoPasses passes = booklet::OneSideAtATime(pages, job);
  const std::int64_t fronts = booklet::JobSideCount(pages, passes.fronts);
  const std::int64_t backs = booklet::JobSideCount(pages, passes.backs);
  QString text = tr("The PDF file \"%1\" holds the sheet sides for printing one side at a time: ")
                     .arg(choice.file);
  if (fronts > 0 && backs > 0) {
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
  Tell(text, false);
}

QString BookletPrinting::DoneText(std::int64_t pages, const booklet::BookletJob& job) const {
  const std::int64_t sheets = job.sides == booklet::BookletSides::kAll
                                  ? booklet::JobSideCount(pages, job) / 2
                                  : booklet::JobSideCount(pages, job);
  // A range of the print dialog is whole sheets by now (TakeWholeSheets).
  if (job.first_sheet != 1 || job.last_sheet >= 0) {
    // Sheets printed again go back where they were in the stack.
    const booklet::SheetSpan span{job.first_sheet,
                                  job.first_sheet + std::max<std::int64_t>(sheets, 1) - 1};
    return span.Count() == 1
               ? tr("Done: sheet %1 was printed again. Put it back in its place in the stack, "
                    "then nest the sheets and fold them.")
                     .arg(Count(span.first))
               : tr("Done: sheets %1 to %2 were printed again. Put them back in their places in "
                    "the stack, then nest the sheets and fold them.")
                     .arg(Count(span.first), Count(span.last));
  }
  const QString sections = SectionsName(pages, sheets_per_section_);
  if (!sections.isEmpty()) {
    const std::int64_t first_last =
        booklet::Format::kPagesPerSheet * booklet::SectionSheets(pages, sheets_per_section_);
    return tr("Done: %Ln sheets in %1. Fold each section on its own: lay its sheets with its last "
              "and first page outside (pages %2 and 1 for the first section), nest them, fold. "
              "Then stack the folded sections in order.",
              nullptr, ForPlural(sheets))
        .arg(sections, Count(first_last));
  }
  return sheets == 1 ? tr("Done: 1 sheet. Fold it with pages %1 and 1 outside.").arg(Count(pages))
                     : tr("Done: %Ln sheets. Lay them with pages %1 and 1 outside, nest them, "
                          "fold.",
                          nullptr, ForPlural(sheets))
                           .arg(Count(pages));
}

booklet::JobOutcome BookletPrinting::PrintJob(const booklet::Book& book,
                                              const booklet::BookletJob& job,
                                              booklet::PaperSides sides, bool ends_the_paper) {
  const std::int64_t total = booklet::JobSideCount(booklet::PageTotal(book), job);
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
  // The dialog's range is an int; the count is shown in full.
  const int steps = static_cast<int>(std::min<std::int64_t>(total, 1 << 30));
  QProgressDialog progress(starting, tr("Cancel"), 0, steps, window_);
  progress.setObjectName(QStringLiteral("bookletProgress"));
  progress.setWindowTitle(tr(kTitle));
  // No other command may change the book while its rows print.
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(500);
  progress.setAutoClose(false);
  progress.setAutoReset(false);

  booklet::PrintFailure failure;
  // A signal to end the program stops the job at the next sheet boundary, within a side's time.
  booklet::BookletStop stop{[] { return platform::EndingSignal() != 0; }};
  const booklet::JobOutcome outcome = booklet::PrintBookletJob(
      services_.printer,
      {qt::BookletJobName(book_name_, job, booklet::PageTotal(book)).toStdString(), sides}, book,
      job, settings_,
      [&](std::int64_t done, std::int64_t) {
        progress.setLabelText(going.arg(Count(std::min(done + 1, total)), Count(total)));
        progress.setValue(static_cast<int>(std::min<std::int64_t>(done, steps)));
        QApplication::processEvents();
        return !progress.wasCanceled();
      },
      &failure, &stop);
  // The finished progress goes before anything is told: left open, it stays over the message,
  // whose buttons it keeps from the user.
  progress.hide();
  if (stop.placed >= 0) {
    TellWhereItStopped(book, job, stop.placed, outcome);
    return outcome;
  }
  if (outcome == booklet::JobOutcome::kPrinted) {
    if (services_.printer.DocumentWaiting()) {
      qt::TellIfWaiting(services_.messages, window_, services_.printer, qt::BookletTask(job.sides),
                        tr(kTitle));
    } else if (ends_the_paper) {
      Tell(DoneText(booklet::PageTotal(book), job), false);
    }
  }
  if (outcome == booklet::JobOutcome::kCancelled &&
      (job.sides == booklet::BookletSides::kAll ||
       job.sides == booklet::BookletSides::kFrontsThenBacks)) {
    Tell(tr("Printing was cancelled: nothing of the booklet was printed."), false);
  }
  if (outcome == booklet::JobOutcome::kFailed) {
    Tell(qt::PrintFailureMessage(failure, qt::BookletTask(job.sides)), true);
  }
  return outcome;
}

void BookletPrinting::TellWhereItStopped(const booklet::Book& book, const booklet::BookletJob& job,
                                         std::int64_t placed, booklet::JobOutcome outcome) {
  // The program is ending: there is no window left to tell it in.
  const std::int64_t pages = booklet::PageTotal(book);
  const std::int64_t total = booklet::JobSideCount(pages, job);
  const std::string name =
      booklet::BookletDocumentName(book_name_.toStdString(), job, booklet::PageTotal(book));
  if (placed == 0 || outcome != booklet::JobOutcome::kPrinted) {
    std::fprintf(stderr,
                 "quillory: ended by a signal while printing \"%s\": nothing of it was printed.\n",
                 name.c_str());
    return;
  }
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
