// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookletprinting.h"

#include <QFile>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "booklet/printer.h"
#include "booklet/printrequest.h"
#include "booklet/sections.h"
#include "booklet/spreadprinter.h"
#include "booklet/wholesheets.h"
#include "platform/endingsignal.h"
#include "qt/messagebox.h"
#include "qt/printdialogs.h"
#include "qt/printfailuremessage.h"
#include "qt/printflow.h"
#include "windows/bookletpasses.h"
#include "windows/counts.h"
#include "windows/messagevoice.h"
#include "windows/paperquestion.h"
#include "windows/printrequests.h"
#include "windows/sectionchoice.h"
#include "windows/testsheet.h"

namespace quillory::windows {
namespace {

// Takes one booklet from the open book to a printer or a PDF file. Run fills a single print
// request and carries it through a chain of questions: empty pages, sections, how the paper goes,
// the preview and the print dialog; a refusal at one of these ends the run. The order is part of
// the logic: the pages that print settle the sections, the paper answer settles the order of the
// sides, and a range from the dialog is read in that order. BookletPasses does the printing at the
// end, and its word on wrapping long lines is kept for the window to read.
constexpr char kTitle[] = QT_TRANSLATE_NOOP("BookletPrinting", "Print Booklet");

}  // namespace

QString BookletPrinting::PaperTitle(const booklet::PaperSize& paper) {
  // To a tenth of a millimetre, as paper sizes are given: 215.9 × 279.4 mm for Letter.
  const auto mm = [](double size) {
    // Working in tenths gives 148.04 as 1480 / 10, shown as 148 with no trailing zero, while 215.9
    // keeps its decimal, written with the locale's own decimal sign.
    return QLocale().toString(std::round(size * 10) / 10, 'g', QLocale::FloatingPointShortest);
  };
  if (paper.name.empty()) {
    return tr("%1 × %2 mm pages").arg(mm(paper.width_mm), mm(paper.height_mm));
  }
  // One arg call fills all three places in a single pass, so a paper name that itself holds
  // something like %2 is left as it is.
  return tr("%1, %2 × %3 mm pages")
      .arg(QString::fromStdString(paper.name), mm(paper.width_mm), mm(paper.height_mm));
}

BookletPrinting::BookletPrinting(const Services& services, QWidget* window)
    : services_(services), window_(window) {}

void BookletPrinting::Tell(const QString& text, bool exclamation) {
  // The flag picks the style and the caption together. kTitle is only marked for translation where
  // it is defined, so each use has to go through tr.
  services_.messages.Show(window_, text,
                          exclamation ? qt::MessageStyle::kExclamation : qt::MessageStyle::kOkOnly,
                          exclamation ? tr("Error") : tr(kTitle));
}

void BookletPrinting::Run(const BookState& state, bool ask_sections) {
  const booklet::Book& book = state.book();
  const std::int64_t pages = booklet::PageTotal(book);
  // A file that is open but has no pages gets the same answer as no file at all.
  if (!state.HasBook() || pages == 0) {
    Tell(tr("No Text File Selected"), true);
    return;
  }
  // A request of this run's own: the sections, sheet range and turned backs chosen below go into
  // it and leave the state's settings as they were.
  booklet::PrintRequest request = RequestOf(state, booklet::PrintRequest::What::kBooklet);
  // The path is decoded by Qt's file name rules for use as a path; the name below is decoded as
  // UTF-8 and is only for showing.
  book_path_ = QFile::decodeName(QByteArray::fromStdString(request.book));
  book_name_ = BookState::Shown(state.FileName());
  services_.printer.SetSourceFile(request.book);
  qt::PrintDialogs* dialogs = services_.print_dialogs;
  MessageVoice voice(services_.messages, window_, tr(kTitle));
  qt::PrintFlow flow(services_.printer, voice);
  // Four empty pages at the end are offered to be left out first: the sections, the preview and
  // the print count on the pages that print.
  if (!flow.AskAboutEmptyPages(book, &request.job)) return;
  const std::int64_t printed = booklet::JobPages(pages, request.job);
  const std::optional<std::int64_t> sections =
      ChooseSections(services_.messages, window_, printed, ask_sections);
  // No value means that the user backed out, which ends the run without a message.
  if (!sections) return;
  request.job.sheets_per_section = *sections;

  // How the paper goes decides the order of the sides, which the preview shows as it will print.
  PaperQuestion paper(services_, window_);
  // Taken before AskAboutTheSides can change the layout, so both paper questions are put with the
  // same setting.
  const bool backs_turned = request.settings.layout.turn_backs;
  How how = paper.Ask(false, backs_turned);
  // A test sheet shows how to answer; then the booklet can go on.
  while (how == How::kTestSheet) {
    // The test sheet gets a request of its own, which leaves the choices already made for the
    // booklet untouched.
    booklet::PrintRequest test = RequestOf(state, booklet::PrintRequest::What::kTestSheet);
    if (!TestSheet(services_, window_, tr(kTitle)).Print(test)) return;
    how = paper.Ask(true, backs_turned);
  }
  if (how == How::kCancel) return;
  // Cancel and the test sheet are dealt with above, so what remains is Both Sides or the fronts
  // followed by the backs. The preview, the side count and the range all read this order, so it
  // must be set before them.
  request.job.sides = how == How::kBothSides ? booklet::BookletSides::kAll
                                             : booklet::BookletSides::kFrontsThenBacks;
  // A reference, not a copy: the sheet range that TakeWholeSheets puts on it is in request.job as
  // well.
  booklet::BookletJob& shown = request.job;
  if (dialogs && !Preview(book, request)) return;

  // Without the dialogs the booklet goes to the printer as it is set up.
  qt::PrintChoice choice;
  // These two values match a layout whose backs are not turned, so such a booklet passes the check
  // of the sides further down.
  choice.can_print_both_sides = true;
  choice.sides = qt::PrintChoice::Sides::kShortEdge;
  if (dialogs) {
    // The side count follows the chosen order and the pages that print, the same two values by
    // which TakeWholeSheets later reads the range.
    const std::optional<qt::PrintChoice> chosen = dialogs->ChoosePrinter(
        window_, {how == How::kBothSides, booklet::OrderSideCount(printed, shown.sides), book_path_,
                  request.settings.layout.turn_backs});
    if (!chosen || chosen->failure) {
      // From ChoosePrinter on, every way out of Run calls RestoreSides when there are dialogs; a
      // new return below needs it too. Closing the dialog is silent, and only a failure gets a
      // message.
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
  // The call does two things: it puts the sheets on the job and, where they hold more than was
  // typed, asks. Without a range the job keeps all its sheets.
  if (choice.range && !TakeWholeSheets(printed, *choice.range, &shown)) {
    if (dialogs) dialogs->RestoreSides();
    return;
  }
  // Done before AskAboutTheSides can replace `how`, so what is passed on is the answer to the
  // paper question and not a way round chosen for this print.
  paper.Remember(how, choice);

  if (choice.to_file) {
    // A file takes the sides in the order the preview showed; it is printed by hand later.
    BookletPasses passes(services_, window_, flow, BookletOf(book, request));
    // One job even for One Side at a Time: the order in `shown` already puts the backs after the
    // fronts, so a single file holds both.
    const qt::PrintFlow::Outcome outcome = passes.PrintWhole(shown, false);
    // Copied out because `passes` ends with this block, while WrapAsked is read after Run.
    wrap_asked_ = passes.WrapAsked();
    // A job a signal stopped has said how far it got.
    if (outcome == qt::PrintFlow::Outcome::kPrinted && platform::EndingSignal() == 0) {
      // A file is found where it went only when it is named.
      voice.Tell(how == How::kOneSide ? passes.WhatTheFileHolds(choice.file, shown)
                 : request.settings.layout.turn_backs
                     ? tr("Done: the booklet went into the PDF file \"%1\". Print it on both "
                          "sides of the paper, turning the sheets on the long edge: its backs are "
                          "turned for that.")
                           .arg(choice.file)
                     : tr("Done: the booklet went into the PDF file \"%1\". Print it on both "
                          "sides of the paper, turning the sheets on the short edge.")
                           .arg(choice.file),
                 qt::Told::kDone);
    }
  } else {
    // A printer that will not print both sides as the booklet needs is told before anything goes.
    const bool sides_right =
        choice.can_print_both_sides &&
        choice.sides == (request.settings.layout.turn_backs ? qt::PrintChoice::Sides::kLongEdge
                                                            : qt::PrintChoice::Sides::kShortEdge);
    // Turned backs need a turn on the long edge, unturned ones a turn on the short edge. One Side
    // at a Time skips the question, since there the user turns the stack by hand. The layout is
    // passed by pointer so that an answer can change it for this print.
    if (how == How::kBothSides && !sides_right && !choice.printer.isEmpty()) {
      how = AskAboutTheSides(choice, &request.settings.layout);
    }
    // A queue that would hold the booklet, or refuse it, is named before any of it is sent.
    if (how != How::kCancel && !flow.CheckQueue(qt::BookletTask(shown.sides))) how = How::kCancel;
    // Built only now, so that it takes the layout as AskAboutTheSides left it.
    BookletPasses passes(services_, window_, flow, BookletOf(book, request));
    // A cancelled run matches neither branch: nothing is sent, and control still reaches
    // RestoreSides below.
    if (how == How::kBothSides) {
      passes.PrintWhole(shown, true);
    } else if (how == How::kOneSide) {
      passes.PrintOneSideAtATime(shown);
    }
    wrap_asked_ = passes.WrapAsked();
  }
  if (dialogs) dialogs->RestoreSides();
}

BookletPasses::Booklet BookletPrinting::BookletOf(const booklet::Book& book,
                                                  const booklet::PrintRequest& request) const {
  // The last value is the request's flag turned round: a request already wrapped to the paper
  // gives false here.
  return {book, book_name_, request.settings, request.job.sheets_per_section,
          !request.wrap_to_paper};
}

// Shows the job in the order it will print and returns true only when the user goes on to print.
// It uses the print dialogs without testing them, so the caller must know that they exist.
bool BookletPrinting::Preview(const booklet::Book& book, const booklet::PrintRequest& request) {
  const booklet::BookletJob& shown = request.job;
  // The pages that print: four fewer where the empty ones are left out.
  const std::int64_t pages = booklet::JobPages(booklet::PageTotal(book), shown);
  const std::int64_t sides = booklet::SheetSideCount(pages);
  QString title = tr("%1: %2, %3 pages on %4 sheet sides")
                      .arg(tr(kTitle), book_name_, Count(pages), Count(sides));
  QStringList note;
  if (shown.sides == booklet::BookletSides::kFrontsThenBacks) {
    // Each sheet has one front, so this number is also the number of sheets, and one plural count
    // fills both places in the text. With 5 sheets, the fronts are pages 1 to 5 of the preview and
    // the backs start at page 6.
    const std::int64_t fronts = booklet::OrderSideCount(pages, booklet::BookletSides::kFronts);
    note << (fronts == 1 ? tr("The front of the sheet comes first, then its back: one side at a "
                              "time prints them in two passes.")
                         : tr("The fronts of the %Ln sheets come first (pages 1 to %Ln of the "
                              "preview), then their backs: one side at a time prints them in two "
                              "passes, the stack turned over between them.",
                              nullptr, ForPlural(fronts)));
  }
  // A copy, so that the limit set below for the preview never reaches the job that prints.
  booklet::BookletJob job = shown;
  if (const QString sections = PreviewSectionsNote(pages, shown.sheets_per_section);
      !sections.isEmpty()) {
    title += QStringLiteral(". ") + sections;
    note << sections;
  }
  // With 240 sides the preview stops at 200, and both the title and the note say so; with exactly
  // 200 nothing is cut and nothing is said.
  if (sides > kPreviewSides) {
    job.most = kPreviewSides;
    title +=
        tr(" (the preview shows the first %1; printing prints them all)").arg(Count(kPreviewSides));
    note << tr("This preview shows the first %1 of the %2 sheet sides; printing prints them all.")
                .arg(Count(kPreviewSides), Count(sides));
  }
  if (const std::optional<booklet::PaperSize> paper = services_.print_dialogs->PreviewPaper()) {
    title += QStringLiteral(". ") + PaperTitle(*paper);
  }
  booklet::PrintFailure failure;
  // The drawing function holds `job`, `book` and `request` by reference, so it may be used only
  // while this call lasts.
  const std::optional<bool> print = services_.print_dialogs->Preview(
      window_, title, note.join(QLatin1Char('\n')),
      [&](booklet::Printer& printer) {
        booklet::PrintBooklet(printer, book, job, request.settings, nullptr, nullptr);
      },
      &failure);
  // No value means that the preview failed, with the reason in `failure`; false is a plain no from
  // the user and needs no message. Both end the run.
  if (!print) {
    Tell(qt::PrintFailureMessage(failure, qt::BookletTask(shown.sides)), true);
  }
  return print.value_or(false);
}

BookletPrinting::How BookletPrinting::AskAboutTheSides(const qt::PrintChoice& choice,
                                                       booklet::SheetLayout* layout) {
  QString what;
  // On the long edge the backs come out upside down: drawn turned, they come out upright; drawn
  // turned, on the short edge they come out upside down.
  const bool long_edge = choice.can_print_both_sides && !layout->turn_backs &&
                         choice.sides == qt::PrintChoice::Sides::kLongEdge;
  const bool short_edge_turned = choice.can_print_both_sides && layout->turn_backs &&
                                 choice.sides == qt::PrintChoice::Sides::kShortEdge;
  // The order counts: a printer that cannot print both sides is named as such whatever its sides
  // are set to. The last branch tests nothing and relies on Run calling only when the sides are
  // wrong, which leaves the long edge with backs not turned.
  if (!choice.can_print_both_sides) {
    what = tr("The printer \"%1\" cannot print on both sides of the paper: each sheet side of the "
              "booklet would come out on a sheet of its own.")
               .arg(choice.printer);
  } else if (choice.sides == qt::PrintChoice::Sides::kOne) {
    what = tr(
        "The print dialog was left set to print on one side of the paper only (Double Sided "
        "Printing under Options): each sheet side of the booklet would come out on a sheet of its "
        "own.");
  } else if (short_edge_turned) {
    what =
        tr("The print dialog was left set to turn the paper on its short edge (Double Sided "
           "Printing under Options), but Booklet Layout turns the backs for a printer that "
           "turns it on its long edge: the backs would come out upside down.");
  } else {
    what =
        tr("The print dialog was left set to turn the paper on its long edge (Double Sided "
           "Printing under Options): the backs would come out upside down.");
  }
  QString text =
      what + tr("\n\nOne Side at a Time prints the fronts, then asks you to turn the stack over "
                "and prints the backs. Print Anyway sends the booklet as the print dialog is set.");
  // The answers are told apart by their place: 0, 1 and 2 are fixed, with 2 being Cancel, and the
  // extra answer is added at the end as 3 so that the others keep theirs.
  QStringList answers{tr("One Side at a Time"), tr("Print Anyway"), tr("Cancel")};
  if (long_edge) {
    text +=
        tr(" Turn the Backs sends it so too, with every back turned half a turn, so that the "
           "backs come out upright.");
    answers << tr("Turn the Backs");
  } else if (short_edge_turned) {
    text += tr(" Print Backs Upright sends it so too, with the backs not turned.");
    answers << tr("Print Backs Upright");
  }
  const int chosen = services_.messages.Ask(window_, text, answers, 2, tr(kTitle));
  if (chosen == 0) return How::kOneSide;
  if (chosen == 1) return How::kBothSides;
  // One assignment serves both cases. On the long edge the backs were not turned and become so
  // (true); on the short edge they were turned and no longer are (false). Either way the layout
  // then fits the edge set in the dialog.
  if (chosen == 3 && (long_edge || short_edge_turned)) {
    // For this print only: the next asks again.
    layout->turn_backs = long_edge;
    return How::kBothSides;
  }
  return How::kCancel;
}

bool BookletPrinting::TakeWholeSheets(std::int64_t pages,
                                      const std::pair<std::int64_t, std::int64_t>& range,
                                      booklet::BookletJob* shown) {
  const auto [first, last] = range;
  // The range counts places in the printing order, not pages of the book, so the order of the
  // sides is needed to find the sheets.
  const booklet::SheetSpan sheets = booklet::SheetsOfPlaces(pages, shown->sides, first, last);
  // The job is limited by whole sheets alone. If places 2 to 3 lie on sheets 1 and 2, first_sheet
  // becomes 1 and last_sheet 2, while `first` and `last` go to 1 and -1 and do not carry the 2 and
  // 3 that were typed.
  shown->first = 1;
  shown->last = -1;
  shown->first_sheet = sheets.first;
  shown->last_sheet = sheets.last;
  // The job is already set by now, so a range that covers its sheets exactly goes through without
  // a question.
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
    // tr puts the number of sheets in for %Ln and picks the plural form by it; arg then fills %1
    // to %4.
    text = tr("Sides %1 to %2 lie on sheets %3 to %4: all %Ln sheets will be printed, fronts and "
              "backs.",
              nullptr, ForPlural(sheets.Count()))
               .arg(Count(first), Count(last), Count(sheets.first), Count(sheets.last));
  }
  const int chosen =
      services_.messages.Ask(window_, text, {tr("Print"), tr("Cancel")}, 1, tr(kTitle));
  // Anything but Print stops the run; the sheets already put on the job then go unused.
  return chosen == 0;
}

}  // namespace quillory::windows
