// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/cutrows.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdint>

#include "qt/layoutmessages.h"
#include "qt/messagebox.h"
#include "windows/counts.h"

namespace quillory::windows {
namespace {

// The texts are marked where they stand, QT_TRANSLATE_NOOP("CutRows", ...), for lupdate.
QString Tr(const char* text) { return QCoreApplication::translate("CutRows", text); }

}  // namespace

CutRowsAnswer AskAboutCutRows(qt::MessageBoxes& messages, QWidget* parent,
                              const booklet::CutRows& cut, const QString& title, bool offer_wrap) {
  // Creep held back at the space at the fold is told, whether or not rows are cut.
  const QString held_back =
      cut.creep_held_back_mm > 0 ? qt::CreepHeldBackMessage(cut.creep_held_back_mm) : QString();
  if (cut.count == 0) {
    if (!held_back.isEmpty()) messages.Show(parent, held_back, qt::MessageStyle::kOkOnly, title);
    return CutRowsAnswer::kPrint;
  }
  const QString text =
      cut.count == 1
          ? Tr(QT_TRANSLATE_NOOP(
                   "CutRows", "1 row is longer than the page and will be cut; it is on page %1."))
                .arg(Count(cut.first_page))
          : Tr(QT_TRANSLATE_NOOP(
                   "CutRows",
                   "%1 rows are longer than the page and will be cut; the first is on page %2."))
                .arg(Count(cut.count), Count(cut.first_page));
  QString named =
      cut.gutter_mm > 0 ? text + QLatin1Char(' ') + qt::GutterCutSentence(cut.gutter_mm) : text;
  if (!held_back.isEmpty()) named += QStringLiteral("\n\n") + held_back;
  const QString cancel = Tr(QT_TRANSLATE_NOOP("CutRows", "Cancel"));
  const QStringList answers =
      offer_wrap ? QStringList{Tr(QT_TRANSLATE_NOOP("CutRows", "Print Anyway")), cancel,
                               Tr(QT_TRANSLATE_NOOP("CutRows", "Wrap Long Lines"))}
                 : QStringList{Tr(QT_TRANSLATE_NOOP("CutRows", "Print")), cancel};
  switch (messages.Ask(parent, named, answers, 1, title)) {
    case 0:
      return CutRowsAnswer::kPrint;
    case 2:
      return offer_wrap ? CutRowsAnswer::kWrap : CutRowsAnswer::kCancel;
    default:
      return CutRowsAnswer::kCancel;
  }
}

void TellLinesAreWrapped(qt::MessageBoxes& messages, QWidget* parent, const QString& title) {
  messages.Show(
      parent,
      Tr(QT_TRANSLATE_NOOP("CutRows",
                           "Long lines are now wrapped into rows that fit the page, and "
                           "nothing was printed. Look over the pages, then print again.")),
      qt::MessageStyle::kOkOnly, title);
}

}  // namespace quillory::windows
