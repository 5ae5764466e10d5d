// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/pagepainter.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <vector>

#include "booklet/columns.h"
#include "booklet/sheetgeometry.h"
#include "qt/paper.h"
#include "qt/qttext.h"
#include "qt/sheetnumbertext.h"

namespace quillory::qt {
namespace {

using booklet::kTwipsPerInch;
using booklet::kTwipsPerPoint;

// The resolution of the system's printer and of the PDF files, in dots per inch: rows are measured
// there before a document is open.
constexpr int kPrintResolution = 1200;
// More bytes of a row than its shown characters can come from (DecodeShownText).
constexpr std::size_t kMaxShownBytes = 4 * static_cast<std::size_t>(kMaxShownChars);

bool IsPrintableAscii(char16_t c) { return c >= 0x20 && c < 0x7F; }

bool AllPrintableAscii(const QString& line) {
  return std::all_of(line.begin(), line.end(),
                     [](QChar c) { return IsPrintableAscii(c.unicode()); });
}

// How many of `count` characters of one advance end within `room` device units (room > 0): as
// many as measuring their prefixes would keep, since Qt adds the advances up exactly.
qsizetype CountFitting(qsizetype count, double advance, double room) {
  auto fitting = static_cast<qsizetype>(std::floor(room / advance));
  while (fitting > 0 && static_cast<double>(fitting) * advance > room) --fitting;
  while (static_cast<double>(fitting + 1) * advance <= room) ++fitting;
  return std::min(fitting, count);
}

}  // namespace

double UniformAsciiAdvance(const QFontMetricsF& metrics) {
  // Qt adds up the advances of unshaped glyphs exactly (in 1/64 units), so a row whose glyphs all
  // advance alike is as wide as its count of them times one: measured here once, not each row.
  QString all;
  for (char16_t c = 0x20; c < 0x7F; ++c) all.append(QChar(c));
  const double advance = metrics.horizontalAdvance(QString(all.front()));
  if (!(advance > 0)) return 0;
  for (const QChar c : all) {
    if (metrics.horizontalAdvance(QString(c)) != advance) return 0;
  }
  // The column a row's columns are counted in (FitRow) is that of one 'M' measured alone.
  if (metrics.horizontalAdvance(QLatin1Char('M')) != advance) return 0;
  // Kerning or a ligature between them would show in the width of them all together.
  if (metrics.horizontalAdvance(all) != advance * static_cast<double>(all.size())) return 0;
  return advance;
}

namespace {

// How many leading characters of `line` end within `room` device units; a character made of
// several code points is kept or cut whole. `ascii_advance` is UniformAsciiAdvance() of `metrics`.
qsizetype FittingLength(const QString& line, const QFontMetricsF& metrics, double ascii_advance,
                        double room) {
  if (room <= 0) return 0;
  if (ascii_advance > 0 && AllPrintableAscii(line)) {
    return CountFitting(line.size(), ascii_advance, room);
  }
  // Printable ASCII is drawn in the font itself, no glyph wider than its widest: a row short enough
  // fits without being laid out twice.
  if (static_cast<double>(line.size()) * metrics.maxWidth() <= room && AllPrintableAscii(line)) {
    return line.size();
  }
  if (metrics.horizontalAdvance(line) <= room) return line.size();
  std::vector<qsizetype> ends;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, line);
  for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
    ends.push_back(end);
  }
  const auto fits = [&](qsizetype end) {
    return metrics.horizontalAdvance(line.left(end)) <= room;
  };
  // In the fixed-pitch print font the average width tells where the cut falls; two measurements
  // confirm it, and only a font of uneven widths needs the search.
  const double average = metrics.averageCharWidth();
  if (average > 0) {
    const auto count = static_cast<qsizetype>(ends.size());
    const qsizetype guess = std::clamp<qsizetype>(static_cast<qsizetype>(room / average), 0, count);
    if ((guess == 0 || fits(ends[guess - 1])) && (guess == count || !fits(ends[guess]))) {
      return guess == 0 ? 0 : ends[guess - 1];
    }
  }
  const auto first_too_long = std::partition_point(ends.begin(), ends.end(), fits);
  return first_too_long == ends.begin() ? 0 : *(first_too_long - 1);
}

