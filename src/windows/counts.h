// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace quillory::windows {

// A count of pages, rows, sheets or sides as the messages show it: in the user's locale, in full.
inline QString Count(std::int64_t n) { return QLocale().toString(static_cast<qlonglong>(n)); }

// The number that picks a message's plural form. Qt's %n takes an int; a count past that takes the
// plural of a large one, and is shown in full with Count all the same.
inline int ForPlural(std::int64_t n) {
  return static_cast<int>(std::min<std::int64_t>(n, 1 << 30));
}

}  // namespace quillory::windows
