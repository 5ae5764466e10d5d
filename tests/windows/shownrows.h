#pragma once

// The rows a list of a window shows, whichever kind of list it is: the document rows stand in a
// list of their own making, the pages and the help in Qt's list views.

#include <QAbstractItemModel>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "windows/rowlistview.h"

namespace quillory::windows::standins {

inline QStringList ShownRows(const QWidget* parent, const char* name) {
  const QString object_name = QString::fromLatin1(name);
  QStringList rows;
  if (const auto* list = parent->findChild<RowListView*>(object_name)) {
    for (std::int64_t r = 0; r < list->RowCount(); ++r) rows << list->RowText(r);
  } else if (const auto* view = parent->findChild<QListView*>(object_name)) {
    const QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) rows << model->index(r, 0).data().toString();
  } else {
    ADD_FAILURE() << "no list " << name;
  }
  return rows;
}

}  // namespace quillory::windows::standins
