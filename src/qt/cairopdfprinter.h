// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QRawFont>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "booklet/printer.h"
#include "booklet/spreadprinter.h"
#include "qt/pagepainter.h"
#include "qt/pdfdocument.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_scaled_font cairo_scaled_font_t;

namespace quillory::qt {

// The printer of PDF files on cairo's PDF surface: every glyph where Qt's PDF printer (QtPrinter)
// puts it, in the same fonts, cut and measured as it cuts and measures, on the same paper; the
// file is written as QtPrinter writes it (PdfDocument). Qt finds the fonts, the glyphs and their
// places; cairo writes the page, a row of the print font as one run of glyphs rather than a
// positioning operator for each, which makes a long booklet's file a good deal smaller and faster
// to write.
class CairoPdfPrinter final : public booklet::Printer {
 public:
  // Into no file until SetPdfFile() names one, on the locale's paper in landscape.
  CairoPdfPrinter();
  ~CairoPdfPrinter() override;

  CairoPdfPrinter(const CairoPdfPrinter&) = delete;
  CairoPdfPrinter& operator=(const CairoPdfPrinter&) = delete;

  // Sends documents to the PDF file at `path` on `paper` (by default the locale's paper size), in
  // landscape, as QtPrinter::SetPdfOutput() does.
  void SetPdfOutput(const QString& path, const std::optional<QPageSize>& paper = {});
  // The same for the file named by the system's bytes `path`, which need not be UTF-8.
  void SetPdfFile(const std::string& path, const std::optional<QPageSize>& paper = {});

  const QString& PdfPath() const { return pdf_path_; }
  // The file's page layout as a print dialog chose it, margins and all, in place of the paper.
  void SetPdfLayout(const QPageLayout& layout) { layout_ = layout; }
  // The page layout the next document prints with: the file's paper, or the sheet's chosen one.
  QPageLayout PageLayout() const;

  void SetFontSize(float points) override;
  void SetFontName(std::string_view name) override;
  void SetFontBold(bool bold) override;
  void SetCurrentX(float twips) override { current_x_ = twips; }
  void SetCurrentY(float twips) override { current_y_ = twips; }
  void SetEncoding(booklet::Encoding encoding) override;
  void SetClipRight(float twips) override { clip_right_ = twips; }
  bool Fits(std::string_view text, float x, float clip_right) override;
  void SetSheetPaper(const booklet::PaperSize& paper) override;
  booklet::PaperGeometry Paper() override { return PagePainter::GeometryOf(PageLayout()); }
  booklet::PaperGeometry KnownPaper() override { return Paper(); }
  float CharacterWidth(std::string_view font_name, float points) override;
  std::string OutputFile() const override { return pdf_path_.toStdString(); }
  void SetDocumentName(std::string_view name) override;
  void SetSourceFile(std::string_view path) override { source_file_ = path; }
  void SetSideTransform(bool half_turn, float dx_twips, float dy_twips) override;
  void DrawLine(float x1, float y1, float x2, float y2) override;
  void PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) override;
  void NewPage() override;
  void Print(std::string_view text) override;
  bool EndDoc(booklet::PrintFailure* failure) override;
  bool Failed() const override { return failure_.has_value(); }
  void AbortDoc() override;

 private:
  // Measures as Qt's printer measures (PagePainter::Fits), on a device of the resolution every
  // PDF file prints at, and never paints.
  class Measurer final : public PagePainter {
   public:
    Measurer() = default;
  };

  // A face Qt lays glyphs out in, as cairo draws it at the size Qt gave it.
  struct Face {
    cairo_scaled_font_t* font = nullptr;
    // Qt draws a bold that the face lacks by printing the glyphs twice, the second a little to
    // the left: this is how far, in device units; 0 for a face of its own weight.
    double bold_offset = 0;
  };

