// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/listtextaccessible.h"

#include <QAccessible>
#include <QListView>
#include <QStringList>
#include <QVariant>
#include <algorithm>

#include "windows/listlineaccessible.h"

namespace quillory::windows {
namespace {

// Marks a list view whose lines are offered as a text too.
constexpr char kAsText[] = "quilloryOfferedAsText";

QAccessibleInterface* MakeListTextAccessible(const QString&, QObject* object) {
  auto* view = qobject_cast<QListView*>(object);
  // Qt offers the factory other objects too; null leaves them, and list views without the mark, to
  // the interface they would have anyway.
  if (!view || !view->property(kAsText).toBool()) return nullptr;
  return new ListTextAccessible(view);
}

}  // namespace

ListTextAccessible::ListTextAccessible(QListView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

ListTextAccessible::~ListTextAccessible() {
  // The items are registered with Qt and owned there, so they are deleted by their ids.
  for (const auto& [row, id] : items_) QAccessible::deleteAccessibleInterface(id);
}

void* ListTextAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The base class does not know of the text interface, so a tool finds it only through this
  // answer.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QListView* ListTextAccessible::View() const { return static_cast<QListView*>(widget()); }

int ListTextAccessible::childCount() const { return View()->model()->rowCount(); }

QAccessibleInterface* ListTextAccessible::child(int index) const {
  // This also catches the row -1 that focusChild() passes when the list has no current line.
  if (index < 0 || index >= childCount()) return nullptr;
  // A line asked for again gets the same interface, so a tool can recognise it.
  if (const auto found = items_.find(index); found != items_.end()) {
    return QAccessible::accessibleInterface(found->second);
  }
  auto* item = new ListLineAccessible(View(), index);
  items_.emplace(index, QAccessible::registerAccessibleInterface(item));
  return item;
}

int ListTextAccessible::indexOfChild(const QAccessibleInterface* child) const {
  const auto* item = dynamic_cast<const ListLineAccessible*>(child);
  // The parent is compared because a line item of another list has the same type and could have
  // the same row.
  if (item == nullptr || item->parent() != this || item->Row() >= childCount()) return -1;
  return item->Row();
}

QAccessibleInterface* ListTextAccessible::focusChild() const {
  if (!View()->hasFocus()) return nullptr;
  return child(View()->currentIndex().row());
}

QString ListTextAccessible::Text() const {
  QStringList lines;
  const QAbstractItemModel* model = View()->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    lines << model->index(row, 0).data().toString();
  }
  return lines.join(QLatin1Char('\n'));
}

int ListTextAccessible::LineStart(int line) const {
  int start = 0;
  const QAbstractItemModel* model = View()->model();
  for (int row = 0; row < line && row < model->rowCount(); ++row) {
    // The 1 counts the line feed after the line. For the lines "ab", "" and "cde" the starts are
    // 0, 3 and 4.
    start += static_cast<int>(model->index(row, 0).data().toString().size()) + 1;
  }
  return start;
}

int ListTextAccessible::LineAt(int offset) const {
  const QAbstractItemModel* model = View()->model();
  int start = 0;
  for (int row = 0; row < model->rowCount(); ++row) {
    start += static_cast<int>(model->index(row, 0).data().toString().size()) + 1;
    // A line feed belongs to the line it ends: with "ab", "" and "cde", offset 2 is in row 0, 3 in
    // row 1 and 4 in row 2.
    if (offset < start) return row;
  }
  // An offset past the end counts as the last line; an empty list gives 0 instead of -1.
  return std::max(0, model->rowCount() - 1);
}

int ListTextAccessible::cursorPosition() const {
  // Without a current line the row is -1, which is taken as the first line.
  return LineStart(std::max(0, View()->currentIndex().row()));
}

void ListTextAccessible::setCursorPosition(int position) {
  // The place within the line is lost: with "ab", "" and "cde", setting 5 picks row 2, and
  // cursorPosition() then says 4.
  View()->setCurrentIndex(View()->model()->index(LineAt(position), 0));
}

QString ListTextAccessible::text(int start, int end) const {
  const QString all = Text();
  start = std::clamp(start, 0, static_cast<int>(all.size()));
  // A negative end means the end of the text. The start is clamped first and serves as the lower
  // limit here, so the length is never negative.
  end =
      std::clamp(end < 0 ? static_cast<int>(all.size()) : end, start, static_cast<int>(all.size()));
  return all.mid(start, end - start);
}

int ListTextAccessible::characterCount() const { return static_cast<int>(Text().size()); }

QRect ListTextAccessible::characterRect(int offset) const {
  QListView* view = View();
  // Each character gets the rectangle of its whole line, as the view knows no smaller place.
  const QRect line = view->visualRect(view->model()->index(LineAt(offset), 0));
  if (line.isEmpty()) return {};
  return QRect(view->viewport()->mapToGlobal(line.topLeft()), line.size());
}

int ListTextAccessible::offsetAtPoint(const QPoint& point) const {
  QListView* view = View();
  const QModelIndex index = view->indexAt(view->viewport()->mapFromGlobal(point));
  // A point on a line gives the offset of the line's start, a point on no line gives -1.
  return index.isValid() ? LineStart(index.row()) : -1;
}

void ListTextAccessible::scrollToSubstring(int start, int) {
  View()->scrollTo(View()->model()->index(LineAt(start), 0));
}

QString ListTextAccessible::attributes(int offset, int* start, int* end) const {
  *start = *end = offset;  // plain text: no attributes anywhere
  return {};
}

void OfferAsText(QListView* view) {
  // A static local runs this once, however many views are offered, so the factory is not installed
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(&MakeListTextAccessible);
    return true;
  }();
  (void)installed;
  // The mark has to be set before a tool first asks for the view, since Qt keeps the interface it
  // has made for an object.
  view->setProperty(kAsText, true);
}

}  // namespace quillory::windows
