// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "booklet/printer.h"
#include "booklet/spreadprinter.h"

class QPagedPaintDevice;

namespace quillory::qt {

// The printer's painting on Qt: fonts, twips turned into device units, text placed by its top,
// clipping, pages and the book's encoding, onto any paged device (a QPrinter, a QPdfWriter, the
// printer a print preview hands over). The first text of a document begins a QPainter on the
// device, NewPage() turns to a fresh page, EndDoc() ends the painter, which completes the document.
// The advance every printable ASCII character has in `metrics`, alone and in a row of others; 0
// when they differ (a font of uneven widths, kerning). A row of them is then as wide as their
// count times it.
double UniformAsciiAdvance(const QFontMetricsF& metrics);

class PagePainter : public booklet::Printer {
 public:
  // Every document goes onto `device`, which outlives the painter and is not painted on by
  // anything else while a document is open.
  explicit PagePainter(QPagedPaintDevice& device);
  ~PagePainter() override;

  PagePainter(const PagePainter&) = delete;
  PagePainter& operator=(const PagePainter&) = delete;

  // The font the next text prints in.
  QFont Font() const;

  // The font rows print in with `settings`, bold.
  static QFont PrintFont(const booklet::PrintSettings& settings);

  // The geometry of the paper of `layout`.
  static booklet::PaperGeometry GeometryOf(const QPageLayout& layout);

  // Whether a document is open: text was printed since the last EndDoc().
  bool DocumentOpen() const { return Painting(); }

  void SetFontSize(float points) final { font_size_ = points; }
  void SetFontName(std::string_view name) final { font_name_ = name; }
  void SetFontBold(bool bold) final { font_bold_ = bold; }
  void SetCurrentX(float twips) final { current_x_ = twips; }
  void SetCurrentY(float twips) final { current_y_ = twips; }
  void SetEncoding(booklet::Encoding encoding) final { encoding_ = encoding; }
  void SetClipRight(float twips) final { clip_right_ = twips; }
  bool Fits(std::string_view text, float x, float clip_right) final;
  void SetPaperSides(booklet::PaperSides sides) final { paper_sides_ = sides; }
  booklet::PaperGeometry Paper() final;
  float CharacterWidth(std::string_view font_name, float points) final;
  void SetDocumentName(std::string_view name) final;
  void SetSideTransform(bool half_turn, float dx_twips, float dy_twips) final;
  void DrawLine(float x1, float y1, float x2, float y2) final;
  void PrintSheetNumber(const booklet::SheetNumber& number, float x, float y) final;
  void NewPage() final;
  void Print(std::string_view text) final;
  bool EndDoc(booklet::PrintFailure* failure) final;
  bool Failed() const final { return failure_.has_value(); }
  void AbortDoc() final;

 protected:
  // For an owner that chooses the device of each document itself, through the hooks below.
  PagePainter();

  // The device the next document goes onto; nullptr, with what failed in *failure, when there is
  // none. Called once for each document, at its first text.
  virtual QPagedPaintDevice* OpenDevice(booklet::PrintFailure* failure);

  // After the painter ended a document on the device: false, with what failed in *failure (which
  // may be null), when the document did not reach its destination. `painted` is false when Qt
  // itself reported a failure; a device that cannot finish is told so it can clean up.
  virtual bool CloseDevice(bool painted, booklet::PrintFailure* failure);

  // The page layout the next document will have, for Paper() before it begins.
  virtual QPageLayout NextLayout();

  // Ends the painter of a document, which completes it on its device: false when Qt reported a
  // failure. A device whose end may wait on something outside the program can take the painter
  // and end it elsewhere.
  virtual bool EndPainting(std::unique_ptr<QPainter> painter);

  // A failure of the open document's output found while the document is still painted (a disk
  // that is full): nothing more of it is painted then. Asked at each new page, when the device has
  // written out the page before.
  virtual std::optional<booklet::PrintFailure> OutputFailure() const { return std::nullopt; }

  // Before the painter ends a document that is dropped: a device that hands on whatever it is
  // given when the painter ends can keep the document from printing.
  virtual void BeforeDrop() {}

  // What failed when the device itself failed (painting could not begin, a page could not be
  // added): the printer or the file, by its name.
  virtual booklet::PrintFailure DeviceFailure() const;

  // Ends an open document without completing it: CloseDevice() is told it failed. For an owner
  // that goes away with a document open.
  void DropDocument();

  // The document's name, for the print queue or the PDF's title.
  const QString& DocumentName() const { return document_name_; }

 private:
  // Opens a document on a device; false, with failure_ set, when it cannot be.
  bool Begin();
  // Gives the painter the side's transform that SetSideTransform() asked for, once painting.
  void ApplySideTransform();
  // Puts the page back as it is, for the next page or document.
  void ResetSideTransform();

  QPagedPaintDevice* fixed_device_ = nullptr;  // when the owner gave one for every document
  QPagedPaintDevice* device_ = nullptr;        // of the open document
  bool Painting() const { return painter_->isActive(); }

  std::unique_ptr<QPainter> painter_;  // of the open document, or the next
  // Device units per twip across and down, of the open document.
  double x_per_twip_ = 0;
  double y_per_twip_ = 0;
  // Why the open document cannot be printed; it is then dropped at EndDoc().
  std::optional<booklet::PrintFailure> failure_;
  QString document_name_;

  // The device that Fits() measures on: the open document's, the fixed one, or one of the
  // resolution every document of the program prints at.
  QPaintDevice* MeasuringDevice();

  // The font last printed in and its metrics on the open document's device.
  QFont font_;
  std::optional<QFontMetricsF> metrics_;
  double ascii_advance_ = 0;                     // UniformAsciiAdvance(*metrics_)
  std::optional<QFontMetricsF> shaped_metrics_;  // of the font shaped, for rows with marks
  bool painter_shaped_ = false;                  // the painter has the font shaped
  std::string metrics_font_name_;
  float metrics_font_size_ = 0;
  bool metrics_font_bold_ = false;

  std::string font_name_;
  float font_size_ = 12;
  bool font_bold_ = false;
  float current_x_ = 0;
  float current_y_ = 0;
  booklet::Encoding encoding_ = booklet::Encoding::kUtf8;
  float clip_right_ = -1;
  booklet::PaperSides paper_sides_ = booklet::PaperSides::kAsChosen;
  // The side's transform asked for (SetSideTransform), and whether the painter has it.
  struct SideTransform {
    bool half_turn = false;
    float dx = 0;
    float dy = 0;
    bool operator==(const SideTransform&) const = default;
  };
  SideTransform side_transform_;
  bool side_transform_applied_ = true;

  // What Fits() measured with last, and the device of no document it measures on otherwise.
  std::optional<QFontMetricsF> measure_metrics_;
  double measure_ascii_advance_ = 0;
  std::optional<QFontMetricsF> measure_shaped_metrics_;
  QFont measure_font_;
  std::string measure_font_name_;
  float measure_font_size_ = 0;
  bool measure_font_bold_ = false;
  QPaintDevice* measure_device_ = nullptr;
  std::unique_ptr<QImage> measure_image_;
};

}  // namespace quillory::qt
