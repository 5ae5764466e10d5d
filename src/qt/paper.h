// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPointF>
#include <optional>

#include "booklet/sheetlayout.h"

namespace quillory::qt {

// The paper the user's locale prints on (LC_PAPER where the C library tells it).
QPageSize LocalePaperSize();

// The layout of a PDF file's page before its paper is chosen: the locale's paper, landscape, with
// the margins of Qt's own PDF output, so that the printable area and with it every row stands
// where it stands on the printer's PDF output.
QPageLayout LocalePdfLayout();

// The paper a layout's sheet size asks for, none while the size is unset. A size that is a known
// paper's is that paper, as the locale's paper is.
std::optional<QPageSize> SheetPaperOf(const booklet::PaperSize& paper);

// A resolution in dots per inch as dots per metre, to the nearest dot, as QImage takes it.
int DotsPerMetre(int dots_per_inch);

// The sheet's centre, in points from the corner of `layout`'s printable area: a side turned half
// round turns about it.
QPointF SheetCentreFromPrintable(const QPageLayout& layout);

}  // namespace quillory::qt
