// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "booklet/printer.h"

namespace quillory::qt {

// The mark at the foot of a booklet's front, worded in the user's language: "sheet 2 of 5", and
// in sections "sheet 2 of 5 · section 1 of 3".
QString SheetNumberText(const booklet::SheetNumber& number);

}  // namespace quillory::qt
