// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "booklet/bookletprinter.h"

namespace quillory::tools {

// What booklet-print's command line asks for.
struct PrintOptions {
  enum class Action { kPrint, kHelp, kVersion, kWrong };
  Action action = Action::kPrint;
  std::string book;  // the book file, as given (the system's bytes)
  // Without --booklet: the page whose sheet side prints.
  std::int64_t page = 0;
  // With --booklet: the whole booklet as one document, the sides and their order from the job.
  bool booklet = false;
  booklet::BookletJob job;
  std::optional<std::string> pdf;  // the PDF file to print into instead of the default printer
  // Long lines wrapped at this many characters; 0 for the print font's width on the paper, none
  // for no wrapping.
  std::optional<std::int64_t> wrap;
  std::optional<std::string> header;  // the header text, from --header WORD
  std::string error;                  // why the arguments are wrong (kWrong)
};

// Reads the arguments that follow the program's name. --help and --version count wherever they
// stand before "--", which ends the options.
PrintOptions ParsePrintOptions(const std::vector<std::string>& args);

// The short usage shown after wrong arguments, and the text of --help.
extern const char kPrintUsage[];
extern const char kPrintHelp[];

}  // namespace quillory::tools
