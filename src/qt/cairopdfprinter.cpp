// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/cairopdfprinter.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QGlyphRun>
#include <QLocale>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "booklet/columns.h"
#include "booklet/sheetgeometry.h"
#include "qt/paper.h"
#include "qt/qttext.h"
#include "qt/sheetnumbertext.h"

namespace quillory::qt {
namespace {

using booklet::kTwipsPerInch;
// The resolution Qt lays the rows of a PDF file out at (PdfDocument), in dots per inch.
constexpr int kPdfResolution = 1200;
constexpr double kDotsPerTwip = kPdfResolution / kTwipsPerInch;
constexpr double kPointsPerDot = 72.0 / kPdfResolution;
// More bytes of a row than its shown characters can come from (DecodeShownText).
constexpr std::size_t kMaxShownBytes = 4 * static_cast<std::size_t>(kMaxShownChars);
constexpr char16_t kFirstAscii = 0x20;
constexpr char16_t kEndAscii = 0x7F;
constexpr char16_t kFirstLatin = 0xA0;
constexpr char16_t kEndLatin = 0x180;
constexpr char16_t kSoftHyphen = 0xAD;

bool IsPrintableAscii(char16_t c) { return c >= kFirstAscii && c < kEndAscii; }

// As Qt's printer counts how many characters of one advance end within `room` (room > 0).
qsizetype CountFitting(qsizetype count, double advance, double room) {
  auto fitting = static_cast<qsizetype>(std::floor(room / advance));
  while (fitting > 0 && static_cast<double>(fitting) * advance > room) --fitting;
  while (static_cast<double>(fitting + 1) * advance <= room) ++fitting;
  return std::min(fitting, count);
}

// How many leading characters of `line` end within `room`: whole characters, as Qt's printer
// keeps them.
qsizetype FittingLength(const QString& line, const QFontMetricsF& metrics, double room) {
  if (room <= 0) return 0;
  std::vector<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
  for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
    ends.push_back(end);
  }
  const auto first_too_long = std::partition_point(ends.begin(), ends.end(), [&](qsizetype end) {
    return metrics.horizontalAdvance(line.left(end)) <= room;
  });
  return first_too_long == ends.begin() ? 0 : *(first_too_long - 1);
}

// Rows with marks are shaped, and their letters and marks composed, as Qt's printer does.
bool NeedsShaping(std::string_view row, booklet::Encoding encoding) {
  return booklet::HasZeroColumns(row.substr(0, std::min(row.size(), kMaxShownBytes)), encoding);
}

QFont Shaped(QFont font) {
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

cairo_status_t WriteOut(void* output, const unsigned char* data, unsigned int length) {
  const auto size = static_cast<qint64>(length);
  return static_cast<QIODevice*>(output)->write(reinterpret_cast<const char*>(data), size) == size
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

}  // namespace

struct CairoPdfPrinter::Run {
  std::vector<cairo_glyph_t> glyphs;
  // Device units from the printable area's corner: the page as it is, before any side transform.
  cairo_matrix_t page_matrix{};
};

CairoPdfPrinter::CairoPdfPrinter()
    : layout_(LocalePdfLayout()),
      device_(1, 1, QImage::Format_Mono),
      run_(std::make_unique<Run>()) {
  const int dots_per_metre = DotsPerMetre(kPdfResolution);
  device_.setDotsPerMeterX(dots_per_metre);
  device_.setDotsPerMeterY(dots_per_metre);
}

// A document still open when the printer goes is dropped, and leaves no file.
CairoPdfPrinter::~CairoPdfPrinter() {
  AbortDoc();
  for (auto& [key, face] : faces_) cairo_scaled_font_destroy(face.font);
}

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
  if (cr_) return;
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
  if (!cr_) document_name_ = QString::fromUtf8(name.data(), qsizetype(name.size()));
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
  const QPageLayout layout = PageLayout();
  const QRect paper = layout.fullRectPoints();
  surface_ = cairo_pdf_surface_create_for_stream(WriteOut, output, paper.width(), paper.height());
  // A PDF viewer shows the document by its title, as the queue shows a job by its name.
  cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE,
                                 document_name_.toUtf8().constData());
  cr_ = cairo_create(surface_);
  // Device units from the printable area's top-left corner, as Qt paints a page: its margins are
  // whole dots.
  const QPoint origin = layout.paintRectPixels(kPdfResolution).topLeft();
  cairo_translate(cr_, origin.x() * kPointsPerDot, origin.y() * kPointsPerDot);
  cairo_scale(cr_, kPointsPerDot, kPointsPerDot);
  cairo_get_matrix(cr_, &run_->page_matrix);
  side_transform_applied_ = false;
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
    failure_ = FileFailure();
    FinishSurface();
    pdf_.Close(false, nullptr);
    return false;
  }
  return true;
}

