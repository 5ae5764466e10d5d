// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "booklet/sheetlayout.h"

namespace quillory::qt {
class Settings;
}  // namespace quillory::qt

namespace quillory::windows {

// The printer the backs' choices are kept for: the one chosen in Printer Setup, by its name; empty
// when printing goes into a file, or before any printer was chosen.
QString BacksPrinter(const qt::Settings& settings);

// The layout remembered: the choices for every book, and the backs' for the printer chosen now.
// A value that is missing, not a number or out of its limits counts as the default.
booklet::SheetLayout RecallSheetLayout(const qt::Settings& settings);
// `layout` with the backs turned and shifted as remembered for `printer`.
booklet::SheetLayout WithBacksOf(const qt::Settings& settings, const QString& printer,
                                 booklet::SheetLayout layout);
// Remembers `layout`: its backs for the printer chosen now.
void RememberSheetLayout(qt::Settings& settings, const booklet::SheetLayout& layout);

}  // namespace quillory::windows
