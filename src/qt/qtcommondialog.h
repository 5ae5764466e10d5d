// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <string_view>

#include "qt/commondialog.h"

namespace quillory::qt {

class MessageBoxes;
class QtPrinter;
class RecentBooks;

// The common dialog on Qt's file dialog and print dialog. The print dialog sets up the printer the
// program prints on; when there is none to set up, a message says why.
class QtCommonDialog final : public CommonDialog {
 public:
  QtCommonDialog(QtPrinter& printer, MessageBoxes& messages)
      : printer_(printer), messages_(messages) {}

  std::optional<std::string> ShowOpen(QWidget* parent, const std::string& start_dir,
                                      std::string_view filter) override;
  void ShowPrinter(QWidget* parent, const std::string& book_path) override;

  // The open-file dialog offers the folders of these books in its history and its side bar.
  void OfferRecentBooks(const RecentBooks* recent) { recent_ = recent; }

 private:
  QtPrinter& printer_;
  MessageBoxes& messages_;
  const RecentBooks* recent_ = nullptr;
};

// A Filter text as the file dialog's name filters: each pair "description|pattern" becomes
// "description (pattern)", with the ";" between several patterns turned into the blank the file
// dialog expects. A description without a pattern is left out.
QStringList NameFilters(std::string_view filter);

}  // namespace quillory::qt