const CairoPdfPrinter::RowFont& CairoPdfPrinter::CurrentFont() {
  // A booklet prints every row in the same font: it is looked up once, not for each row.
  if (row_font_ && row_font_->name == font_name_ && row_font_->size == font_size_ &&
      row_font_->bold == font_bold_) {
    return *row_font_;
  }
  const QFont font = measurer_.Font();
  row_font_.emplace();
  RowFont& row = *row_font_;
  row.name = font_name_;
  row.size = font_size_;
  row.bold = font_bold_;
  row.font = font;
  row.metrics.emplace(font, &device_);
  row.ascii_advance = UniformAsciiAdvance(*row.metrics);
  if (row.ascii_advance > 0) {
    // Printable ASCII comes out of the print font itself, one glyph a character, each one advance
    // after the last: Qt lays it out once, and every row of it is placed by its count.
    QString all;
    for (char16_t c = kFirstAscii; c < kEndAscii; ++c) all.append(QChar(c));
    QTextLayout layout(all, font, &device_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = line.glyphRuns();
    const QList<quint32> indexes = runs.size() == 1 ? runs[0].glyphIndexes() : QList<quint32>();
    if (indexes.size() == all.size()) {
      row.raw = runs[0].rawFont();
      row.face = &FaceOf(row.raw, font_bold_);
      std::copy(indexes.begin(), indexes.end(), row.counted_glyphs);
      // cairo writes a glyph's width in whole thousandths of the font size, and a reader advances
      // each glyph of a run by that; cairo itself counts with the font's exact advance and corrects
      // only what adds up to three thousandths. The difference is handed back glyph by glyph, so
      // that a long row ends where Qt's does, not a tenth of a point short.
      const cairo_glyph_t one{row.counted_glyphs['M' - kFirstAscii], 0, 0};
      cairo_text_extents_t extents;
      cairo_scaled_font_glyph_extents(row.face->font, &one, 1, &extents);
      const double pixels = std::round(row.raw.pixelSize());
      row.width_rounding =
          extents.x_advance - std::round(extents.x_advance / pixels * 1000) / 1000 * pixels;
    } else {
      row.ascii_advance = 0;
    }
  }
  return row;
}

void CairoPdfPrinter::FindCountedLatin(RowFont& row) {
  row.latin_found = true;
  if (!row.face) return;
  // The Latin letters the print font has glyphs of its ASCII's advance for are placed by count
  // too (a soft hyphen aside, which Qt does not show). Looked up at the first row that is not
  // ASCII: a book of ASCII never needs them.
  for (char16_t c = kFirstLatin; c < kEndLatin; ++c) {
    if (c == kSoftHyphen || row.metrics->horizontalAdvance(QChar(c)) != row.ascii_advance) {
      continue;
    }
    QTextLayout alone(QString(QChar(c)), row.font, &device_);
    alone.beginLayout();
    const QTextLine alone_line = alone.createLine();
    alone.endLayout();
    const QList<QGlyphRun> alone_runs = alone_line.glyphRuns();
    if (alone_runs.size() == 1 && alone_runs[0].rawFont() == row.raw &&
        alone_runs[0].glyphIndexes().size() == 1) {
      row.counted_glyphs[c - kFirstAscii] = alone_runs[0].glyphIndexes()[0];
    }
  }
}

const CairoPdfPrinter::Face& CairoPdfPrinter::FaceOf(const QRawFont& raw, bool bold) {
  const int pixels = qRound(raw.pixelSize());
  const QString key = raw.familyName() + QLatin1Char('\n') + raw.styleName() + QLatin1Char('\n') +
                      QString::number(pixels) + QLatin1Char('\n') + QString::number(bold);
  if (const auto found = faces_.find(key); found != faces_.end()) return found->second;
  // The face's file, as fontconfig found it for Qt.
  FcPattern* asked = FcPatternCreate();
  FcPatternAddString(asked, FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(raw.familyName().toUtf8().constData()));
  FcPatternAddString(asked, FC_STYLE,
                     reinterpret_cast<const FcChar8*>(raw.styleName().toUtf8().constData()));
  FcConfigSubstitute(nullptr, asked, FcMatchPattern);
  FcDefaultSubstitute(asked);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, asked, &result);
  FcPatternDestroy(asked);
  FcPattern* file = FcPatternCreate();
  int weight = FC_WEIGHT_REGULAR;
  if (match) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
      FcPatternAddString(file, FC_FILE, path);
    }
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
      FcPatternAddInteger(file, FC_INDEX, index);
    }
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternDestroy(match);
  }
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(file);
  FcPatternDestroy(file);
  cairo_matrix_t size;
  cairo_matrix_init_scale(&size, pixels, pixels);
  cairo_matrix_t identity;
  cairo_matrix_init_identity(&identity);
  cairo_font_options_t* options = cairo_font_options_create();
  // The glyphs go where Qt put them: no hinting moves them or their outlines.
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  Face made;
  made.font = cairo_scaled_font_create(face, &size, &identity, options);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  // Qt's offset of the second print, a fortieth of the size in its fixed-point units.
  if (bold && weight < FC_WEIGHT_BOLD) made.bold_offset = std::floor(pixels * 64 / 40) / 64;
  return faces_.emplace(key, made).first->second;
}

