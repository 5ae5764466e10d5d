// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/testsheet.h"

#include <QFile>
#include <QTextBoundaryFinder>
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

// The test sheet's lines stand in a large print font (Line), the choice it teaches larger still,
// each row this many times its type size apart, from this far in on the left and as far from the
// right edge of the printable area.
constexpr float kChoiceFontSize = 28;
constexpr float kRowTwipsPerPoint = 28;
constexpr int kTestSheetLeftTwips = 250;

// Where a row may break: after a space, or anywhere in a word too long for a row of its own.
QStringList WrapToFit(booklet::Printer& printer, const QString& text, float left, float right) {
  const auto fits = [&](const QString& row) {
    return right < 0 || printer.Fits(row.toStdString(), left, right);
  };
  QStringList rows;
  QString row;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString longer = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
    if (fits(longer)) {
      row = longer;
      continue;
    }
    if (!row.isEmpty()) rows << row;
    row = word;
    // A word wider than the row is cut between its characters, never inside one, and each row
    // takes one at least.
    while (!fits(row)) {
      QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, row);
      qsizetype cut = graphemes.toNextBoundary();
      for (qsizetype at = graphemes.toNextBoundary(); at > 0 && fits(row.left(at));
           at = graphemes.toNextBoundary()) {
        cut = at;
      }
      if (cut <= 0 || cut >= row.size()) break;
      rows << row.left(cut);
      row = row.mid(cut);
    }
  }
  if (!row.isEmpty()) rows << row;
  return rows;
}

}  // namespace

TestSheet::TestSheet(const Services& services, QWidget* window, QString title)
    : services_(services), window_(window), title_(std::move(title)) {}

void TestSheet::Tell(const QString& text, bool exclamation) {
  services_.messages.Show(window_, text,
                          exclamation ? qt::MessageStyle::kExclamation : qt::MessageStyle::kOkOnly,
                          exclamation ? tr("Error") : title_);
}

bool TestSheet::Print(const booklet::PrintRequest& request) {
  qt::PrintDialogs* dialogs = services_.print_dialogs;
  if (dialogs) {
    const std::optional<qt::PrintChoice> choice = dialogs->ChoosePrinter(
        window_, {false, 0, QFile::decodeName(QByteArray::fromStdString(request.book))});
    if (!choice || choice->to_file || choice->failure) {
      dialogs->RestoreSides();
      if (choice && choice->failure) {
        Tell(qt::PrintFailureMessage(*choice->failure, qt::PrintTask::kPage), true);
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
  const std::vector<Line> front{
      {tr("TEST SHEET, FRONT")},
      {tr("This is the top of every page.")},
      {tr("Mark the edge of the sheet that went into the printer first,")},
      {tr("and whether this side lay up or down in the paper tray.")},
      {tr("See how the sheet came out: printed side up, or down.")},
  };
  // The choice for the backs, the line the test is for, stands out in large type.
  const std::vector<Line> back{
      {tr("TEST SHEET, BACK")},
      {tr("If this line stands upright behind the front's top line,")},
      {tr("the turn was right: turn the stack the same way for the booklet.")},
      {tr("If it stands upside down, turn the stack the other way round,")},
      {tr("bottom to top, or let the printer turn it by the other edge.")},
      {tr("Front came out printed side up: choose")},
      {tr("Print the Backs"), kChoiceFontSize},
      {tr("Front came out printed side down: choose")},
      {tr("Print the Backs Last to First"), kChoiceFontSize},
  };
  bool printed = false;
  if (PrintSide(front, QT_TR_NOOP("Quillory test sheet, front"), request.settings)) {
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
    printed =
        chosen == 0 && PrintSide(back, QT_TR_NOOP("Quillory test sheet, back"), request.settings);
  }
  if (dialogs) dialogs->RestoreSides();
  return printed;
}

bool TestSheet::PrintSide(const std::vector<Line>& lines, const char* name,
                          const booklet::PrintSettings& settings) {
  booklet::PrintFailure failure;
  const booklet::JobOutcome outcome = booklet::PrintJob(
      services_.printer, {tr(name).toStdString(), booklet::PaperSides::kOneSide},
      [&](booklet::Printer& printer, booklet::PrintFailure* why) {
        printer.SetEncoding(booklet::Encoding::kUtf8);
        // Every row within the printable width, whatever the language makes of the lines.
        const float width = printer.Paper().printable_width;
        const float right = width < 0 ? -1 : width - kTestSheetLeftTwips;
        float y = 0;
        for (const Line& line : lines) {
          printer.SetFontSize(line.size);
          printer.SetFontName(settings.font_name);
          printer.SetFontBold(true);
          for (const QString& row : WrapToFit(printer, line.text, kTestSheetLeftTwips, right)) {
            y += line.size * kRowTwipsPerPoint;
            printer.SetCurrentX(kTestSheetLeftTwips);
            printer.SetCurrentY(y);
            printer.Print(row.toStdString());
          }
        }
        return printer.EndDoc(why) ? booklet::BookletStatus::kPrinted
                                   : booklet::BookletStatus::kFailed;
      },
      &failure);
  if (outcome == booklet::JobOutcome::kFailed) {
    Tell(qt::PrintFailureMessage(failure, qt::PrintTask::kPage), true);
  }
  return outcome == booklet::JobOutcome::kPrinted;
}

}  // namespace quillory::windows
