// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/testsheet.h"

#include <QFile>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <optional>
#include <utility>

#include "booklet/bookletprinter.h"
#include "booklet/printer.h"
#include "booklet/printjob.h"
#include "booklet/sheetgeometry.h"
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
// How to read the scale stands in smaller type.
constexpr float kScaleHelpFontSize = 14;

// The scale: a cross whose arms reach past ±10 mm, a tick at every millimetre (longer at every
// fifth), numbered at the ends in small type, under the rows and clear of them.
constexpr auto kTwipsPerMm = static_cast<float>(booklet::kTwipsPerMm);
constexpr int kScaleMm = 10;
constexpr float kArmMm = 12;
constexpr float kTickMm = 1.2f;
constexpr float kLongTickMm = 2.5f;
constexpr float kLabelFontSize = 7;
constexpr float kLabelGapMm = 1;
constexpr float kScaleGapMm = 16;  // from the last row's top to the cross

// A cross at (x, y) twips with a millimetre scale on each arm: X along the horizontal arm, to the
// right, Y along the vertical one, downward.
void DrawScale(booklet::Printer& printer, const std::string& font_name, float x, float y) {
  const float mm = kTwipsPerMm;
  const float arm = kArmMm * mm;
  printer.DrawLine(x - arm, y, x + arm, y);
  printer.DrawLine(x, y - arm, x, y + arm);
  for (int k = -kScaleMm; k <= kScaleMm; ++k) {
    if (k == 0) continue;
    const float tick = (k % 5 == 0 ? kLongTickMm : kTickMm) * mm;
    printer.DrawLine(x + static_cast<float>(k) * mm, y, x + static_cast<float>(k) * mm, y + tick);
    printer.DrawLine(x - tick, y + static_cast<float>(k) * mm, x, y + static_cast<float>(k) * mm);
  }
  printer.SetFontSize(kLabelFontSize);
  printer.SetFontName(font_name);
  printer.SetFontBold(false);
  const float width = printer.CharacterWidth(font_name, kLabelFontSize);
  const float digit = width > 0 ? width : kLabelFontSize * 12;
  const float height = kLabelFontSize * 20;
  const auto label = [&](const std::string& text, float left, float top) {
    printer.SetCurrentX(left);
    printer.SetCurrentY(top);
    printer.Print(text);
  };
  for (const int k : {-kScaleMm, kScaleMm}) {
    const std::string number = std::to_string(k);
    const float half = digit * static_cast<float>(number.size()) / 2;
    const float along = static_cast<float>(k) * mm;
    label(number, x + along - half, y + (kLongTickMm + kLabelGapMm) * mm);
    label(number, x - (kLongTickMm + kLabelGapMm) * mm - 2 * half, y + along - height / 2);
  }
  label("X", x + arm + kLabelGapMm * mm, y - height / 2);
  label("Y", x - digit / 2, y + arm + kLabelGapMm * mm);
}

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
  const std::string& font_name = request.settings.font_name;
  const booklet::SheetLayout& layout = request.settings.layout;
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
      {layout.turn_backs
           ? tr("The backs are turned for the printer now: if this side stands upside down, do not "
                "choose “Turn the backs”.")
           : tr("A printer that prints both sides on the long edge: choose “Turn the backs”.")},
      {tr("Front came out printed side up: choose")},
      {tr("Print the Backs"), kChoiceFontSize},
      {tr("Front came out printed side down: choose")},
      {tr("Print the Backs Last to First"), kChoiceFontSize},
      {tr("Hold the sheet against the light, this side towards you: where the front's cross falls "
          "on this side's scale is how far the backs are to move, X to the right and Y down, in "
          "millimetres. Add it to the backs' shift."),
       kScaleHelpFontSize},
  };
  // The scale stands at the same place on both sides, under the longer side's rows.
  const std::vector<Row> front_rows = Rows(front, font_name);
  const std::vector<Row> back_rows = Rows(back, font_name);
  float last_row = 0;
  for (const std::vector<Row>* rows : {&front_rows, &back_rows}) {
    if (!rows->empty()) last_row = std::max(last_row, rows->back().y);
  }
  const float scale_y = last_row + kScaleGapMm * kTwipsPerMm;
  bool printed = false;
  if (PrintSide(front_rows, QT_TR_NOOP("Quillory test sheet, front"), font_name, scale_y,
                nullptr)) {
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
    printed = chosen == 0 && PrintSide(back_rows, QT_TR_NOOP("Quillory test sheet, back"),
                                       font_name, scale_y, &layout);
  }
  if (dialogs) dialogs->RestoreSides();
  return printed;
}

std::vector<TestSheet::Row> TestSheet::Rows(const std::vector<Line>& lines,
                                            const std::string& font_name) {
  booklet::Printer& printer = services_.printer;
  printer.SetEncoding(booklet::Encoding::kUtf8);
  // Every row within the printable width, whatever the language makes of the lines.
  const float width = printer.Paper().printable_width;
  const float right = width < 0 ? -1 : width - kTestSheetLeftTwips;
  std::vector<Row> rows;
  float y = 0;
  float above = 0;  // the type size of the row above
  for (const Line& line : lines) {
    printer.SetFontSize(line.size);
    printer.SetFontName(font_name);
    printer.SetFontBold(true);
    for (const QString& row : WrapToFit(printer, line.text, kTestSheetLeftTwips, right)) {
      // A row under larger type stands clear of it.
      y += std::max(line.size, above) * kRowTwipsPerPoint;
      above = line.size;
      rows.push_back({row, line.size, y});
    }
  }
  return rows;
}

bool TestSheet::PrintSide(const std::vector<Row>& rows, const char* name,
                          const std::string& font_name, float scale_y,
                          const booklet::SheetLayout* back_layout) {
  booklet::PrintFailure failure;
  const booklet::JobOutcome outcome = booklet::PrintJob(
      services_.printer, {tr(name).toStdString(), booklet::PaperSides::kOneSide},
      [&](booklet::Printer& printer, booklet::PrintFailure* why) {
        if (back_layout) booklet::LayOutBack(printer, *back_layout);
        printer.SetEncoding(booklet::Encoding::kUtf8);
        for (const Row& row : rows) {
          printer.SetFontSize(row.size);
          printer.SetFontName(font_name);
          printer.SetFontBold(true);
          printer.SetCurrentX(kTestSheetLeftTwips);
          printer.SetCurrentY(row.y);
          printer.Print(row.text.toStdString());
        }
        // At the fold, the one place that stays where it is however the sheet is turned over.
        const booklet::PaperGeometry paper = printer.Paper();
        const float fold = paper.middle >= 0 ? paper.middle : paper.printable_width / 2;
        if (fold >= 0) DrawScale(printer, font_name, fold, scale_y);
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