namespace {

// Shows `count` glyphs that stand for no text of their own: a reader finds none for them.
void ShowWithoutText(cairo_t* cr, const cairo_glyph_t* glyphs, int count) {
  const cairo_text_cluster_t all{0, count};
  cairo_show_text_glyphs(cr, "", 0, glyphs, count, &all, 1, cairo_text_cluster_flags_t(0));
}

}  // namespace

void CairoPdfPrinter::DrawRun(const Face& face) {
  if (run_->glyphs.empty()) return;
  cairo_set_scaled_font(cr_, face.font);
  const auto count = static_cast<int>(run_->glyphs.size());
  const cairo_glyph_t* glyphs = run_->glyphs.data();
  // The box of a character no font has stands for no text, as in Qt's PDF files.
  for (int from = 0; from < count;) {
    const bool missing = glyphs[from].index == 0;
    int to = from + 1;
    while (to < count && (glyphs[to].index == 0) == missing) ++to;
    if (missing) {
      ShowWithoutText(cr_, glyphs + from, to - from);
    } else {
      cairo_show_glyphs(cr_, glyphs + from, to - from);
    }
    from = to;
  }
  if (face.bold_offset > 0) {
    // The second print stands for no text of its own: a reader finds each character once.
    for (cairo_glyph_t& glyph : run_->glyphs) glyph.x -= face.bold_offset;
    ShowWithoutText(cr_, glyphs, count);
  }
}

void CairoPdfPrinter::DrawAscii(const RowFont& font, std::string_view line, double x, double y,
                                double squeeze) {
  run_->glyphs.resize(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    run_->glyphs[i].index = font.counted_glyphs[static_cast<unsigned char>(line[i]) - kFirstAscii];
  }
  DrawCounted(font, x, y, squeeze);
}

bool CairoPdfPrinter::CountedGlyphs(const RowFont& font, const QString& line) {
  run_->glyphs.resize(static_cast<std::size_t>(line.size()));
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char16_t c = line[i].unicode();
    const unsigned long glyph =
        c >= kFirstAscii && c < kEndLatin ? font.counted_glyphs[c - kFirstAscii] : 0;
    if (glyph == 0) return false;
    run_->glyphs[static_cast<std::size_t>(i)].index = glyph;
  }
  return true;
}

void CairoPdfPrinter::DrawCounted(const RowFont& font, double x, double y, double squeeze) {
  // Narrower glyphs are drawn from the row's start in a narrower space, as Qt's printer draws.
  const bool narrower = squeeze != 1;
  if (narrower) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, squeeze, 1);
  }
  for (std::size_t i = 0; i < run_->glyphs.size(); ++i) {
    run_->glyphs[i].x =
        (narrower ? 0 : x) + static_cast<double>(i) * (font.ascii_advance + font.width_rounding);
    run_->glyphs[i].y = narrower ? 0 : y;
  }
  DrawRun(*font.face);
  if (narrower) cairo_restore(cr_);
}

