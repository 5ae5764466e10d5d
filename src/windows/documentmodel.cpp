#include "windows/documentmodel.h"

#include <algorithm>
#include <limits>

#include "platform/qttext.h"

namespace quillory::windows {

DocumentModel::DocumentModel(const booklet::Document& rows, QObject* parent)
    : QAbstractListModel(parent), rows_(rows) {
  Refresh();
}

void DocumentModel::Refresh() {
  beginResetModel();
  // A list view counts its rows in int; a larger book shows as many as it can.
  count_ = static_cast<int>(std::min<std::int64_t>(rows_.size(), std::numeric_limits<int>::max()));
  endResetModel();
}

int DocumentModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : count_;
}

QVariant DocumentModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= count_) return {};
  return platform::DecodeShownText(rows_.Row(index.row()), rows_.encoding());
}

}  // namespace quillory::windows
