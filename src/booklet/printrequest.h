// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "booklet/bookletprinter.h"
#include "booklet/encoding.h"
#include "booklet/format.h"
#include "booklet/spreadprinter.h"

namespace quillory::booklet {

// Everything one print asks for, whoever asks: the window builds it from the book it holds and the
// user's settings, the tools from their command lines, and every print (Print This Page, Print
// Booklet, the test sheet, the preview, booklet-print) prints from it. A new print option is one
// field here.
struct PrintRequest {
  enum class What {
    kSheetSide,  // the two pages of one sheet side: `page`'s
    kBooklet,    // the booklet's sides as `job` picks them
    kTestSheet,  // a sheet that shows how the printer turns the paper
  };
  What what = What::kSheetSide;
  // The book file, as the system's bytes of its path.
  std::string book;
  // kSheetSide: the page whose sheet side prints.
  std::int64_t page = 0;
  // kBooklet: the sides, their order, sections and range.
  BookletJob job;
  // Rows per page, the header and the wrap width the book is laid out with.
  Format format;
  // Long lines wrapped at the print font's width on the paper: format.wrap_width is found from
  // the printer once it is known.
  bool wrap_to_paper = false;
  // The encoding the book is read in when one was chosen; otherwise the load finds it.
  std::optional<Encoding> encoding;
  // The font the rows print in and the sheet's layout for binding and the printer.
  PrintSettings settings{kDefaultPrintFontName, kDefaultPrintFontSize};
  // A PDF file to print into instead of a printer (the system's bytes of its path).
  std::optional<std::string> pdf;
};

}  // namespace quillory::booklet
