#include "windows/bookletprinting.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>

#include "booklet/printer.h"
#include "booklet/sections.h"
#include "qt/messagebox.h"
#include "qt/printdialogs.h"
#include "qt/printfailuremessage.h"
#include "windows/sectionchoice.h"

namespace quillory::windows {
namespace {

constexpr char kTitle[] = QT_TRANSLATE_NOOP("BookletPrinting", "Print Booklet");

enum Answer { kBothSides, kOneSide };

QString Count(std::int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

QString WhatIsPrinted(const booklet::BookletJob& job) {
  switch (job.sides) {
    case booklet::BookletSides::kFronts:
      return BookletPrinting::tr("the fronts");
    case booklet::BookletSides::kBacks:
      return BookletPrinting::tr("the backs");
    case booklet::BookletSides::kAll:
      break;
  }
  return BookletPrinting::tr("the booklet");
}

}  // namespace

BookletPrinting::BookletPrinting(const Services& services, QWidget* window)
    : services_(services), window_(window) {}

void BookletPrinting::Tell(const QString& text, bool exclamation) {
  services_.messages.Show(
      window_, text,
      exclamation ? platform::MessageStyle::kExclamation : platform::MessageStyle::kOkOnly,
      exclamation ? BookletPrinting::tr("Error") : BookletPrinting::tr(kTitle));
}

void BookletPrinting::Run(const BookState& state, bool ask_sections) {
  const booklet::Book& book = state.book();
  const std::int64_t pages = booklet::PageTotal(book);
  if (!state.HasBook() || pages == 0) {
    Tell(BookletPrinting::tr("No Text File Selected"), true);
    return;
  }
  book_name_ = BookState::Shown(state.FileName());
  services_.printer.SetSourceFile(state.path());
  settings_ = state.print_settings();
  platform::PrintDialogs* dialogs = services_.print_dialogs;

  const std::optional<std::int64_t> sections =
      ChooseSections(services_.messages, window_, pages, ask_sections);
  if (!sections) return;
  sheets_per_section_ = *sections;
  if (dialogs && !Preview(book)) return;
  const bool to_file = dialogs && dialogs->PrintsToFile();
  // A file takes the whole booklet in the order of the sheet sides.
  const int how = to_file ? kBothSides : AskHowToPrint();
  if (how < 0) return;
  bool both_sides = how == kBothSides;
  if (dialogs && !dialogs->ChoosePrinter(window_, both_sides)) {
    dialogs->RestoreSides();
    return;
  }
  // A file chosen in the print dialog takes the whole booklet: a second pass would replace it.
  if (dialogs && dialogs->PrintsToFile()) both_sides = true;
  // A queue that would hold the booklet, or refuse it, is named before any of it is sent.
  if (!platform::AskAboutQueue(
          services_.messages, window_, services_.printer,
          both_sides ? platform::PrintTask::kBooklet : platform::PrintTask::kFronts,
          BookletPrinting::tr(kTitle))) {
    if (dialogs) dialogs->RestoreSides();
    return;
  }

  if (both_sides) {
    const Outcome outcome = PrintJob(book, {});
    if (outcome == Outcome::kCancelled) {
      Tell(BookletPrinting::tr("Printing was cancelled: nothing of the booklet was printed."),
           false);
    }
  } else {
    const Outcome fronts = PrintJob(book, {booklet::BookletSides::kFronts});
    bool reverse = false;
    if (fronts == Outcome::kCancelled) {
      Tell(BookletPrinting::tr("Printing was cancelled: nothing of the booklet was printed."),
           false);
    } else if (fronts == Outcome::kPrinted) {
      if (!AskToTurnTheStack(book, &reverse)) {
        Tell(BookletPrinting::tr("The backs were not printed. The fronts went to the printer."),
             false);
      } else {
        const Outcome backs = PrintJob(book, {booklet::BookletSides::kBacks, reverse});
        if (backs == Outcome::kCancelled) {
          Tell(BookletPrinting::tr(
                   "Printing was cancelled: the fronts went to the printer, the backs "
                   "were not printed."),
               false);
        }
      }
    }
  }
  if (dialogs) dialogs->RestoreSides();
}

bool BookletPrinting::Preview(const booklet::Book& book) {
  const std::int64_t sides = booklet::SheetSideCount(booklet::PageTotal(book));
  QString title = BookletPrinting::tr("%1: %2, %3 pages on %4 sheet sides")
                      .arg(BookletPrinting::tr(kTitle), book_name_, Count(booklet::PageTotal(book)),
                           Count(sides));
  booklet::BookletJob job;
  job.sheets_per_section = sheets_per_section_;
  if (const QString note = PreviewSectionsNote(booklet::PageTotal(book), sheets_per_section_);
      !note.isEmpty()) {
    title += QStringLiteral(". ") + note;
  }
  if (sides > kPreviewSides) {
    job.most = kPreviewSides;
    title += BookletPrinting::tr(" (the preview shows the first %1; printing prints them all)")
                 .arg(Count(kPreviewSides));
  }
  return services_.print_dialogs->Preview(window_, title, [&](booklet::Printer& printer) {
    booklet::PrintBooklet(printer, book, job, settings_, nullptr, nullptr);
  });
}

int BookletPrinting::AskHowToPrint() {
  const bool duplex = services_.print_dialogs && services_.print_dialogs->PrintsBothSides();
  const QString both = BookletPrinting::tr("Both Sides by the Printer");
  const QString one = BookletPrinting::tr("One Side at a Time");
  // The first answer is the default: both sides where the printer can print them.
  const QStringList answers = duplex ? QStringList{both, one, BookletPrinting::tr("Cancel")}
                                     : QStringList{one, both, BookletPrinting::tr("Cancel")};
  const int chosen = services_.messages.Ask(
      window_,
      BookletPrinting::tr(
          "How does the paper go through the printer?\n\n"
          "Both Sides by the Printer: the printer prints both sides of each sheet itself, turning "
          "it over on the short edge.\n\n"
          "One Side at a Time: first the fronts of all sheets are printed; then you turn the "
          "printed stack over and put it back into the printer, and the backs are printed."),
      answers, 2, BookletPrinting::tr(kTitle));
  if (chosen == 2 || chosen < 0 || chosen >= answers.size()) return -1;
  return answers[chosen] == both ? kBothSides : kOneSide;
}

bool BookletPrinting::AskToTurnTheStack(const booklet::Book& book, bool* reverse) {
  const std::int64_t pages = booklet::PageTotal(book);
  const QString sections = SectionsName(pages, sheets_per_section_);
  // The first sheet is the outermost of the first section: page 1 beside its partner there.
  const std::int64_t partner = booklet::SectionPartner(pages, sheets_per_section_, 1);
  const int chosen = services_.messages.Ask(
      window_,
      BookletPrinting::tr(
          "The fronts of the %1 sheets%2 went to the printer.\n\n"
          "When all of them have come out, turn the printed stack over, keeping the top of the "
          "printed pages at the top, and put it back into the paper tray the way the blank paper "
          "went in.\n\n"
          "If the sheet with pages %3 and 1 will go through the printer first, choose Print the "
          "Backs. If it will go through last, choose Print the Backs Last to First.")
          .arg(Count(pages / booklet::Format::kPagesPerSheet),
               sections.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(sections),
               Count(partner)),
      {BookletPrinting::tr("Print the Backs"), BookletPrinting::tr("Print the Backs Last to First"),
       BookletPrinting::tr("Cancel")},
      2, BookletPrinting::tr(kTitle));
  if (chosen != 0 && chosen != 1) return false;
  *reverse = chosen == 1;
  return true;
}

BookletPrinting::Outcome BookletPrinting::PrintJob(const booklet::Book& book,
                                                   booklet::BookletJob job) {
  job.sheets_per_section = sheets_per_section_;
  const std::int64_t total = booklet::JobSideCount(booklet::PageTotal(book), job);
  const QString what = WhatIsPrinted(job);
  // The dialog's range is an int; the count is shown in full.
  const int steps = static_cast<int>(std::min<std::int64_t>(total, 1 << 30));
  QProgressDialog progress(BookletPrinting::tr("Printing %1…").arg(what),
                           BookletPrinting::tr("Cancel"), 0, steps, window_);
  progress.setObjectName(QStringLiteral("bookletProgress"));
  progress.setWindowTitle(BookletPrinting::tr(kTitle));
  // No other command may change the book while its rows print.
  progress.setWindowModality(Qt::ApplicationModal);
  progress.setMinimumDuration(500);
  progress.setAutoClose(false);
  progress.setAutoReset(false);

  services_.printer.SetDocumentName(
      booklet::BookletDocumentName(book_name_.toStdString(), job, booklet::PageTotal(book)));
  booklet::PrintFailure failure;
  const booklet::BookletStatus status = booklet::PrintBooklet(
      services_.printer, book, job, settings_,
      [&](std::int64_t done, std::int64_t) {
        progress.setLabelText(BookletPrinting::tr("Printing %1: sheet side %2 of %3")
                                  .arg(what, Count(std::min(done + 1, total)), Count(total)));
        progress.setValue(static_cast<int>(std::min<std::int64_t>(done, steps)));
        QApplication::processEvents();
        return !progress.wasCanceled();
      },
      &failure);
  switch (status) {
    case booklet::BookletStatus::kPrinted:
      platform::TellIfWaiting(services_.messages, window_, services_.printer,
                              platform::BookletTask(job.sides), BookletPrinting::tr(kTitle));
      return Outcome::kPrinted;
    case booklet::BookletStatus::kCancelled:
      return Outcome::kCancelled;
    case booklet::BookletStatus::kFailed:
      break;
  }
  Tell(platform::PrintFailureMessage(failure, platform::BookletTask(job.sides)), true);
  return Outcome::kFailed;
}

}  // namespace quillory::windows
