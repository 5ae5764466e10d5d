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
// show how the printer takes a turned-over stack back and which choice to take for the backs.
class TestSheet {
  Q_DECLARE_TR_FUNCTIONS(TestSheet)

 public:
  // `title` is the command's, for its messages.
  TestSheet(const Services& services, QWidget* window, QString title);

  // Asks for a printer (the one for the request's book), prints the front in the request's font,
  // asks for the sheet to be turned over, then prints the back. A file is refused: the test is
  // for paper. True when both sides went to the printer.
  bool Print(const booklet::PrintRequest& request);

 private:
  // A line of the sheet, wrapped into rows that fit the paper, in type of `size` points.
  struct Line {
    QString text;
    float size = 20;
  };
  bool PrintSide(const std::vector<Line>& lines, const char* name,
                 const booklet::PrintSettings& settings);
  void Tell(const QString& text, bool exclamation);

  Services services_;
  QWidget* window_;
  QString title_;
};

}  // namespace quillory::windows
