// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "booklet/bookletprinter.h"

class QWidget;

namespace quillory::windows {

// Counts the rows that printing will cut, as booklet::CountCutRows does, on a thread of its own:
// measuring every row of a long book takes seconds, and the window keeps painting meanwhile. A
// count that takes a while shows its progress, with Cancel.
class CutRowCount {
  Q_DECLARE_TR_FUNCTIONS(CutRowCount)

 public:
  // A count that takes longer than this shows its progress, as a load does.
  static constexpr std::chrono::milliseconds kProgressDelay{333};

  // The rows that printing `sides` of `rows` on `printer` in `settings` would cut, in sections of
  // `sheets_per_section` sheets (0: one booklet); nothing when
  // the user cancelled, or the program quits meanwhile. The printer's paper is asked here, on the
  // window's thread; the counting thread asks the printer only to measure rows, and nothing else
  // uses the printer or changes the rows until it has ended: the user's input waits, and once
  // the progress shows, it keeps the window's commands back. `title` is the progress's.
  static std::optional<booklet::CutRows> Count(
      booklet::Printer& printer, const booklet::Document& rows,
      const std::vector<std::pair<std::int64_t, std::int64_t>>& sides,
      const booklet::PrintSettings& settings, QWidget* window, const QString& title,
      std::int64_t sheets_per_section = 0);
};

}  // namespace quillory::windows
