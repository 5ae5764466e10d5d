// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/pagemodel.h"

#include "qt/qttext.h"

namespace quillory::windows {

// Decodes a page's rows into its own strings and serves them to the attached views. The swap
// stands between the two reset calls, so the views drop their old indexes and read the rows anew.
void PageModel::SetPage(const booklet::Book& book, const booklet::PageRows& rows) {
  beginResetModel();
  rows_.clear();
  for (const std::string_view row : rows) {
    rows_ << qt::DecodeShownText(row, book.rows.encoding());
  }
  endResetModel();
}

int PageModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: a row, asked as a parent, has no rows below it.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant PageModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_.size()) return {};
  return rows_[index.row()];
}

}  // namespace quillory::windows
