// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QList>

class QWidget;

namespace quillory::windows {

// A plain container of controls as a screen reader sees it: the controls it shows, and none that
// it hides. Qt's own offers hidden controls too, which hold state and are nothing to read.
class ControlsAccessible final : public QAccessibleWidget {
 public:
  explicit ControlsAccessible(QWidget* container);

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;

 private:
  QList<QWidget*> Shown() const;
};

// Keeps the controls that `container` hides out of the screen readers' reach.
void KeepHiddenControlsOut(QWidget* container);

}  // namespace quillory::windows
