// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "windows/services.h"

class QListView;
class QPushButton;
class QStringListModel;

namespace quillory::windows {

class QuilloryAbout;
class QuilloryTextEdit;

// Shows the help file, one list row per line, and opens the help editor on it.
class QuilloryHelp final : public QWidget {
  Q_OBJECT

 public:
  explicit QuilloryHelp(const Services& services, QWidget* parent = nullptr);

  // Shows the window, or brings it to the front, and makes it the active window.
  void Open();

  // Reloads the list from the help file; runs each time the window becomes the program's active
  // window.
  void Activate();

  // The help editor, a window of its own that this window owns.
  QuilloryTextEdit* HelpEdit() const { return help_edit_; }

  // Shows the About window, or brings it to the front.
  void OpenAbout();

 private:
  const booklet::TextFiles& files_;
  qt::MessageBoxes& messages_;
  const QString data_dir_;

  QStringListModel* rows_;
  QListView* lstHelp_;
  QPushButton* cmdEditHelp_;
  QPushButton* cmdAbout_;
  QuilloryTextEdit* help_edit_;
  QuilloryAbout* about_ = nullptr;  // made when first opened
};

}  // namespace quillory::windows
