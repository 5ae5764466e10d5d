// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/cairopdfprinter.h"

#include <QFile>
#include <utility>

#include "qt/cairofaces.h"
#include "qt/cairopdfsurface.h"
#include "qt/cairorowfont.h"
#include "qt/cairorowpainter.h"
#include "qt/paper.h"
#include "qt/sheetnumbertext.h"

namespace quillory::qt {
namespace {

constexpr double kDotsPerTwip = CairoPdfSurface::kDotsPerTwip;
constexpr double kPointsPerDot = CairoPdfSurface::kPointsPerDot;

}  // namespace

CairoPdfPrinter::CairoPdfPrinter()
    : layout_(LocalePdfLayout()),
      device_(1, 1, QImage::Format_Mono),
      faces_(std::make_unique<CairoFaces>()),
      painter_(std::make_unique<CairoRowPainter>(&device_, *faces_)),
      surface_(std::make_unique<CairoPdfSurface>()) {
  const int dots_per_metre = DotsPerMetre(CairoPdfSurface::kResolution);
  device_.setDotsPerMeterX(dots_per_metre);
  device_.setDotsPerMeterY(dots_per_metre);
}

// A document still open when the printer goes is dropped, and leaves no file.
CairoPdfPrinter::~CairoPdfPrinter() { AbortDoc(); }

void CairoPdfPrinter::SetPdfOutput(const QString& path, const std::optional<QPageSize>& paper) {
  pdf_path_ = path;
  pdf_file_.clear();
  layout_.setPageSize(paper.value_or(LocalePaperSize()));
  layout_.setOrientation(QPageLayout::Landscape);
}

void CairoPdfPrinter::SetPdfFile(const std::string& path, const std::optional<QPageSize>& paper) {
  SetPdfOutput(QFile::decodeName(path.c_str()), paper);
  pdf_file_ = path;
}

QPageLayout CairoPdfPrinter::PageLayout() const {
  if (!sheet_paper_) return layout_;
  QPageLayout layout = layout_;
  layout.setPageSize(*sheet_paper_);
  layout.setOrientation(QPageLayout::Landscape);
  return layout;
}

void CairoPdfPrinter::SetSheetPaper(const booklet::PaperSize& paper) {
  if (surface_->IsOpen()) return;
  sheet_paper_ = SheetPaperOf(paper);
}

void CairoPdfPrinter::SetFontSize(float points) {
  font_size_ = points;
  measurer_.SetFontSize(points);
}

void CairoPdfPrinter::SetFontName(std::string_view name) {
  font_name_ = name;
  measurer_.SetFontName(name);
}

void CairoPdfPrinter::SetFontBold(bool bold) {
  font_bold_ = bold;
  measurer_.SetFontBold(bold);
}

void CairoPdfPrinter::SetEncoding(booklet::Encoding encoding) {
  encoding_ = encoding;
  measurer_.SetEncoding(encoding);
}

bool CairoPdfPrinter::Fits(std::string_view text, float x, float clip_right) {
  return measurer_.Fits(text, x, clip_right);
}

float CairoPdfPrinter::CharacterWidth(std::string_view font_name, float points) {
  return measurer_.CharacterWidth(font_name, points);
}

void CairoPdfPrinter::SetDocumentName(std::string_view name) {
  // A name cannot change while a document is open; it is for the next one.
  if (!surface_->IsOpen()) document_name_ = QString::fromUtf8(name.data(), qsizetype(name.size()));
}

void CairoPdfPrinter::SetSideTransform(bool half_turn, float dx_twips, float dy_twips) {
  surface_->SetSideTransform(half_turn, dx_twips, dy_twips);
}

bool CairoPdfPrinter::Begin() {
  booklet::PrintFailure failure = FileFailure();
  // The bytes given, as long as the file chosen is still theirs: a QString cannot hold every name.
  const std::string file = !pdf_file_.empty() && QFile::decodeName(pdf_file_.c_str()) == pdf_path_
                               ? pdf_file_
                               : QFile::encodeName(pdf_path_).toStdString();
  QIODevice* output = pdf_path_.isEmpty() ? nullptr : pdf_.OpenOutput(file, source_file_, &failure);
  if (!output) {
    failure_ = std::move(failure);
    return false;
  }
  if (!surface_->Open(output, PageLayout(), document_name_)) {
    failure_ = FileFailure();
    surface_->Finish();
    pdf_.Close(false, nullptr);
    return false;
  }
  painter_->SetContext(surface_->Context());
  return true;
}

CairoRowFont& CairoPdfPrinter::CurrentFont() {
  // A booklet prints every row in the same font: it is looked up once, not for each row.
  if (!row_font_ || !row_font_->IsFor(font_name_, font_size_, font_bold_)) {
    row_font_.reset();
    row_font_ = std::make_unique<CairoRowFont>(font_name_, font_size_, font_bold_, measurer_.Font(),
                                               &device_, *faces_);
  }
  return *row_font_;
}

void CairoPdfPrinter::DrawLine(float x1, float y1, float x2, float y2) {
  if (failure_ || !(surface_->IsOpen() || Begin())) return;
  surface_->ApplySideTransform();
  cairo_t* cr = surface_->Context();
  // Thin enough for a mark, thick enough to be seen against the light: as Qt's printer draws it.
  constexpr double kLinePoints = 0.4;
  cairo_save(cr);
  cairo_set_line_width(cr, kLinePoints / kPointsPerDot);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr, x1 * kDotsPerTwip, y1 * kDotsPerTwip);
  cairo_line_to(cr, x2 * kDotsPerTwip, y2 * kDotsPerTwip);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void CairoPdfPrinter::PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) {
  if (failure_ || !(surface_->IsOpen() || Begin())) return;
  surface_->ApplySideTransform();
  // Small and grey, as Qt's printer prints it.
  constexpr double kSheetNumberPoints = 7;
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kSheetNumberPoints);
  const QFontMetricsF metrics(font, &device_);
  cairo_t* cr = surface_->Context();
  cairo_save(cr);
  cairo_set_source_rgb(cr, 128 / 255.0, 128 / 255.0, 128 / 255.0);
  painter_->DrawLaidOut(font, SheetNumberText(number), x * kDotsPerTwip,
                        y * kDotsPerTwip + metrics.ascent(), 1);
  cairo_restore(cr);
}