// How a row is drawn in its room: the characters kept (all, or those that end within it), and how
// much narrower than the font draws them they are drawn.
struct RowFit {
  qsizetype length;
  double squeeze = 1;
};

// A row whose columns fit its room prints whole, however wide the glyphs of the fonts that stand
// in for the print font's missing ones come out: then it is drawn narrower, to the room. Other
// rows keep the characters that end within it. `room_columns` is how many columns of the print
// font fit, `row` the bytes the row was decoded from.
RowFit FitRow(const QString& line, const QFontMetricsF& metrics, double ascii_advance, double room,
              std::string_view row, booklet::Encoding encoding) {
  const qsizetype length = FittingLength(line, metrics, ascii_advance, room);
  if (length == line.size()) return {length};
  const double column = metrics.horizontalAdvance(QLatin1Char('M'));
  if (!(column > 0) || room <= 0) return {length};
  // As booklet::WrapWidth counts the columns of a page.
  const auto room_columns = static_cast<std::int64_t>(std::floor(room / column + 1e-4));
  if (booklet::RowColumns(row, encoding, room_columns) > room_columns) return {length};
  const double width = metrics.horizontalAdvance(line);
  return {line.size(), width > room ? room / width : 1};
}

QFont FontOf(const std::string& name, float size, bool bold) {
  QFont font(QString::fromStdString(name));
  // The rows are laid out in fixed columns: a font that is missing falls back to a fixed-pitch one.
  font.setStyleHint(QFont::TypeWriter);
  // Fixed columns of plain text need no shaping where the script does not ask for it, and leaving
  // it out makes a booklet of thousands of pages print a good deal faster.
  font.setStyleStrategy(QFont::PreferNoShaping);
  if (size > 0) font.setPointSizeF(size);
  font.setBold(bold);
  return font;
}

// Marks print on the character before them only where the row is laid out with them, as a font
// without shaping would give each its own column: a row that holds one is shaped.
bool NeedsShaping(std::string_view row, booklet::Encoding encoding) {
  return booklet::HasZeroColumns(row.substr(0, std::min(row.size(), kMaxShownBytes)), encoding);
}

// The row as it prints. A letter and the marks on it become the one character they compose where
// there is one, which the print font has a glyph for: the marks of a font without anchors for
// them would stand beside their letter.
QString Shown(std::string_view row, booklet::Encoding encoding, bool shaped) {
  QString line = DecodeShownText(row, encoding);
  if (shaped) line = line.normalized(QString::NormalizationForm_C);
  return line;
}

QFont Shaped(QFont font) {
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

}  // namespace

PagePainter::PagePainter() : painter_(std::make_unique<QPainter>()) {}

PagePainter::PagePainter(QPagedPaintDevice& device)
    : fixed_device_(&device), painter_(std::make_unique<QPainter>()) {}

bool PagePainter::EndPainting(std::unique_ptr<QPainter> painter) { return painter->end(); }

// An open document is ended with the painter, so that the device is not left mid-page.
PagePainter::~PagePainter() = default;

QFont PagePainter::Font() const { return FontOf(font_name_, font_size_, font_bold_); }

QFont PagePainter::PrintFont(const booklet::PrintSettings& settings) {
  return FontOf(settings.font_name, settings.font_size, true);
}

float PagePainter::CharacterWidth(std::string_view font_name, float points) {
  // Measured at a printer's resolution, so that hinting for the screen does not round the width.
  constexpr double kDotsPerInch = 1200;
  QImage device(1, 1, QImage::Format_Mono);
  device.setDotsPerMeterX(qRound(kDotsPerInch / 0.0254));
  device.setDotsPerMeterY(qRound(kDotsPerInch / 0.0254));
  const QFontMetricsF metrics(FontOf(std::string(font_name), points, true), &device);
  return static_cast<float>(metrics.horizontalAdvance(QLatin1Char('M')) * kTwipsPerInch /
                            kDotsPerInch);
}

