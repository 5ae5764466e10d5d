// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "booklet/printer.h"
#include "booklet/spreadprinter.h"
#include "qt/pagepainter.h"
#include "qt/pdfdocument.h"

namespace quillory::qt {

class CairoFaces;
class CairoPdfSurface;
class CairoRowFont;
class CairoRowPainter;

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

  bool Begin();
  CairoRowFont& CurrentFont();
  booklet::PrintFailure FileFailure() const { return PdfDocument::FileFailure(pdf_path_, {}); }

  QString pdf_path_;
  std::string pdf_file_;  // the system's bytes of its name, where SetPdfFile() gave them
  std::string source_file_;
  QPageLayout layout_;
  std::optional<QPageSize> sheet_paper_;  // the sheet's chosen paper, in place of the file's
  QString document_name_;

  Measurer measurer_;
  QImage device_;  // of the PDF files' resolution, which Qt lays rows out for
  std::unique_ptr<CairoFaces> faces_;
  std::unique_ptr<CairoRowFont> row_font_;  // the font rows print in now
  std::unique_ptr<CairoRowPainter> painter_;

  PdfDocument pdf_;
  std::unique_ptr<CairoPdfSurface> surface_;  // of the open document
  std::optional<booklet::PrintFailure> failure_;

  std::string font_name_;
  float font_size_ = 12;
  bool font_bold_ = false;
  float current_x_ = 0;
  float current_y_ = 0;
  booklet::Encoding encoding_ = booklet::Encoding::kUtf8;
  float clip_right_ = -1;
};

}  // namespace quillory::qt
