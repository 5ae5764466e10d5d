// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

namespace quillory::windows {

// What the program is, which version, under which licence and where it comes from; opened from
// the help window.
class QuilloryAbout final : public QDialog {
  Q_OBJECT

 public:
  explicit QuilloryAbout(QWidget* parent);

  // The project's home, where its sources and releases are.
  static QString Home();
};

}  // namespace quillory::windows
