// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/layoutchoices.h"

#include "qt/settings.h"

namespace quillory::windows {
namespace {

using booklet::SheetLayout;

// A remembered length within [least, most], else the default.
double Length(const qt::Settings& settings, qt::Choice<double> choice, double least, double most,
              const QString& which = {}) {
  const std::optional<double> mm = settings.Recall(choice, which);
  // Both limits are themselves allowed. A length outside them is dropped, not moved to the nearest
  // limit: with 0 and 10 as limits, 10 stays 10 but 10.5 gives 0. A NaN fails both comparisons and
  // gives 0 too.
  return mm && *mm >= least && *mm <= most ? *mm : 0;
}

}  // namespace

QString BacksPrinter(const qt::Settings& settings) {
  // The print file is looked at first, so a printer name still in the settings does not count
  // while printing goes into a file.
  if (qt::RecallPrintFile(settings)) return {};
  return settings.Recall(qt::choices::kPrinterName).value_or(QString());
}

SheetLayout RecallSheetLayout(const qt::Settings& settings) {
  SheetLayout layout;
  layout.gutter_mm = Length(settings, qt::choices::kGutter, 0, SheetLayout::kMostGutterMm);
  layout.creep_mm = Length(settings, qt::choices::kPaperThickness, 0, SheetLayout::kMostCreepMm);
  if (const auto name = settings.Recall(qt::choices::kPaperName)) {
    // A name that PaperNamed does not find gives a default PaperSize, so an unknown name never
    // reaches the layout.
    layout.paper = booklet::PaperNamed(name->toStdString()).value_or(booklet::PaperSize{});
  }
  layout.marks = settings.Recall(qt::choices::kMarks).value_or(false);
  return WithBacksOf(settings, BacksPrinter(settings), layout);
}

// Works on its own copy of the layout and overwrites all three back fields. What is not remembered
// for this printer becomes false or 0 and does not keep the value passed in, so one printer's
// backs never carry over to another.
SheetLayout WithBacksOf(const qt::Settings& settings, const QString& printer, SheetLayout layout) {
  constexpr double kMost = SheetLayout::kMostShiftMm;
  layout.turn_backs = settings.Recall(qt::choices::kTurnBacks, printer).value_or(false);
  // A shift can go either way, hence the negative lower limit, where gutter and creep start at 0.
  layout.back_shift_x_mm = Length(settings, qt::choices::kBackShiftX, -kMost, kMost, printer);
  layout.back_shift_y_mm = Length(settings, qt::choices::kBackShiftY, -kMost, kMost, printer);
  return layout;
}

void RememberSheetLayout(qt::Settings& settings, const SheetLayout& layout) {
  settings.Remember(qt::choices::kGutter, layout.gutter_mm);
  settings.Remember(qt::choices::kPaperThickness, layout.creep_mm);
  // Only the name is kept; RecallSheetLayout looks the size up again by it.
  settings.Remember(qt::choices::kPaperName, QString::fromStdString(layout.paper.name));
  settings.Remember(qt::choices::kMarks, layout.marks);
  // The same key that RecallSheetLayout reads under, so the backs come back as long as the printer
  // choice stays the same.
  const QString printer = BacksPrinter(settings);
  settings.Remember(qt::choices::kTurnBacks, layout.turn_backs, printer);
  settings.Remember(qt::choices::kBackShiftX, layout.back_shift_x_mm, printer);
  settings.Remember(qt::choices::kBackShiftY, layout.back_shift_y_mm, printer);
}

}  // namespace quillory::windows
