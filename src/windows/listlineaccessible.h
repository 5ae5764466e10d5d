// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/listitemaccessible.h"

class QListView;

namespace quillory::windows {

// One line of a list that offers its lines as a text too (ListTextAccessible), as an item of
// that list.
class ListLineAccessible final : public ListItemAccessible {
 public:
  ListLineAccessible(QListView* view, int row);

  bool isValid() const override;

  int Row() const { return row_; }

 private:
  QListView* List() const;
  QString LineText() const override;
  QRect LineRect() const override;
  bool IsCurrent() const override;

  int row_;
};

}  // namespace quillory::windows
