// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <unordered_map>

class QListView;

namespace quillory::windows {

// A list view of lines, such as the help text, as a screen reader sees it: a list whose items
// are its lines, and the whole text as well, one line to a line, to be read on as a text is.
class ListTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ListTextAccessible(QListView* view);
  ~ListTextAccessible() override;

  void* interface_cast(QAccessible::InterfaceType type) override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* focusChild() const override;

  // The text: the lines, each ended by a line feed but the last. Nothing of it can be selected.
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  // The cursor stands at the start of the current line, and moving it moves the current line.
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int start, int end) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int start, int end) override;
  QString attributes(int offset, int* start, int* end) const override;

  using QAccessibleWidget::text;

 private:
  QListView* View() const;
  QString Text() const;
  // The line that holds the character at `offset`, and where a line starts.
  int LineAt(int offset) const;
  int LineStart(int line) const;

  mutable std::unordered_map<int, QAccessible::Id> items_;
};

// Has screen readers offer the lines of `view` as a text too.
void OfferAsText(QListView* view);

}  // namespace quillory::windows
