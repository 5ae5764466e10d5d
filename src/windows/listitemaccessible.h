// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractScrollArea>
#include <QAccessibleInterface>
#include <QPointer>

namespace quillory::windows {

// One line of a list view as an item of that list: what every such item tells an assistive
// tool, its name, place and state from the line it stands for. The list itself says which line
// that is and what it holds.
class ListItemAccessible : public QAccessibleInterface {
 public:
  explicit ListItemAccessible(QAbstractScrollArea* view) : view_(view) {}

  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override;

 protected:
  // The list view; null once it is gone.
  QAbstractScrollArea* View() const { return view_.data(); }

  // Asked only while the view is there: the line's text, where it is in the viewport, and
  // whether it is the view's current line.
  virtual QString LineText() const = 0;
  virtual QRect LineRect() const = 0;
  virtual bool IsCurrent() const = 0;

 private:
  QPointer<QAbstractScrollArea> view_;
};

}  // namespace quillory::windows
