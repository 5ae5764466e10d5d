// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/formcontrols.h"

#include <QFontDatabase>
#include <QListView>
#include <QStringList>

#include "booklet/spreadprinter.h"

namespace quillory::windows {

QFont ListFont() {
  QFont font(QString::fromLatin1(booklet::kDefaultPrintFontName));
  font.setPointSizeF(booklet::kDefaultPrintFontSize);
  font.setStyleHint(QFont::TypeWriter);  // a monospaced stand-in where the font is missing
  return font;
}

// A family that is not installed is left out, not left to the font system's aliases: looking
// through them to find the same Liberation Sans held up the window's first showing.
QFont FormFont() {
  QStringList families;
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : {QStringLiteral("MS Sans Serif"), QStringLiteral("Arial")}) {
    if (installed.contains(family, Qt::CaseInsensitive)) families.append(family);
  }
  families.append(QStringLiteral("Liberation Sans"));
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(8.25);
  return font;
}

QListView* MakeList(QWidget* parent, const char* name, const QString& tip,
                    QAbstractItemModel* model) {
  auto* list = new QListView(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(ListFont());
  list->setToolTip(tip);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows of one height let the view place millions of them without measuring each.
  list->setUniformItemSizes(true);
  list->setModel(model);
  return list;
}

void LetGrow(QWidget* area, QSize least) {
  // Ignored: the size the widget would like counts for nothing, so the room goes by the stretch.
  area->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  area->setMinimumSize(least);
}

void SelectRow(QListView* list, int row) {
  const QModelIndex index = list->model()->index(row, 0);
  list->setCurrentIndex(index);
  list->scrollTo(index);
  list->viewport()->repaint();
}

}  // namespace quillory::windows