QPagedPaintDevice* PagePainter::OpenDevice(booklet::PrintFailure* failure) {
  if (!fixed_device_) booklet::SetFailure(failure, DeviceFailure());
  return fixed_device_;
}

bool PagePainter::CloseDevice(bool painted, booklet::PrintFailure* failure) {
  if (!painted) booklet::SetFailure(failure, DeviceFailure());
  return painted;
}

QPageLayout PagePainter::NextLayout() {
  return fixed_device_ ? fixed_device_->pageLayout() : QPageLayout();
}

booklet::PrintFailure PagePainter::DeviceFailure() const { return {}; }

booklet::PaperGeometry PagePainter::Paper() {
  return GeometryOf(DocumentOpen() ? device_->pageLayout() : NextLayout());
}

booklet::PaperGeometry PagePainter::GeometryOf(const QPageLayout& layout) {
  if (!layout.isValid()) return {};
  const QRectF paper = layout.fullRect(QPageLayout::Point);
  const QRectF printable = layout.paintRect(QPageLayout::Point);
  return {static_cast<float>(printable.width() * kTwipsPerPoint),
          static_cast<float>((paper.width() / 2 - printable.left()) * kTwipsPerPoint),
          static_cast<float>(printable.height() * kTwipsPerPoint),
          static_cast<float>(paper.width() * kTwipsPerPoint),
          static_cast<float>(paper.height() * kTwipsPerPoint)};
}

bool PagePainter::Begin() {
  booklet::PrintFailure failure = DeviceFailure();
  device_ = OpenDevice(&failure);
  if (!device_) {
    failure_ = std::move(failure);
    return false;
  }
  // The queue shows a printer's document by this name, a PDF viewer by its title.
  if (auto* printer = dynamic_cast<QPrinter*>(device_)) {
    printer->setDocName(document_name_);
    if (paper_sides_ == booklet::PaperSides::kOneSide) printer->setDuplex(QPrinter::DuplexNone);
    if (paper_sides_ == booklet::PaperSides::kBothSidesShortEdge) {
      printer->setDuplex(QPrinter::DuplexShortSide);
    }
    if (paper_sides_ == booklet::PaperSides::kBothSidesLongEdge) {
      printer->setDuplex(QPrinter::DuplexLongSide);
    }
  } else if (auto* writer = dynamic_cast<QPdfWriter*>(device_)) {
    writer->setTitle(document_name_);
  }
  if (!painter_->begin(device_)) {
    failure_ = DeviceFailure();
    CloseDevice(false, nullptr);
    device_ = nullptr;
    return false;
  }
  metrics_.reset();  // of the device before
  x_per_twip_ = device_->logicalDpiX() / kTwipsPerInch;
  y_per_twip_ = device_->logicalDpiY() / kTwipsPerInch;
  return true;
}

void PagePainter::SetSideTransform(bool half_turn, float dx_twips, float dy_twips) {
  const SideTransform asked{half_turn, dx_twips, dy_twips};
  if (asked == side_transform_) return;
  side_transform_ = asked;
  side_transform_applied_ = false;
}

void PagePainter::ApplySideTransform() {
  if (side_transform_applied_) return;
  side_transform_applied_ = true;
  QTransform transform;
  if (side_transform_.half_turn) {
    // The painter's origin is the printable area's corner; the sheet's centre is the paper's.
    const QPointF centre = SheetCentreFromPrintable(device_->pageLayout());
    const double centre_x = centre.x() * kTwipsPerPoint * x_per_twip_;
    const double centre_y = centre.y() * kTwipsPerPoint * y_per_twip_;
    transform = QTransform(-1, 0, 0, -1, 2 * centre_x, 2 * centre_y);
  }
  // Moved after the turn: the shift is as the printed page is seen.
  transform *=
      QTransform::fromTranslate(side_transform_.dx * x_per_twip_, side_transform_.dy * y_per_twip_);
  painter_->setWorldTransform(transform);
}

void PagePainter::ResetSideTransform() {
  if (side_transform_ == SideTransform{}) return;
  side_transform_ = {};
  side_transform_applied_ = true;
  if (Painting()) painter_->setWorldTransform(QTransform());
}

