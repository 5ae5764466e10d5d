// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quillory::qt {

// What the window and booklet-print tell of the sheet's layout for binding, in the user's
// language: one wording for both.

// Millimetres as the messages show them, in the user's locale, to a tenth: "2.5", "12".
QString MillimetresText(double mm);

// The sentence the cut-rows warning ends with when a space at the fold is kept free.
QString GutterCutSentence(double gutter_mm);

// Said before printing when the creep of the inner sheets was held back by up to `held_back_mm`,
// so that their text stays out of the space at the fold.
QString CreepHeldBackMessage(double held_back_mm);

}  // namespace quillory::qt
