#pragma once

#include <QAbstractListModel>

#include "booklet/document.h"

namespace quillory::windows {

// The document rows as a list: rows are read from the core's document and decoded only when a
// view asks for them, so a book of millions of rows costs no copy.
class DocumentModel final : public QAbstractListModel {
  Q_OBJECT

 public:
  DocumentModel(const booklet::Document& rows, QObject* parent);

  // Call once the document has changed: the views read its rows anew.
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const booklet::Document& rows_;
  int count_ = 0;  // the rows shown, as of the last Refresh
};

}  // namespace quillory::windows
