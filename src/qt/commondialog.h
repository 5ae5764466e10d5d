#pragma once

#include <string>

class QWidget;

namespace quillory::platform {

// The common dialog component: an open-file dialog, a printer dialog, and two font values that
// the program keeps here as its print settings. The properties are plain values the program sets
// and reads back unchanged; a seam so that tests can script the dialogs.
class CommonDialog {
 public:
  virtual ~CommonDialog() = default;

  // Shows the open-file dialog, starting in InitDir with the file types of Filter, and returns when
  // it closes. FileName then holds the chosen path; when the user cancels it keeps what it held.
  virtual void ShowOpen(QWidget* parent) = 0;

  // Shows the printer dialog, where the user sets up the printer, and returns when it closes.
  virtual void ShowPrinter(QWidget* parent) = 0;

  std::string InitDir;   // the folder the open-file dialog starts in
  std::string Filter;    // pairs of description and pattern, all separated by "|"
  std::string FileName;  // the chosen path; empty until the first choice
  std::string FontName;
  float FontSize = 0;  // points
};

}  // namespace quillory::platform