void CairoPdfPrinter::Print(std::string_view text) {
  if (!failure_ && (surface_->IsOpen() || Begin())) {
    surface_->ApplySideTransform();
    const double x = current_x_ * kDotsPerTwip;
    // Whether the row prints whole (narrower where its columns fit but other fonts' glyphs do
    // not) is what Qt's printer measures; else as many characters as end within the room.
    const bool clipped = clip_right_ >= 0;
    const bool whole = !clipped || measurer_.Fits(text, current_x_, clip_right_);
    const double height =
        painter_->DrawRow(CurrentFont(), text, encoding_, x, current_y_ * kDotsPerTwip, whole,
                          clipped, clip_right_ * kDotsPerTwip - x);
    current_y_ += static_cast<float>(height / kDotsPerTwip);
  }
  current_x_ = 0;
}

void CairoPdfPrinter::NewPage() {
  current_x_ = 0;
  current_y_ = 0;
  surface_->ResetSideTransform();
  if (!surface_->IsOpen() || failure_) return;
  const bool shown = surface_->ShowPage();
  if (!shown) failure_ = pdf_.OutputFailure();
  if (!shown && !failure_) failure_ = FileFailure();
  if (!failure_) failure_ = pdf_.OutputFailure();
}

bool CairoPdfPrinter::EndDoc(booklet::PrintFailure* failure) {
  // The next document starts at the top-left corner again.
  current_x_ = 0;
  current_y_ = 0;
  // A document that failed is dropped whole; nothing printed means nothing to write.
  std::optional<booklet::PrintFailure> failed = std::move(failure_);
  failure_.reset();
  surface_->ResetSideTransform();
  if (surface_->IsOpen()) {
    painter_->SetContext(nullptr);
    const bool finished = surface_->Finish();
    // A write that failed says why, in the system's words.
    if (!failed) failed = pdf_.OutputFailure();
    if (!failed && !finished) failed = FileFailure();
    booklet::PrintFailure close_failure = FileFailure();
    if (!pdf_.Close(!failed, &close_failure) && !failed) failed = std::move(close_failure);
  }
  if (!failed) return true;
  booklet::SetFailure(failure, std::move(*failed));
  return false;
}

void CairoPdfPrinter::AbortDoc() {
  current_x_ = 0;
  current_y_ = 0;
  failure_.reset();
  surface_->ResetSideTransform();
  if (!surface_->IsOpen()) return;
  painter_->SetContext(nullptr);
  surface_->Finish();
  pdf_.Close(false, nullptr);
}

}  // namespace quillory::qt
