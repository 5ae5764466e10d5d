// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace quillory::pdf {

// How far a glyph's box read back from a file written on cairo may stand from the same glyph's
// box in Qt's own PDF file, in points. Its bottom is read from the font's descent, which a reader
// takes from a font of one-byte codes (cairo's for Latin text) a little lower than from one of
// two-byte codes (Qt's): the glyph itself is in the same place.
inline constexpr double kPlaceAgainstQt = 0.1;
inline constexpr double kBottomAgainstQt = 0.25;

// A word printed on a PDF page and the box it takes, in points from the page's top-left corner.
struct PdfWord {
  QString text;
  QRectF box;
};

// What a printed PDF file holds, as far as the printing tests look at it.
struct PdfPages {
  int page_count = 0;
  QString title;                        // of the document's information
  QString producer;                     // of the document's information: what wrote it
  QSizeF first_page_size;               // points
  std::vector<PdfWord> first_page;      // in reading order
  QString first_page_text;              // the whole text, symbols between words kept
  std::vector<std::string> font_names;  // base names, subset prefixes removed
};

// Nothing when the file is missing or no PDF.
std::optional<PdfPages> ReadPdf(const QString& path);

// The words of the first page, in reading order, as UTF-8.
std::vector<std::string> Words(const PdfPages& pages);

// The words of every page and their boxes, in reading order; nothing when the file is missing or
// no PDF.
std::optional<std::vector<std::vector<PdfWord>>> WordsAndBoxesOfEveryPage(const QString& path);

// The words of every page, in reading order, as UTF-8; nothing when the file is missing or no PDF.
std::optional<std::vector<std::vector<std::string>>> WordsOfEveryPage(const QString& path);

// The box of every page that holds all its ink (the pixels not white, rendered at `dpi`), in
// points from the page's top-left corner; an empty box for a blank page. Nothing when the file is
// missing or no PDF.
std::optional<std::vector<QRectF>> InkBoxes(const QString& path, double dpi = 144);

}  // namespace quillory::pdf
