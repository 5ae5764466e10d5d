// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "booklet/printrequest.h"
#include "windows/services.h"

class QWidget;

namespace quillory::windows {

// Print Booklet's test sheet: one sheet printed on both sides, one side at a time, whose lines
// show how the printer takes a turned-over stack back and which choice to take for the backs. A
// cross with a millimetre scale stands at the same place of the sheet on both sides, at the fold:
// held against the light, the back shows how far its print lies from the front's.
class TestSheet {
  Q_DECLARE_TR_FUNCTIONS(TestSheet)

 public:
  // `title` is the command's, for its messages.
  TestSheet(const Services& services, QWidget* window, QString title);

  // Asks for a printer (the one for the request's book), prints the front in the request's font,
  // asks for the sheet to be turned over, then prints the back, laid out as the request's layout
  // lays out a booklet's backs. A file is refused: the test is for paper. True when both sides
  // went to the printer.
  bool Print(const booklet::PrintRequest& request);

 private:
  // A line of the sheet, wrapped into rows that fit the paper, in type of `size` points.
  struct Line {
    QString text;
    float size = 20;
  };
  // A row of a side as it prints: its text, type size and top (twips).
  struct Row {
    QString text;
    float size;
    float y;
  };
  // The rows of `lines` on the printer's paper, from the top of the printable area down.
  std::vector<Row> Rows(const std::vector<Line>& lines, const std::string& font_name);
  // Prints one side: its rows and the scale centred at the fold and `scale_y` down; a back is
  // laid out as `back_layout` asks.
  bool PrintSide(const std::vector<Row>& rows, const char* name, const std::string& font_name,
                 float scale_y, const booklet::SheetLayout* back_layout);
  void Tell(const QString& text, bool exclamation);

  Services services_;
  QWidget* window_;
  QString title_;
};

}  // namespace quillory::windows
