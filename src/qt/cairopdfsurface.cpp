// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/cairopdfsurface.h"

#include <cairo-pdf.h>

#include <QIODevice>
#include <QRect>

#include "platform/memory.h"
#include "qt/paper.h"

namespace quillory::qt {
namespace {

// Every so many pages, the memory freed while they were drawn goes back to the system: a long
// booklet's pages leave holes in the heap that would otherwise add up to megabytes held.
constexpr long kPagesBetweenTrims = 1024;

cairo_status_t WriteOut(void* output, const unsigned char* data, unsigned int length) {
  const auto size = static_cast<qint64>(length);
  return static_cast<QIODevice*>(output)->write(reinterpret_cast<const char*>(data), size) == size
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

bool CairoPdfSurface::Open(QIODevice* output, const QPageLayout& layout, const QString& title) {
  Finish();
  // What the book's load left free goes back before the pages take their share.
  platform::ReleaseFreedMemory();
  layout_ = layout;
  pages_ = 0;
  const QRect paper = layout.fullRectPoints();
  surface_ = cairo_pdf_surface_create_for_stream(WriteOut, output, paper.width(), paper.height());
  // A PDF viewer shows the document by its title, as the queue shows a job by its name.
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, title.toUtf8().constData());
  cr_ = cairo_create(surface_);
  // Device units from the printable area's top-left corner, as Qt paints a page: its margins are
  // whole dots.
  const QPoint origin = layout.paintRectPixels(kResolution).topLeft();
  cairo_translate(cr_, origin.x() * kPointsPerDot, origin.y() * kPointsPerDot);
  cairo_scale(cr_, kPointsPerDot, kPointsPerDot);
  cairo_get_matrix(cr_, &page_matrix_);
  side_transform_applied_ = false;
  return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

void CairoPdfSurface::SetSideTransform(bool half_turn, float dx_twips, float dy_twips) {
  const SideTransform asked{half_turn, dx_twips, dy_twips};
  if (asked == side_transform_) return;
  side_transform_ = asked;
  side_transform_applied_ = false;
}

void CairoPdfSurface::ApplySideTransform() {
  if (side_transform_applied_) return;
  side_transform_applied_ = true;
  cairo_set_matrix(cr_, &page_matrix_);
  cairo_matrix_t turn;
  cairo_matrix_init_identity(&turn);
  if (side_transform_.half_turn) {
    // The origin is the printable area's corner; the sheet's centre is the paper's.
    const QPointF centre = SheetCentreFromPrintable(layout_);
    const double centre_x = centre.x() / kPointsPerDot;
    const double centre_y = centre.y() / kPointsPerDot;
    cairo_matrix_init(&turn, -1, 0, 0, -1, 2 * centre_x, 2 * centre_y);
  }
  // Moved after the turn: the shift is as the printed page is seen.
  turn.x0 += side_transform_.dx * kDotsPerTwip;
  turn.y0 += side_transform_.dy * kDotsPerTwip;
  cairo_transform(cr_, &turn);
}

void CairoPdfSurface::ResetSideTransform() {
  side_transform_ = {};
  side_transform_applied_ = true;
  if (cr_) cairo_set_matrix(cr_, &page_matrix_);
}

bool CairoPdfSurface::ShowPage() {
  cairo_show_page(cr_);
  if (++pages_ % kPagesBetweenTrims == 0) platform::ReleaseFreedMemory();
  return cairo_status(cr_) == CAIRO_STATUS_SUCCESS;
}

bool CairoPdfSurface::Finish() {
  if (!surface_) return true;
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  const bool written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return written;
}

}  // namespace quillory::qt
