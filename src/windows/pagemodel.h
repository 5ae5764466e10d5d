// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include "booklet/book.h"
#include "booklet/spread.h"

namespace quillory::windows {

// One page of the current spread as a list of its rows; empty until the first page is set. The
// rows are decoded when set, as the book's encoding says, so the list never refers to a document
// a later load replaced.
class PageModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  explicit PageModel(QObject* parent) : QAbstractListModel(parent) {}

  void SetPage(const booklet::Book& book, const booklet::PageRows& rows);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  QStringList rows_;
};

}  // namespace quillory::windows
