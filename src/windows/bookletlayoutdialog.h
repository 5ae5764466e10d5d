// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include "booklet/sheetlayout.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;

namespace quillory::windows {

class SheetMiniature;

// Booklet Layout: how the booklet's sheets are laid out for binding and for the printer at hand.
// Each choice has a line that says what it does, and a miniature of a sheet side shows them as
// they change. Reset puts every control back to its default; OK keeps what the controls show.
class BookletLayoutDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit BookletLayoutDialog(QWidget* parent = nullptr);

  // The controls show `layout`: a paper the dialog does not offer shows as the printer's own.
  void SetLayout(const booklet::SheetLayout& layout);
  // The layout the controls show.
  booklet::SheetLayout Layout() const;
  // Names the printer the backs' choices are kept for; empty for a file, or no printer chosen.
  void SetBacksPrinter(const QString& printer);

 private:
  // The choices for every book: the space at the fold, the paper, its thickness, the marks.
  QGroupBox* SheetChoices();
  // The choices for the printer at hand: the backs turned and shifted, and for which printer.
  QGroupBox* BackChoices();
  // Reset, OK and Cancel, where the desktop puts them.
  QDialogButtonBox* Buttons();
  void ShowInMiniature();

  QDoubleSpinBox* gutter_ = nullptr;
  QComboBox* paper_ = nullptr;
  QDoubleSpinBox* thickness_ = nullptr;
  QCheckBox* marks_ = nullptr;
  QCheckBox* turn_ = nullptr;
  QDoubleSpinBox* shift_x_ = nullptr;
  QDoubleSpinBox* shift_y_ = nullptr;
  QLabel* backs_printer_ = nullptr;
  SheetMiniature* miniature_ = nullptr;
};

}  // namespace quillory::windows
