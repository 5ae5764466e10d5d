// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/pdfpages.h"

#include <poppler-qt6.h>

#include <QImage>
#include <algorithm>

namespace quillory::pdf {

// Reads PDF files back through Poppler for tests to check their details, words and ink. Each
// function given a path loads the document anew and shares no state with the others; a file that
// needs a password gives nothing, just like one that does not load. Words() only converts what
// ReadPdf() already gathered, so it knows the first page alone.
std::optional<PdfPages> ReadPdf(const QString& path) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (!document || document->isLocked()) return std::nullopt;
  PdfPages pages;
  pages.page_count = document->numPages();
  pages.title = document->info(QStringLiteral("Title"));
  pages.producer = document->info(QStringLiteral("Producer"));
  for (const Poppler::FontInfo& font : document->fonts()) {
    const QString name = font.name();
    // Without a plus sign indexOf() gives -1, so mid(0) keeps the whole name; "ABCDEF+Courier"
    // becomes "Courier".
    pages.font_names.push_back(name.mid(name.indexOf('+') + 1).toStdString());
  }
  if (pages.page_count > 0) {
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    pages.first_page_size = page->pageSizeF();
    pages.first_page_text = page->text(QRectF());
    for (const auto& box : page->textList()) {
      pages.first_page.push_back({box->text(), box->boundingBox()});
    }
  }
  return pages;
}

std::vector<std::string> Words(const PdfPages& pages) {
  std::vector<std::string> words;
  for (const PdfWord& word : pages.first_page) words.push_back(word.text.toStdString());
  return words;
}

std::optional<std::vector<std::vector<std::string>>> WordsOfEveryPage(const QString& path) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (!document || document->isLocked()) return std::nullopt;
  std::vector<std::vector<std::string>> pages;
  for (int i = 0; i < document->numPages(); ++i) {
    // Added before its words are read, so that a page without words keeps its place and index i
    // stays page i.
    pages.emplace_back();
    for (const auto& box : document->page(i)->textList()) {
      pages.back().push_back(box->text().toStdString());
    }
  }
  return pages;
}

std::optional<std::vector<std::vector<PdfWord>>> WordsAndBoxesOfEveryPage(const QString& path) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (!document || document->isLocked()) return std::nullopt;
  std::vector<std::vector<PdfWord>> pages;
  for (int i = 0; i < document->numPages(); ++i) {
    pages.emplace_back();
    for (const auto& box : document->page(i)->textList()) {
      pages.back().push_back({box->text(), box->boundingBox()});
    }
  }
  return pages;
}

std::optional<std::vector<QRectF>> InkBoxes(const QString& path, double dpi) {
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path);
  if (!document || document->isLocked()) return std::nullopt;
  std::vector<QRectF> boxes;
  for (int i = 0; i < document->numPages(); ++i) {
    const QImage image =
        document->page(i)->renderToImage(dpi, dpi).convertToFormat(QImage::Format_RGB32);
    // The box starts inside out, so the first ink pixel sets all four edges; a right edge still at
    // -1 marks a blank page.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        // The mask drops the unused top byte of RGB32. Even the faintest off-white pixel, such as
        // a smoothed glyph edge, counts as ink.
        if ((line[x] & 0xffffff) == 0xffffff) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    const double points_per_pixel = 72 / dpi;
    // Right and bottom are the last inked pixels themselves, hence the + 1: at 144 dpi, columns
    // 100 to 299 give a left of 50 points and a width of 100.
    boxes.push_back(right < 0 ? QRectF()
                              : QRectF(left * points_per_pixel, top * points_per_pixel,
                                       (right + 1 - left) * points_per_pixel,
                                       (bottom + 1 - top) * points_per_pixel));
  }
  return boxes;
}

}  // namespace quillory::pdf