void PagePainter::DrawLine(float x1, float y1, float x2, float y2) {
  if (failure_ || !(Painting() || Begin())) return;
  ApplySideTransform();
  // Thin enough for a mark, thick enough to be seen against the light.
  constexpr double kLinePoints = 0.4;
  QPen pen(Qt::black);
  pen.setWidthF(kLinePoints * kTwipsPerPoint * x_per_twip_);
  pen.setCapStyle(Qt::FlatCap);
  painter_->save();
  painter_->setPen(pen);
  painter_->drawLine(QPointF(x1 * x_per_twip_, y1 * y_per_twip_),
                     QPointF(x2 * x_per_twip_, y2 * y_per_twip_));
  painter_->restore();
}

void PagePainter::PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) {
  if (failure_ || !(Painting() || Begin())) return;
  ApplySideTransform();
  // Small and grey, so that it is found when looked for and passes unseen in the booklet.
  constexpr double kSheetNumberPoints = 7;
  QFont font(QStringLiteral("Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kSheetNumberPoints);
  const QFontMetricsF metrics(font, device_);
  painter_->save();
  painter_->setFont(font);
  painter_->setPen(QColor(128, 128, 128));
  painter_->drawText(QPointF(x * x_per_twip_, y * y_per_twip_ + metrics.ascent()),
                     SheetNumberText(number));
  painter_->restore();
}

void PagePainter::Print(std::string_view text) {
  if (!failure_ && (Painting() || Begin())) {
    ApplySideTransform();
    // A booklet prints every row in the same font: it is looked up once, not for each row.
    if (!metrics_ || font_name_ != metrics_font_name_ || font_size_ != metrics_font_size_ ||
        font_bold_ != metrics_font_bold_) {
      metrics_font_name_ = font_name_;
      metrics_font_size_ = font_size_;
      metrics_font_bold_ = font_bold_;
      font_ = Font();
      painter_->setFont(font_);
      painter_shaped_ = false;
      metrics_.emplace(font_, device_);
      ascii_advance_ = UniformAsciiAdvance(*metrics_);
      shaped_metrics_.reset();
    }
    const bool shaped = NeedsShaping(text, encoding_);
    if (shaped && !shaped_metrics_) shaped_metrics_.emplace(Shaped(font_), device_);
    if (shaped != painter_shaped_) {
      painter_->setFont(shaped ? Shaped(font_) : font_);
      painter_shaped_ = shaped;
    }
    const QFontMetricsF& metrics = shaped ? *shaped_metrics_ : *metrics_;
    // Only as much of a row as a sheet could ever hold is laid out.
    QString line = Shown(text, encoding_, shaped);
    const double x = current_x_ * x_per_twip_;
    double squeeze = 1;
    if (clip_right_ >= 0) {
      const RowFit fit = FitRow(line, metrics, shaped ? 0 : ascii_advance_,
                                clip_right_ * x_per_twip_ - x, text, encoding_);
      line.truncate(fit.length);
      squeeze = fit.squeeze;
    }
    // The position is the top of the line; Qt draws from the baseline.
    const QPointF at(x, current_y_ * y_per_twip_ + metrics.ascent());
    if (squeeze == 1) {
      painter_->drawText(at, line);
    } else {
      painter_->save();
      painter_->translate(at);
      painter_->scale(squeeze, 1);
      painter_->drawText(QPointF(0, 0), line);
      painter_->restore();
    }
    current_y_ += static_cast<float>(metrics.lineSpacing() / y_per_twip_);
  }
  current_x_ = 0;
}

QPaintDevice* PagePainter::MeasuringDevice() {
  if (DocumentOpen()) return device_;
  if (fixed_device_) return fixed_device_;
  if (!measure_image_) {
    measure_image_ = std::make_unique<QImage>(1, 1, QImage::Format_Mono);
    const int dots_per_metre = DotsPerMetre(kPrintResolution);
    measure_image_->setDotsPerMeterX(dots_per_metre);
    measure_image_->setDotsPerMeterY(dots_per_metre);
  }
  return measure_image_.get();
}

bool PagePainter::Fits(std::string_view text, float x, float clip_right) {
  if (clip_right < 0) return true;
  QPaintDevice* device = MeasuringDevice();
  // A count of cut rows measures every row of a book in the same font: it is made once.
  if (!measure_metrics_ || device != measure_device_ || font_name_ != measure_font_name_ ||
      font_size_ != measure_font_size_ || font_bold_ != measure_font_bold_) {
    measure_device_ = device;
    measure_font_name_ = font_name_;
    measure_font_size_ = font_size_;
    measure_font_bold_ = font_bold_;
    measure_font_ = Font();
    measure_metrics_.emplace(measure_font_, device);
    measure_ascii_advance_ = UniformAsciiAdvance(*measure_metrics_);
    measure_shaped_metrics_.reset();
  }
  const double per_twip = device->logicalDpiX() / kTwipsPerInch;
  // A row of printable ASCII bytes shows as those characters in either encoding: it is measured
  // by its count, as FitRow would measure it, without being decoded.
  if (measure_ascii_advance_ > 0 && text.size() <= static_cast<std::size_t>(kMaxShownChars) &&
      std::all_of(text.begin(), text.end(),
                  [](char c) { return IsPrintableAscii(static_cast<unsigned char>(c)); })) {
    const double room = (clip_right - x) * per_twip;
    const auto count = static_cast<qsizetype>(text.size());
    if (room <= 0) return count == 0;
    if (CountFitting(count, measure_ascii_advance_, room) == count) return true;
    const auto room_columns =
        static_cast<std::int64_t>(std::floor(room / measure_ascii_advance_ + 1e-4));
    return booklet::RowColumns(text, encoding_, room_columns) <= room_columns;
  }
  const bool shaped = NeedsShaping(text, encoding_);
  if (shaped && !measure_shaped_metrics_) {
    measure_shaped_metrics_.emplace(Shaped(measure_font_), device);
  }
  const QString line = Shown(text, encoding_, shaped);
  return FitRow(line, shaped ? *measure_shaped_metrics_ : *measure_metrics_,
                shaped ? 0 : measure_ascii_advance_, (clip_right - x) * per_twip, text, encoding_)
             .length == line.size();
}

void PagePainter::SetDocumentName(std::string_view name) {
  // A name cannot change while a document is open; it is for the next one.
  if (!Painting()) document_name_ = QString::fromUtf8(name.data(), qsizetype(name.size()));
}

void PagePainter::NewPage() {
  current_x_ = 0;
  current_y_ = 0;
  ResetSideTransform();
  if (Painting() && !failure_ && !device_->newPage()) failure_ = DeviceFailure();
  if (Painting() && !failure_) failure_ = OutputFailure();
}

void PagePainter::AbortDoc() {
  current_x_ = 0;
  current_y_ = 0;
  ResetSideTransform();
  failure_.reset();
  if (Painting()) BeforeDrop();
  DropDocument();
}

void PagePainter::DropDocument() {
  if (!Painting()) return;
  EndPainting(std::move(painter_));
  painter_ = std::make_unique<QPainter>();
  CloseDevice(false, nullptr);
  device_ = nullptr;
}

bool PagePainter::EndDoc(booklet::PrintFailure* failure) {
  // The next document starts at the top-left corner again.
  current_x_ = 0;
  current_y_ = 0;
  ResetSideTransform();
  // A document that failed is dropped whole; nothing printed means nothing to send.
  std::optional<booklet::PrintFailure> failed = std::move(failure_);
  failure_.reset();
  if (Painting()) {
    const bool painted = EndPainting(std::move(painter_)) && !failed;
    painter_ = std::make_unique<QPainter>();
    booklet::PrintFailure close_failure = DeviceFailure();
    const bool closed = CloseDevice(painted, &close_failure);
    device_ = nullptr;
    if (!failed && !closed) failed = std::move(close_failure);
  }
  if (!failed) return true;
  booklet::SetFailure(failure, std::move(*failed));
  return false;
}

}  // namespace quillory::qt
