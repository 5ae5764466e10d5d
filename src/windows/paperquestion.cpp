// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/paperquestion.h"

#include <vector>

#include "qt/messagebox.h"
#include "qt/printfailuremessage.h"
#include "qt/printflow.h"
#include "qt/settings.h"

namespace quillory::windows {
namespace {

constexpr char kTitle[] = QT_TRANSLATE_NOOP("BookletPrinting", "Print Booklet");
// How the answer to the paper question is remembered for a printer.
constexpr char kBothSidesAnswer[] = "both sides";
constexpr char kOneSideAnswer[] = "one side";

}  // namespace

PaperQuestion::PaperQuestion(const Services& services, QWidget* window)
    : services_(services), window_(window) {}

void PaperQuestion::TellFailure(const booklet::PrintFailure& failure) {
  services_.messages.Show(window_, qt::PrintFailureMessage(failure, qt::PrintTask::kBooklet),
                          qt::MessageStyle::kExclamation, tr("Error"));
}

PaperQuestion::How PaperQuestion::Ask(bool after_test_sheet, bool backs_turned) {
  // The answer given last for the printer the booklet goes to is offered first; a file has no
  // paper to remember it for, and without the print dialogs no printer is known.
  qt::Settings* const settings = services_.settings;
  qt::PrintDialogs* const dialogs = services_.print_dialogs;
  std::optional<QString> last;
  if (settings && dialogs) {
    // A print server that does not answer now will not take the booklet either.
    booklet::PrintFailure failure;
    const std::optional<QString> next = dialogs->NextPrinter(&failure);
    if (!next) {
      TellFailure(failure);
      return How::kCancel;
    }
    if (!next->isEmpty()) last = settings->Recall(qt::choices::kPaperPass, *next);
  }
  bool duplex = last && *last == QLatin1String(kBothSidesAnswer);
  if (!last && dialogs) {
    booklet::PrintFailure failure;
    const std::optional<bool> both = dialogs->PrintsBothSides(&failure);
    if (!both) {
      TellFailure(failure);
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
      backs_turned
          ? tr("How does the paper go through the printer?\n\n"
               "Both Sides by the Printer: the printer prints both sides of each sheet itself, "
               "turning it over on the long edge, as the backs are turned for in Booklet "
               "Layout.\n\n"
               "One Side at a Time: first the fronts of all sheets are printed; then you turn the "
               "printed stack over and put it back into the printer, and the backs are "
               "printed.\n\n"
               "Print a Test Sheet: one sheet, printed on both sides one side at a time, shows how "
               "your printer takes a turned-over stack back, before the booklet is printed.")
          : tr("How does the paper go through the printer?\n\n"
               "Both Sides by the Printer: the printer prints both sides of each sheet itself, "
               "turning it over on the short edge.\n\n"
               "One Side at a Time: first the fronts of all sheets are printed; then you turn the "
               "printed stack over and put it back into the printer, and the backs are "
               "printed.\n\n"
               "Print a Test Sheet: one sheet, printed on both sides one side at a time, shows how "
               "your printer takes a turned-over stack back, before the booklet is printed.");
  // A count of copies set in this run is said before anything prints.
  if (const int copies = services_.printer.Copies(); copies > 1) {
    question += QStringLiteral("\n\n") + qt::PrintFlow::CopiesNote(copies);
  }
  const int chosen = services_.messages.AskInRoles(window_, question, answers, 0, 2, tr(kTitle));
  if (chosen < 0 || chosen >= static_cast<int>(answers.size()) || chosen == 2) return How::kCancel;
  if (chosen == 3) return How::kTestSheet;
  return answers[static_cast<std::size_t>(chosen)].text == both ? How::kBothSides : How::kOneSide;
}

void PaperQuestion::Remember(How how, const qt::PrintChoice& choice) {
  qt::Settings* const settings = services_.settings;
  if (!settings || !services_.print_dialogs || choice.to_file ||
      (how != How::kBothSides && how != How::kOneSide)) {
    return;
  }
  // The printer the print dialog left chosen; an answer under no printer would be offered for
  // any printer.
  if (choice.printer.isEmpty()) return;
  settings->Remember(
      qt::choices::kPaperPass,
      QString::fromLatin1(how == How::kBothSides ? kBothSidesAnswer : kOneSideAnswer),
      choice.printer);
}

}  // namespace quillory::windows