  // The font rows print in now, found once for every row in it.
  struct RowFont {
    std::string name;
    float size = 0;
    bool bold = false;
    QFont font;
    std::optional<QFontMetricsF> metrics;
    std::optional<QFontMetricsF> shaped_metrics;  // of the font shaped, for rows with marks
    double ascii_advance = 0;                     // UniformAsciiAdvance(*metrics)
    QRawFont raw;                                 // the print font's face, as Qt has it
    const Face* face = nullptr;                   // of the characters placed by count
    bool latin_found = false;                     // FindCountedLatin() was called
    // The glyphs of the characters from U+0020 to U+017F that the print font has, each one
    // advance wide: a row of them is placed by its count. 0 for the others.
    unsigned long counted_glyphs[0x180 - 0x20] = {};
    // How much wider cairo takes each of them to be than a reader of its file does, in device
    // units.
    double width_rounding = 0;
  };

  bool Begin();
  const RowFont& CurrentFont();
  void FindCountedLatin(RowFont& row);
  // The cairo face of a font Qt chose, at the pixel size Qt gave it.
  const Face& FaceOf(const QRawFont& raw, bool bold);
  // Draws `line` (printable ASCII) in the print font's face, `squeeze` as narrow, from `x`, `y`.
  void DrawAscii(const RowFont& font, std::string_view line, double x, double y, double squeeze);
  // The glyphs of `line` into the run, where each is placed by count (RowFont::counted_glyphs).
  bool CountedGlyphs(const RowFont& font, const QString& line);
  // Draws the run's glyphs in the print font's face, each one advance after the last.
  void DrawCounted(const RowFont& font, double x, double y, double squeeze);
  // Draws a row that is not printable ASCII throughout (`text`, in the set encoding), shown as Qt's
  // printer shows it, whole or cut within `room`.
  void DrawDecoded(const RowFont& font, std::string_view text, bool shaped,
                   const QFontMetricsF& metrics, double x, double y, bool whole, double room);
  // Draws `line` as Qt lays it out in `font`, fonts that stand in for missing glyphs and all.
  void DrawLaidOut(const QFont& font, const QString& line, double x, double y, double squeeze);
  // Puts the transform SetSideTransform() asked for on the page, before anything is drawn.
  void ApplySideTransform();
  // The page as it is, at a new page and at the document's end.
  void ResetSideTransform();
  // Draws the run's glyphs in `face`, twice where the face lacks the bold asked for.
  void DrawRun(const Face& face);
  booklet::PrintFailure FileFailure() const { return PdfDocument::FileFailure(pdf_path_, {}); }
  // Ends the open document's surface; false when cairo could not write it whole.
  bool FinishSurface();

  QString pdf_path_;
  std::string pdf_file_;  // the system's bytes of its name, where SetPdfFile() gave them
  std::string source_file_;
  QPageLayout layout_;
  std::optional<QPageSize> sheet_paper_;  // the sheet's chosen paper, in place of the file's
  // A sheet's back as the printer at hand takes it: turned half a turn about the sheet's centre,
  // then moved (twips); applied once something is drawn.
  struct SideTransform {
    bool half_turn = false;
    float dx = 0;
    float dy = 0;
    bool operator==(const SideTransform&) const = default;
  };
  SideTransform side_transform_;
  bool side_transform_applied_ = true;
  QString document_name_;

  Measurer measurer_;
  QImage device_;  // of the PDF files' resolution, which Qt lays rows out for
  std::optional<RowFont> row_font_;
  std::map<QString, Face> faces_;  // by family, style name and pixel size

  PdfDocument pdf_;
  cairo_surface_t* surface_ = nullptr;  // of the open document
  cairo_t* cr_ = nullptr;
  std::optional<booklet::PrintFailure> failure_;
  struct Run;
  // The glyphs of the run drawn now, kept for the next, and the page's own transform.
  std::unique_ptr<Run> run_;

  std::string font_name_;
  float font_size_ = 12;
  bool font_bold_ = false;
  float current_x_ = 0;
  float current_y_ = 0;
  booklet::Encoding encoding_ = booklet::Encoding::kUtf8;
  float clip_right_ = -1;
};

}  // namespace quillory::qt