void CairoPdfPrinter::DrawLaidOut(const QFont& font, const QString& line, double x, double y,
                                  double squeeze) {
  QTextLayout layout(line, font, &device_);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine text_line = layout.createLine();
  layout.endLayout();
  if (!text_line.isValid()) return;
  const double ascent = text_line.ascent();
  if (squeeze != 1) {
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, squeeze, 1);
    x = 0;
    y = 0;
  }
  for (const QGlyphRun& run : text_line.glyphRuns()) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    run_->glyphs.resize(static_cast<std::size_t>(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) {
      run_->glyphs[static_cast<std::size_t>(i)] = {indexes[i], x + positions[i].x(),
                                                   y + positions[i].y() - ascent};
    }
    DrawRun(FaceOf(run.rawFont(), font.bold()));
  }
  if (squeeze != 1) cairo_restore(cr_);
}

void CairoPdfPrinter::SetSideTransform(bool half_turn, float dx_twips, float dy_twips) {
  const SideTransform asked{half_turn, dx_twips, dy_twips};
  if (asked == side_transform_) return;
  side_transform_ = asked;
  side_transform_applied_ = false;
}

void CairoPdfPrinter::ApplySideTransform() {
  if (side_transform_applied_) return;
  side_transform_applied_ = true;
  cairo_set_matrix(cr_, &run_->page_matrix);
  cairo_matrix_t turn;
  cairo_matrix_init_identity(&turn);
  if (side_transform_.half_turn) {
    // The origin is the printable area's corner; the sheet's centre is the paper's.
    const QPointF centre = SheetCentreFromPrintable(PageLayout());
    const double centre_x = centre.x() / kPointsPerDot;
    const double centre_y = centre.y() / kPointsPerDot;
    cairo_matrix_init(&turn, -1, 0, 0, -1, 2 * centre_x, 2 * centre_y);
  }
  // Moved after the turn: the shift is as the printed page is seen.
  turn.x0 += side_transform_.dx * kDotsPerTwip;
  turn.y0 += side_transform_.dy * kDotsPerTwip;
  cairo_transform(cr_, &turn);
}

void CairoPdfPrinter::ResetSideTransform() {
  side_transform_ = {};
  side_transform_applied_ = true;
  if (cr_) cairo_set_matrix(cr_, &run_->page_matrix);
}

void CairoPdfPrinter::DrawLine(float x1, float y1, float x2, float y2) {
  if (failure_ || !(cr_ || Begin())) return;
  ApplySideTransform();
  // Thin enough for a mark, thick enough to be seen against the light: as Qt's printer draws it.
  constexpr double kLinePoints = 0.4;
  cairo_save(cr_);
  cairo_set_line_width(cr_, kLinePoints / kPointsPerDot);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
  cairo_move_to(cr_, x1 * kDotsPerTwip, y1 * kDotsPerTwip);
  cairo_line_to(cr_, x2 * kDotsPerTwip, y2 * kDotsPerTwip);
  cairo_stroke(cr_);
  cairo_restore(cr_);
}

void CairoPdfPrinter::PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) {
  if (failure_ || !(cr_ || Begin())) return;
  ApplySideTransform();
  // Small and grey, as Qt's printer prints it.
  constexpr double kSheetNumberPoints = 7;
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kSheetNumberPoints);
  const QFontMetricsF metrics(font, &device_);
  cairo_save(cr_);
  cairo_set_source_rgb(cr_, 128 / 255.0, 128 / 255.0, 128 / 255.0);
  DrawLaidOut(font, SheetNumberText(number), x * kDotsPerTwip, y * kDotsPerTwip + metrics.ascent(),
              1);
  cairo_restore(cr_);
}

