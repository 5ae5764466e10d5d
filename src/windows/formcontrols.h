// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

class QAbstractItemModel;
class QListView;
class QWidget;

namespace quillory::windows {

// The lists show the rows in the default print font.
QFont ListFont();

// The controls' own font: the classic small sans serif of desktop forms; where neither is
// installed, Liberation Sans, which has Arial's metrics. The layouts give each caption the room it
// needs in it.
QFont FormFont();

// A list of rows in the list font, showing `model`, one row selected at a time.
QListView* MakeList(QWidget* parent, const char* name, const QString& tip,
                    QAbstractItemModel* model);

// Lets a list or a text area take the room its window's layout gives it, shared by the stretch
// of its place there whatever its contents would ask for, and never less than `least`.
void LetGrow(QWidget* area, QSize least);

// Highlights row `row` and scrolls it into view at once, so that the selection is seen to move
// while a page prints.
void SelectRow(QListView* list, int row);

}  // namespace quillory::windows
