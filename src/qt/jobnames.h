// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

#include "booklet/bookletprinter.h"

namespace quillory::qt {

// The names the print queue shows for the window's jobs, worded in the user's language from what
// the core's job holds; in English they are the core's own names (booklet::BookletDocumentName,
// booklet::SheetSideName). The print flow names every job with them, booklet-print's too.
QString BookletJobName(const QString& book_name, const booklet::BookletJob& job,
                       std::int64_t pages);
QString SheetSideJobName(const QString& book_name, std::int64_t page, std::int64_t pages);

}  // namespace quillory::qt
