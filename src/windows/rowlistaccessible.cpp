// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/rowlistaccessible.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "windows/rowlistview.h"

namespace quillory::windows {
namespace {

// Presents a long row list to assistive technology without an accessible object for every row. The
// factory here gives a RowListView a RowListAccessible, which offers as children just the rows
// near the visible ones and makes a RowAccessible when a row is first asked for. Those items are
// cached by row number, while child indexes count from the first offered row and so shift as the
// view scrolls. The Notify functions follow a change in the view: stale items are dropped first,
// then the event is sent.
QAccessibleInterface* MakeRowListAccessible(const QString&, QObject* object) {
  if (auto* view = qobject_cast<RowListView*>(object)) return new RowListAccessible(view);
  return nullptr;
}

RowListAccessible* ListOf(RowListView* view) {
  return dynamic_cast<RowListAccessible*>(QAccessible::queryAccessibleInterface(view));
}

// A negative child leaves the event about the list itself; otherwise it names the child at that
// index.
void Send(RowListView* view, QAccessible::Event type, int child = -1) {
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(view, type);
  if (child >= 0) event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

RowListAccessible::RowListAccessible(RowListView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

RowListAccessible::~RowListAccessible() { DropItems(true); }

RowListView* RowListAccessible::View() const { return static_cast<RowListView*>(widget()); }

std::int64_t RowListAccessible::FirstOffered() const {
  return std::max<std::int64_t>(0, View()->TopRow() - View()->VisibleRowCount());
}

// Offers up to one page before the visible rows and one after: with top row 100, 20 visible and
// 1000 rows, rows 80 to 139 make 60 children. An empty list gives 0.
int RowListAccessible::childCount() const {
  const RowListView* view = View();
  const std::int64_t end =
      std::min(view->RowCount(), view->TopRow() + 2 * std::int64_t{view->VisibleRowCount()});
  return static_cast<int>(std::max<std::int64_t>(0, end - FirstOffered()));
}

QAccessibleInterface* RowListAccessible::RowItem(std::int64_t row) const {
  const std::int64_t first = FirstOffered();
  if (row < first || row >= first + childCount()) return nullptr;
  if (const auto found = items_.find(row); found != items_.end()) {
    return QAccessible::accessibleInterface(found->second);
  }
  auto* item = new RowAccessible(View(), row);
  // Qt's accessibility cache owns the item from here on; the map keeps only its id, so an item
  // must be released through DropItems.
  items_.emplace(row, QAccessible::registerAccessibleInterface(item));
  return item;
}

QAccessibleInterface* RowListAccessible::child(int index) const {
  if (index < 0) return nullptr;
  return RowItem(FirstOffered() + index);
}

int RowListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* item = dynamic_cast<const RowAccessible*>(child);
  if (item == nullptr || item->parent() != this) return -1;
  const std::int64_t index = item->Row() - FirstOffered();
  return index >= 0 && index < childCount() ? static_cast<int>(index) : -1;
}

QAccessibleInterface* RowListAccessible::childAt(int x, int y) const {
  const RowListView* view = View();
  return RowItem(view->RowAt(view->viewport()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface* RowListAccessible::focusChild() const {
  if (!View()->hasFocus()) return nullptr;
  return RowItem(View()->CurrentRow());
}

// Without `all`, items of rows still offered survive, so a client keeps the same object for them
// across a scroll.
void RowListAccessible::DropItems(bool all) {
  if (items_.empty()) return;
  // All of them when the view may be gone already.
  const std::int64_t first = all ? 0 : FirstOffered();
  const std::int64_t end = all ? 0 : first + childCount();
  // Rows are collected first because erasing inside the loop would invalidate its iterator.
  std::vector<std::int64_t> dropped;
  for (const auto& [row, id] : items_) {
    if (all || row < first || row >= end) dropped.push_back(row);
  }
  for (const std::int64_t row : dropped) {
    QAccessible::deleteAccessibleInterface(items_[row]);
    items_.erase(row);
  }
}

RowAccessible::RowAccessible(RowListView* view, std::int64_t row)
    : ListItemAccessible(view), row_(row) {}

RowListView* RowAccessible::Rows() const { return static_cast<RowListView*>(View()); }

// An item can outlast its row when the list gets shorter, or its view.
bool RowAccessible::isValid() const { return Rows() && row_ < Rows()->RowCount(); }

QString RowAccessible::LineText() const { return Rows()->RowText(row_); }

QRect RowAccessible::LineRect() const { return Rows()->RowRect(row_); }

bool RowAccessible::IsCurrent() const { return row_ == Rows()->CurrentRow(); }

void InstallRowListAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(MakeRowListAccessible);
    return true;
  }();
  (void)installed;
}

void NotifyRowsReplaced(RowListView* view) {
  if (RowListAccessible* list = ListOf(view)) list->DropItems(true);
  Send(view, QAccessible::ObjectReorder);
}

// Call once the view has its new top row, since the range to keep is computed from it.
void NotifyRowsScrolled(RowListView* view) {
  if (RowListAccessible* list = ListOf(view)) list->DropItems(false);
  Send(view, QAccessible::VisibleDataChanged);
}

void NotifyCurrentRow(RowListView* view) {
  RowListAccessible* list = ListOf(view);
  if (list == nullptr || !QAccessible::isActive()) return;
  const std::int64_t index = view->CurrentRow() - list->FirstOffered();
  // A current row scrolled out of the offered range has no child index, so nothing is announced.
  if (index < 0 || index >= list->childCount()) return;
  Send(view, QAccessible::Selection, static_cast<int>(index));
  if (view->hasFocus()) Send(view, QAccessible::Focus, static_cast<int>(index));
}

}  // namespace quillory::windows
