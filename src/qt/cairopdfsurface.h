// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

#include <QPageLayout>
#include <QString>

#include "booklet/sheetgeometry.h"

class QIODevice;

namespace quillory::qt {

// One document on cairo's PDF surface, written into an output as it is drawn: its pages in
// device units from the printable area's top-left corner, as Qt paints a PDF page, and a sheet's
// back turned and moved as the printer at hand takes it.
class CairoPdfSurface final {
 public:
  // The resolution Qt lays the rows of a PDF file out at (PdfDocument), in dots per inch.
  static constexpr int kResolution = 1200;
  static constexpr double kDotsPerTwip = kResolution / booklet::kTwipsPerInch;
  static constexpr double kPointsPerDot = 72.0 / kResolution;

  CairoPdfSurface() = default;
  // A document still open is ended.
  ~CairoPdfSurface() { Finish(); }

  CairoPdfSurface(const CairoPdfSurface&) = delete;
  CairoPdfSurface& operator=(const CairoPdfSurface&) = delete;

  // Opens a document on `layout`'s paper, titled `title`, writing into `output`, which outlives
  // it; false when cairo could not open it (Finish() then, as for any).
  bool Open(QIODevice* output, const QPageLayout& layout, const QString& title);
  bool IsOpen() const { return cr_ != nullptr; }
  // What the pages are drawn with, while open.
  cairo_t* Context() const { return cr_; }

  // The sheet's back as the printer at hand takes it: turned half a turn about the sheet's centre,
  // then moved (twips); put on the page before the next thing is drawn (ApplySideTransform()).
  void SetSideTransform(bool half_turn, float dx_twips, float dy_twips);
  void ApplySideTransform();
  // The page as it is, at a new page and at the document's end.
  void ResetSideTransform();

  // Ends the page; false when cairo failed.
  bool ShowPage();
  // Ends the document; false when cairo could not write it whole.
  bool Finish();

 private:
  struct SideTransform {
    bool half_turn = false;
    float dx = 0;
    float dy = 0;
    bool operator==(const SideTransform&) const = default;
  };

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  QPageLayout layout_;
  // Device units from the printable area's corner: the page as it is, before any side transform.
  cairo_matrix_t page_matrix_{};
  SideTransform side_transform_;
  bool side_transform_applied_ = true;
  long pages_ = 0;  // ended in the open document
};

}  // namespace quillory::qt
