// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class QListView;

namespace quillory::windows {

// One line of a list that offers its lines as a text too (ListTextAccessible), as an item of
// that list.
class ListLineAccessible final : public QAccessibleInterface {
 public:
  ListLineAccessible(QListView* view, int row) : view_(view), row_(row) {}

  bool isValid() const override;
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

  int Row() const { return row_; }

 private:
  QPointer<QListView> view_;
  int row_;
};

}  // namespace quillory::windows
