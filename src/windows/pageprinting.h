// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

#include "booklet/book.h"
#include "booklet/spread.h"
#include "windows/bookstate.h"
#include "windows/services.h"

class QWidget;

namespace quillory::windows {

// The Print This Page command, a command object made for each use: the sheet side of the page in
// the page field, on the printer Printer Setup chose, its rows highlighted in the page lists as
// they print. Before anything is sent it says what would go wrong: no such page, a queue that would
// hold or refuse the page, rows that will be cut.
class PagePrinting {
  Q_DECLARE_TR_FUNCTIONS(PagePrinting)

 public:
  // What the command does to the window that shows the page.
  struct View {
    // Shows the spread of the state's page in the page lists, and returns it.
    std::function<booklet::Spread()> show_spread;
    // Highlights row `row` in both page lists, at once.
    std::function<void(int row)> select_row;
    // Puts `text` in the page field, which sets the state's page.
    std::function<void(const QString& text)> set_page;
  };

  PagePrinting(const Services& services, QWidget* window, View view);

  // Prints the sheet side of the state's page; without a book, or outside the booklet, it says so.
  void Run(const BookState& state);
  // The user answered the cut rows with Wrap Long Lines: nothing was printed, and the window is
  // to wrap them.
  bool WrapAsked() const { return wrap_asked_; }

  // The pages there are, as the page field's tooltip and the command say it.
  static QString PagesThatExist(const booklet::Book& book);

 private:
  void TellError(const QString& text);

  Services services_;
  QWidget* window_;
  View view_;
  bool wrap_asked_ = false;
};

}  // namespace quillory::windows
