// SPDX-License-Identifier: GPL-3.0-or-later
// Characters the print font lacks print in an installed font that has them, found by Qt's font
// fallback, and not as the print font's missing-glyph boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poppler-qt6.h>

#include <QFile>
#include <QImage>
#include <cstdlib>
#include <string>

#include "booklet/spreadprinter.h"
#include "qt/qtprinter.h"
#include "support/glyphcoverage.h"
#include "support/pdfpages.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

using ::testing::Contains;
using ::testing::SizeIs;
using ::testing::Truly;

// No spooler of the machine may answer: these tests print to PDF files only.
const bool kSpoolerUnreachable =
    setenv("CUPS_SERVER", "/nonexistent/quillory-test/cups.sock", 1) == 0;

constexpr double kDotsPerInch = 144;
constexpr double kPointsPerInch = 72;

// Whether the PDF's name of a font, "WenQuanYiMicroHeiMono" or "NotoSansMonoCJKsc-Bold", is one
// of `family`.
bool NamesFamily(const std::string& pdf_name, const QString& family) {
  return QString::fromStdString(pdf_name).startsWith(QString(family).remove(' '),
                                                     Qt::CaseInsensitive);
}

// How many dark pixels the first page of the PDF at `path` has within `box` (points).
int InkWithin(const QString& path, const QRectF& box) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (!document || document->numPages() < 1) return 0;
  const QImage image = document->page(0)->renderToImage(kDotsPerInch, kDotsPerInch);
  const double scale = kDotsPerInch / kPointsPerInch;
  const QRect pixels = QRectF(box.topLeft() * scale, box.size() * scale).toAlignedRect();
  int ink = 0;
  for (int y = std::max(pixels.top(), 0); y <= std::min(pixels.bottom(), image.height() - 1); ++y) {
    for (int x = std::max(pixels.left(), 0); x <= std::min(pixels.right(), image.width() - 1);
         ++x) {
      ink += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
  }
  return ink;
}

class FallbackFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kSpoolerUnreachable);
    printer_.SetFontName(booklet::kDefaultPrintFontName);
    printer_.SetFontSize(booklet::kDefaultPrintFontSize);
    printer_.SetFontBold(true);
  }

  // Prints `text` as the first row of a left page, in the print font, into a PDF file of its own.
  QString PrintRow(const std::string& text, const char* name) {
    const QString path = QFile::decodeName((dir_.path() / (std::string(name) + ".pdf")).c_str());
    printer_.SetPdfOutput(path);
    printer_.SetCurrentX(booklet::kGridTwips * booklet::kLeftColumn);
    printer_.SetCurrentY(booklet::kGridTwips * booklet::kVertOffset);
    printer_.Print(text);
    EXPECT_TRUE(printer_.EndDoc(nullptr));
    return path;
  }

  support::TempFolder dir_;
  QtPrinter printer_;
};

TEST_F(FallbackFontTest, RowsInOtherScriptsPrintInAFontThatHasTheirGlyphs) {
  for (const glyphs::Sample& sample : glyphs::kSamples) {
    SCOPED_TRACE(sample.script);
    const QString text = QString::fromUtf8(sample.text);
    const glyphs::Coverage coverage = glyphs::Cover(text, printer_.Font());
    ASSERT_EQ(coverage.missing, 0)
        << "no installed font has these characters; scripts/setup installs one";
    ASSERT_THAT(coverage.families, SizeIs(1));
    const QString fallback = coverage.families[0];

    const QString path = PrintRow(std::string("row ") + sample.text, sample.script);
    const auto pages = pdf::ReadPdf(path);
    ASSERT_TRUE(pages);
    // The print font for the Latin letters, and the font the rest fell back to.
    EXPECT_THAT(pages->font_names, SizeIs(2));
    EXPECT_THAT(
        pages->font_names,
        Contains(Truly([&](const std::string& name) { return NamesFamily(name, fallback); })))
        << fallback.toStdString();

    ASSERT_FALSE(pages->first_page.empty());
    const pdf::PdfWord& row = pages->first_page.front();
    EXPECT_EQ(row.text, "row");
    // Qt's PDF writer records no text for characters beyond the Basic Multilingual Plane, so the
    // emoji cannot be read back; that it is drawn shows in the ink right of the first word.
    if (text.front().isHighSurrogate()) {
      const QRectF after(row.box.right() + 1, row.box.top(), 4 * row.box.height(),
                         row.box.height());
      EXPECT_GT(InkWithin(path, after), 0);
    } else {
      // Poppler may part a row where the script changes, as from hiragana to katakana.
      QString rest;
      for (std::size_t i = 1; i < pages->first_page.size(); ++i) rest += pages->first_page[i].text;
      EXPECT_EQ(rest, text);
    }
  }
}

}  // namespace
}  // namespace quillory::qt
