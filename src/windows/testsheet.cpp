// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/testsheet.h"

#include <optional>
#include <utility>

#include "booklet/bookletprinter.h"
#include "booklet/printer.h"
#include "booklet/printjob.h"
#include "qt/messagebox.h"
#include "qt/printdialogs.h"
#include "qt/printfailuremessage.h"

namespace quillory::windows {
namespace {

// The test sheet's lines stand in a large print font, in rows of this many twips.
constexpr float kTestSheetFontSize = 20;
constexpr int kTestSheetRowTwips = 560;
constexpr int kTestSheetLeftTwips = 250;

}  // namespace

TestSheet::TestSheet(const Services& services, QWidget* window, QString title)
    : services_(services), window_(window), title_(std::move(title)) {}

void TestSheet::Tell(const QString& text, bool exclamation) {
  services_.messages.Show(
      window_, text,
      exclamation ? platform::MessageStyle::kExclamation : platform::MessageStyle::kOkOnly,
      exclamation ? tr("Error") : title_);
}

bool TestSheet::Print(const QString& book_path, const std::string& font_name) {
  platform::PrintDialogs* dialogs = services_.print_dialogs;
  if (dialogs) {
    const std::optional<platform::PrintChoice> choice =
        dialogs->ChoosePrinter(window_, {false, 0, book_path});
    if (!choice || choice->to_file || choice->failure) {
      dialogs->RestoreSides();
      if (choice && choice->failure) {
        Tell(platform::PrintFailureMessage(*choice->failure, platform::PrintTask::kPage), true);
        return false;
      }
      // Both sides of a file's one sheet would go into one file, and its second page replace the
      // first: the test is for paper.
      if (choice) {
        Tell(tr("A test sheet shows how a printer takes a sheet back: choose a printer for it, "
                "not a file."),
             false);
      }
      return false;
    }
  }
  const QStringList front{
      tr("TEST SHEET, FRONT"),
      tr("This is the top of every page."),
      tr("Mark the edge of the sheet that went into the printer first,"),
      tr("and whether this side lay up or down in the paper tray."),
      tr("See how the sheet came out: printed side up, or down."),
  };
  const QStringList back{
      tr("TEST SHEET, BACK"),
      tr("If this line stands upright behind the front's top line,"),
      tr("the turn was right: turn the stack the same way for the booklet."),
      tr("If it stands upside down, turn the stack the other way round,"),
      tr("bottom to top, or let the printer turn it by the other edge."),
      tr("Front came out printed side up: choose Print the Backs."),
      tr("Front came out printed side down: choose Print the Backs Last to First."),
  };
  bool printed = false;
  if (PrintSide(front, "Quillory test sheet, front", font_name)) {
    const int chosen = services_.messages.Ask(
        window_,
        tr("The front of the test sheet went to the printer.\n\n"
           "When it has come out, note which edge went into the printer first and whether it "
           "came out printed side up. Then turn it over, keeping the top of the printed page at "
           "the top, and put it back into the paper tray the way the blank paper went in, as you "
           "will do with the booklet's stack.\n\n"
           "The back then says whether the turn was right, and which choice to take for the "
           "booklet's backs."),
        {tr("Print the Back"), tr("Cancel")}, 1, title_);
    printed = chosen == 0 && PrintSide(back, "Quillory test sheet, back", font_name);
  }
  if (dialogs) dialogs->RestoreSides();
  return printed;
}

bool TestSheet::PrintSide(const QStringList& lines, const char* name,
                          const std::string& font_name) {
  booklet::PrintFailure failure;
  const booklet::JobOutcome outcome = booklet::PrintJob(
      services_.printer, {name, booklet::PaperSides::kOneSide},
      [&](booklet::Printer& printer, booklet::PrintFailure* why) {
        printer.SetEncoding(booklet::Encoding::kUtf8);
        for (qsizetype i = 0; i < lines.size(); ++i) {
          printer.SetFontSize(kTestSheetFontSize);
          printer.SetFontName(font_name);
          printer.SetFontBold(true);
          printer.SetCurrentX(kTestSheetLeftTwips);
          printer.SetCurrentY(static_cast<float>(kTestSheetRowTwips * (i + 1)));
          printer.Print(lines[i].toStdString());
        }
        return printer.EndDoc(why) ? booklet::BookletStatus::kPrinted
                                   : booklet::BookletStatus::kFailed;
      },
      &failure);
  if (outcome == booklet::JobOutcome::kFailed) {
    Tell(platform::PrintFailureMessage(failure, platform::PrintTask::kPage), true);
  }
  return outcome == booklet::JobOutcome::kPrinted;
}

}  // namespace quillory::windows
