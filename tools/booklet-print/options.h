// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "booklet/printrequest.h"

namespace quillory::tools {

// What booklet-print's command line asks for.
struct PrintOptions {
  enum class Action { kPrint, kHelp, kVersion, kWrong };
  Action action = Action::kPrint;
  // The print asked for: the book (the system's bytes, as given), the page whose sheet side
  // prints or with --booklet the job, the PDF file to print into instead of the default printer,
  // the wrap, the header and the sheet's layout.
  booklet::PrintRequest request;
  std::string error;  // why the arguments are wrong (kWrong)
};

// Reads the arguments that follow the program's name. --help and --version count wherever they
// stand before "--", which ends the options.
PrintOptions ParsePrintOptions(const std::vector<std::string>& args);

// The short usage shown after wrong arguments, and the text of --help, both written from the
// table of the options.
std::string PrintUsage();
std::string PrintHelp();

}  // namespace quillory::tools
