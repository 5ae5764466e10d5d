// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QAbstractItemModel;
class QListView;
class QWidget;

namespace quillory::windows {

// The lists show the rows in the default print font.
QFont ListFont();

// The controls' own font: the classic small sans serif of desktop forms, narrow enough for the
// captions in their fixed places; where neither is installed, Liberation Sans, which has Arial's
// metrics.
QFont FormFont();

// A list of rows in the list font at `geometry`, showing `model`, one row selected at a time.
QListView* MakeList(QWidget* parent, const char* name, QRect geometry, const QString& tip,
                    QAbstractItemModel* model);

// Highlights row `row` and scrolls it into view at once, so that the selection is seen to move
// while a page prints.
void SelectRow(QListView* list, int row);

}  // namespace quillory::windows