void CairoPdfPrinter::Print(std::string_view text) {
  if (!failure_ && (cr_ || Begin())) {
    ApplySideTransform();
    const RowFont& font = CurrentFont();
    const double x = current_x_ * kDotsPerTwip;
    const double room = clip_right_ * kDotsPerTwip - x;
    // Whether the row prints whole (narrower where its columns fit but other fonts' glyphs do
    // not) is what Qt's printer measures; else as many characters as end within the room.
    const bool clipped = clip_right_ >= 0;
    const bool whole = !clipped || measurer_.Fits(text, current_x_, clip_right_);
    const auto squeeze = [&](double width) { return clipped && width > room ? room / width : 1; };
    const bool ascii_bytes =
        font.ascii_advance > 0 && text.size() <= static_cast<std::size_t>(kMaxShownChars) &&
        std::all_of(text.begin(), text.end(),
                    [](char c) { return IsPrintableAscii(static_cast<unsigned char>(c)); });
    const bool shaped = !ascii_bytes && NeedsShaping(text, encoding_);
    const QFontMetricsF& metrics =
        shaped ? (row_font_->shaped_metrics
                      ? *row_font_->shaped_metrics
                      : row_font_->shaped_metrics.emplace(Shaped(font.font), &device_))
               : *font.metrics;
    const double y = current_y_ * kDotsPerTwip + metrics.ascent();
    if (ascii_bytes) {
      // The bytes are the characters, in either encoding.
      const auto count = static_cast<qsizetype>(text.size());
      DrawAscii(font,
                whole
                    ? text
                    : text.substr(0, room > 0 ? CountFitting(count, font.ascii_advance, room) : 0),
                x, y, whole ? squeeze(static_cast<double>(count) * font.ascii_advance) : 1);
    } else {
      DrawDecoded(font, text, shaped, metrics, x, y, whole, room);
    }
    current_y_ += static_cast<float>(metrics.lineSpacing() / kDotsPerTwip);
  }
  current_x_ = 0;
}

void CairoPdfPrinter::DrawDecoded(const RowFont& font, std::string_view text, bool shaped,
                                  const QFontMetricsF& metrics, double x, double y, bool whole,
                                  double room) {
  const auto squeeze = [&](double width) {
    return clip_right_ >= 0 && width > room ? room / width : 1;
  };
  if (!font.latin_found) FindCountedLatin(*row_font_);
  QString line = DecodeShownText(text, encoding_);
  if (shaped) line = line.normalized(QString::NormalizationForm_C);
  // Tabs become spaces, and Latin letters of the print font are as wide as its ASCII: such a row
  // is placed by its count too.
  if (!shaped && font.ascii_advance > 0 && CountedGlyphs(font, line)) {
    const auto count = line.size();
    if (!whole) {
      run_->glyphs.resize(
          static_cast<std::size_t>(room > 0 ? CountFitting(count, font.ascii_advance, room) : 0));
    }
    DrawCounted(font, x, y, whole ? squeeze(static_cast<double>(count) * font.ascii_advance) : 1);
  } else if (whole) {
    DrawLaidOut(shaped ? Shaped(font.font) : font.font, line, x, y,
                squeeze(metrics.horizontalAdvance(line)));
  } else {
    line.truncate(FittingLength(line, metrics, room));
    DrawLaidOut(shaped ? Shaped(font.font) : font.font, line, x, y, 1);
  }
}

void CairoPdfPrinter::NewPage() {
  current_x_ = 0;
  current_y_ = 0;
  ResetSideTransform();
  if (!cr_ || failure_) return;
  cairo_show_page(cr_);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) failure_ = pdf_.OutputFailure();
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS && !failure_) failure_ = FileFailure();
  if (!failure_) failure_ = pdf_.OutputFailure();
}

bool CairoPdfPrinter::FinishSurface() {
  cairo_destroy(cr_);
  cr_ = nullptr;
  cairo_surface_finish(surface_);
  const bool written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface_);
  surface_ = nullptr;
  return written;
}

bool CairoPdfPrinter::EndDoc(booklet::PrintFailure* failure) {
  // The next document starts at the top-left corner again.
  current_x_ = 0;
  current_y_ = 0;
  // A document that failed is dropped whole; nothing printed means nothing to write.
  std::optional<booklet::PrintFailure> failed = std::move(failure_);
  failure_.reset();
  ResetSideTransform();
  if (cr_) {
    const bool finished = FinishSurface();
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
  ResetSideTransform();
  if (!cr_) return;
  FinishSurface();
  pdf_.Close(false, nullptr);
}

}  // namespace quillory::qt
