// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/layoutmessages.h"

#include <QCoreApplication>
#include <QLocale>
#include <cmath>

namespace quillory::qt {
namespace {

// Builds each message by looking up its English template in the "LayoutMessages" context, then
// filling %1 with a length formatted for the user's locale.
QString Tr(const char* text) { return QCoreApplication::translate("LayoutMessages", text); }

}  // namespace

QString MillimetresText(double mm) {
  // Rounded before the whole-number test, so that 11.96 becomes 12 and shows as "12", not "12.0".
  const double tenths = std::round(mm * 10) / 10;
  return QLocale().toString(tenths, 'f', tenths == std::round(tenths) ? 0 : 1);
}

QString GutterCutSentence(double gutter_mm) {
  // The macro only marks the literal for extraction; its context must match the one Tr looks up.
  return Tr(QT_TRANSLATE_NOOP("LayoutMessages",
                              "Rows stop %1 mm before the fold, to keep the space at the fold "
                              "free."))
      .arg(MillimetresText(gutter_mm));
}

QString CreepHeldBackMessage(double held_back_mm) {
  return Tr(QT_TRANSLATE_NOOP("LayoutMessages",
                              "The creep was held back by up to %1 mm on the inner sheets: their "
                              "text would otherwise reach into the space at the fold."))
      .arg(MillimetresText(held_back_mm));
}

}  // namespace quillory::qt
