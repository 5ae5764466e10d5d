// SPDX-License-Identifier: GPL-3.0-or-later
// cairo_peer_writer BOOK OUT: the whole booklet of BOOK into the PDF file OUT, as small a cairo
// program as can print it: the book's rows as the booklet lays them out (the program's own core),
// in the face fontconfig gives for the print font, bold, at the size and in the places
// booklet-print --booklet --pdf puts them, each row one run of glyphs cut by its count, on A4 in
// landscape. No fallback fonts, no measuring beyond the count, no safe replacement of the file: the
// floor a PDF printer on cairo stands on, for the booklet benchmark to compare with.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/book.h"
#include "booklet/bookletprinter.h"
#include "booklet/linereader.h"
#include "booklet/printjob.h"
#include "booklet/spreadprinter.h"

namespace {

using namespace quillory;

constexpr double kDotsPerInch = 1200;
constexpr double kTwipsPerInch = 1440;
constexpr double kDotsPerTwip = kDotsPerInch / kTwipsPerInch;
constexpr double kPointsPerDot = 72 / kDotsPerInch;
// A4 in landscape, in whole points, with margins of 10 points, as the program's PDF files have it.
constexpr double kPaperWidth = 842;
constexpr double kPaperHeight = 595;
constexpr double kMargin = 10;
constexpr double kTwipsPerPoint = 20;

class PeerPrinter final : public booklet::Printer {
 public:
  explicit PeerPrinter(std::string out) : out_(std::move(out)) {}
  ~PeerPrinter() override {
    AbortDoc();
    if (font_) cairo_scaled_font_destroy(font_);
  }

  void SetFontSize(float points) override { points_ = points; }
  void SetFontName(std::string_view) override {}
  void SetFontBold(bool) override {}
  void SetCurrentX(float twips) override { x_ = twips; }
  void SetCurrentY(float twips) override { y_ = twips; }
  void SetEncoding(booklet::Encoding) override {}
  void SetClipRight(float twips) override { clip_ = twips; }
  void SetDocumentName(std::string_view name) override { name_ = name; }

  bool Fits(std::string_view text, float x, float clip_right) override {
    if (clip_right < 0) return true;
    Font();
    return static_cast<double>(text.size()) * advance_ <= (clip_right - x) * kDotsPerTwip;
  }

  booklet::PaperGeometry Paper() override {
    return {static_cast<float>((kPaperWidth - 2 * kMargin) * kTwipsPerPoint),
            static_cast<float>((kPaperWidth / 2 - kMargin) * kTwipsPerPoint)};
  }

  void NewPage() override {
    x_ = y_ = 0;
    if (cr_) cairo_show_page(cr_);
  }

  void Print(std::string_view text) override {
    if (!cr_) Begin();
    Font();
    const double x = x_ * kDotsPerTwip;
    std::size_t count = text.size();
    if (clip_ >= 0) {
      const double room = clip_ * kDotsPerTwip - x;
      count = room <= 0 ? 0 : std::min(count, static_cast<std::size_t>(room / advance_));
    }
    glyphs_.resize(count);
    const double y = y_ * kDotsPerTwip + ascent_;
    for (std::size_t i = 0; i < count; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      glyphs_[i] = {ascii_[c >= 0x20 && c < 0x7F ? c - 0x20 : '?' - 0x20],
                    x + static_cast<double>(i) * advance_, y};
    }
    cairo_show_glyphs(cr_, glyphs_.data(), static_cast<int>(count));
    x_ = 0;
  }

  bool EndDoc(booklet::PrintFailure*) override {
    if (!cr_) return true;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const bool written = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return written;
  }

  void AbortDoc() override { EndDoc(nullptr); }

 private:
  void Begin() {
    surface_ = cairo_pdf_surface_create(out_.c_str(), kPaperWidth, kPaperHeight);
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, name_.c_str());
    cr_ = cairo_create(surface_);
    const double margin = std::round(kMargin / kPointsPerDot) * kPointsPerDot;
    cairo_translate(cr_, margin, margin);
    cairo_scale(cr_, kPointsPerDot, kPointsPerDot);
    cairo_set_scaled_font(cr_, font_ ? font_ : Font());
  }

  // The print font's bold face at the size the program prints it, and its printable ASCII glyphs.
  cairo_scaled_font_t* Font() {
    if (font_) return font_;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Courier New:bold"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    const double pixels = std::round(points_ * kDotsPerInch / 72);
    cairo_matrix_t size;
    cairo_matrix_t identity;
    cairo_matrix_init_scale(&size, pixels, pixels);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    font_ = cairo_scaled_font_create(face, &size, &identity, options);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    std::string all;
    for (char c = 0x20; c < 0x7F; ++c) all += c;
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    cairo_scaled_font_text_to_glyphs(font_, 0, 0, all.c_str(), static_cast<int>(all.size()),
                                     &glyphs, &count, nullptr, nullptr, nullptr);
    for (int i = 0; i < count && i < 95; ++i) ascii_[i] = glyphs[i].index;
    if (count > 1) advance_ = glyphs[1].x - glyphs[0].x;
    cairo_glyph_free(glyphs);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font_, &extents);
    ascent_ = extents.ascent;
    return font_;
  }

  std::string out_;
  std::string name_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  cairo_scaled_font_t* font_ = nullptr;
  unsigned long ascii_[95] = {};
  double advance_ = 1;
  double ascent_ = 0;
  std::vector<cairo_glyph_t> glyphs_;
  float points_ = booklet::kDefaultPrintFontSize;
  float x_ = 0;
  float y_ = 0;
  float clip_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cairo_peer_writer BOOK OUT\n");
    return 2;
  }
  booklet::Book book;
  if (booklet::LoadFile(book, argv[1], booklet::DiskTextFiles{}) != booklet::LoadStatus::kLoaded) {
    std::fprintf(stderr, "cairo_peer_writer: cannot read %s\n", argv[1]);
    return 1;
  }
  PeerPrinter printer(argv[2]);
  const booklet::PrintSettings settings{booklet::kDefaultPrintFontName,
                                        booklet::kDefaultPrintFontSize};
  const booklet::BookletJob job;
  const std::int64_t pages = booklet::PageTotal(book);
  const booklet::JobTicket ticket{booklet::BookletDocumentName("book.txt", job, pages)};
  booklet::PrintFailure failure;
  return booklet::PrintBookletJob(printer, ticket, book, job, settings, nullptr, &failure) ==
                 booklet::JobOutcome::kPrinted
             ? 0
             : 1;
}
