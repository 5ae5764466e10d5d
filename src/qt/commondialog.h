// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace quillory::qt {

// The common dialog component: an open-file dialog and a printer dialog; a seam so that tests can
// script them.
class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  // Shows the open-file dialog, starting in the folder `start_dir` with the file types of
  // `filter` (pairs of description and pattern, all separated by "|"), and returns when it closes:
  // the chosen path as the system's bytes, or nothing when the user cancels.
  virtual std::optional<std::string> ShowOpen(QWidget* parent, const std::string& start_dir,
                                              std::string_view filter) = 0;

  // Shows the printer dialog, where the user sets up the printer, and returns when it closes. A
  // PDF file is proposed under the name of the book at `book_path` (the system's bytes; empty for
  // none).
  virtual void ShowPrinter(QWidget* parent, const std::string& book_path) = 0;
};

}  // namespace quillory::qt
