// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <optional>

#include "qt/printdialogs.h"
#include "windows/services.h"

class QWidget;

namespace quillory::windows {

// Print Booklet's first question, how the paper goes through the printer, with the answer given
// last for the printer the booklet goes to offered first; and that answer filed under the printer
// the booklet went to. The printer is the one the printer port holds (qt::PrintDialogs), never one
// read again from the settings.
class PaperQuestion {
  // Its texts are Print Booklet's.
  Q_DECLARE_TR_FUNCTIONS(BookletPrinting)

 public:
  enum class How { kBothSides, kOneSide, kTestSheet, kCancel };

  PaperQuestion(const Services& services, QWidget* window);

  // Asks; `after_test_sheet` leads it with going on once a test sheet printed. With
  // `backs_turned` the printer that prints both sides turns the sheets on the long edge.
  How Ask(bool after_test_sheet, bool backs_turned = false);
  // Files the answer under the printer the booklet went to.
  void Remember(How how, const qt::PrintChoice& choice);

 private:
  void TellFailure(const booklet::PrintFailure& failure);

  Services services_;
  QWidget* window_;
};

}  // namespace quillory::windows
