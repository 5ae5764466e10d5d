// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet-print/options.h"

#include <set>
#include <string_view>

#include "booklet/spread.h"
#include "booklet/wholesheets.h"
#include "booklet/wrap.h"

namespace quillory::tools {

const char kPrintUsage[] =
    "usage: booklet-print BOOK PAGE [--wrap [W]] [--pdf OUT]\n"
    "       booklet-print BOOK --booklet [--sections S] [--sides all|fronts|backs] [--reverse]\n"
    "                     [--range A-B] [--wrap [W]] [--pdf OUT]\n";

const char kPrintHelp[] =
    "usage: booklet-print BOOK PAGE [--wrap [W]] [--pdf OUT]\n"
    "       booklet-print BOOK --booklet [--sections S] [--sides all|fronts|backs] [--reverse]\n"
    "                     [--range A-B] [--wrap [W]] [--pdf OUT]\n"
    "       booklet-print --help | --version\n"
    "Prints the sheet side of page PAGE of the book text file BOOK as Quillory's Print This Page\n"
    "does, or with --booklet the whole booklet as one document (every sheet side in order for a\n"
    "printer that prints both sides, or the fronts or the backs, --reverse last to first), on the\n"
    "default printer or, with --pdf, into the PDF file OUT.\n"
    "--sections S prints the booklet in sections of S sheets, each folded on its own and the\n"
    "folded sections stacked in order; 0 (or no --sections) prints one booklet.\n"
    "--range A-B prints only sides A to B of the order --sides chooses (1 for its first side), to\n"
    "print some sheets again; --reverse then prints them last to first. With --sides all the "
    "range\n"
    "is whole sheets, from a front (an odd side) to a back (an even side); with fronts or backs\n"
    "each side is one sheet.\n"
    "A row longer than its page is cut at the fold or the paper's edge: about 80 characters on a\n"
    "left page and 77 on a right one; a warning on stderr says how many rows will be cut.\n"
    "--wrap W wraps lines longer than W characters into rows of at most W, breaking at a space\n"
    "where one is near, instead of cutting them off at the fold and the paper's edge; --wrap\n"
    "alone wraps at the print font's width on the paper. A whole number right after --wrap is\n"
    "taken as W (--wrap=W says so plainly).\n"
    "--header WORD opens each page with WORD and its number instead of \"Page  N\".\n"
    "Exit status: 0 printed; 1 the book, the page or the printer failed; 2 wrong arguments.\n";

namespace {

// One option of the command line. One with a value (`needs` says what it is) takes it as
// "--name VALUE" or "--name=VALUE"; `apply` stores it, or says why it is wrong. One whose value
// may be left out takes the next argument only when it is a whole number, and without a value
// is applied to the empty text.
struct Option {
  std::string_view name;
  std::string_view needs;  // empty for an option without a value
  std::string (*apply)(PrintOptions& options, const std::string& value);
  bool value_optional = false;
  bool TakesValue() const { return !needs.empty(); }
};

constexpr Option kOptions[] = {
    {"--booklet", "",
     [](PrintOptions& o, const std::string&) {
       o.request.what = booklet::PrintRequest::What::kBooklet;
       return std::string();
     }},
    {"--sides", "all, fronts or backs",
     [](PrintOptions& o, const std::string& value) {
       if (value == "all") {
         o.request.job.sides = booklet::BookletSides::kAll;
       } else if (value == "fronts") {
         o.request.job.sides = booklet::BookletSides::kFronts;
       } else if (value == "backs") {
         o.request.job.sides = booklet::BookletSides::kBacks;
       } else {
         return "--sides takes all, fronts or backs, not " + value;
       }
       return std::string();
     }},
    {"--reverse", "",
     [](PrintOptions& o, const std::string&) {
       o.request.job.reverse = true;
       return std::string();
     }},
    {"--sections", "the number of sheets in a section",
     [](PrintOptions& o, const std::string& value) {
       const std::optional<std::int64_t> sheets = booklet::ParseWholeNumber(value);
       if (!sheets) {
         return "--sections takes a whole number of sheets, 0 for one booklet, not " + value;
       }
       o.request.job.sheets_per_section = *sheets;
       return std::string();
     }},
    {"--range", "the sides to print, A-B",
     [](PrintOptions& o, const std::string& value) {
       const std::size_t dash = value.find('-');
       const std::optional<std::int64_t> first = booklet::ParseWholeNumber(value.substr(0, dash));
       const std::optional<std::int64_t> last =
           dash == std::string::npos ? first : booklet::ParseWholeNumber(value.substr(dash + 1));
       if (!first || !last || *first < 1 || *last < *first) {
         return "--range takes the sides A-B, from side A to side B, 1 <= A <= B, not " + value;
       }
       o.request.job.first = *first;
       o.request.job.last = *last;
       return std::string();
     }},
    {"--wrap", "the width W",
     [](PrintOptions& o, const std::string& value) {
       if (value.empty()) {
         o.request.wrap_to_paper = true;  // the print font's width
         return std::string();
       }
       const std::optional<std::int64_t> width = booklet::ParseWrapWidth(value);
       if (!width) {
         return "--wrap takes a whole number of characters, at least 1, not " + value;
       }
       o.request.format.wrap_width = *width;
       return std::string();
     },
     true},
    {"--header", "the WORD of each page's header",
     [](PrintOptions& o, const std::string& value) {
       const std::optional<std::string> header = booklet::Format::HeaderText(value);
       if (!header) return "--header takes a word without control characters, not " + value;
       o.request.format.header_text = *header;
       return std::string();
     }},
    {"--pdf", "the path of the PDF file",
     [](PrintOptions& o, const std::string& value) {
       if (value.empty()) return std::string("--pdf needs the path of the PDF file");
       o.request.pdf = value;
       return std::string();
     }},
};

// The options that go with --booklet only.
constexpr std::string_view kBookletOnly[] = {"--sides", "--reverse", "--sections", "--range"};

const Option* Find(std::string_view arg) {
  for (const Option& option : kOptions) {
    if (arg == option.name) return &option;
    if (option.TakesValue() && arg.starts_with(option.name) && arg.size() > option.name.size() &&
        arg[option.name.size()] == '=') {
      return &option;
    }
  }
  return nullptr;
}

// Why the options and operands read do not go together, or empty. `wrap_width` is the argument
// after --wrap that was taken as its width, if one was.
std::string Combine(PrintOptions& options, const std::set<std::string_view>& given,
                    const std::vector<std::string>& operands, const std::string& wrap_width) {
  if (options.request.what == booklet::PrintRequest::What::kBooklet) {
    if (operands.size() != 1) return "expected BOOK and no PAGE with --booklet";
    // Both sides of the paper go through in this order: a range that starts at a back or ends at
    // a front would put one sheet's back on another's front.
    const booklet::BookletJob& job = options.request.job;
    if (given.contains("--range") && job.sides == booklet::BookletSides::kAll &&
        !booklet::IsWholeSheets(0, job.sides, job.first, job.last)) {
      const booklet::SheetSpan sheets = booklet::SheetsOfPlaces(0, job.sides, job.first, job.last);
      return "--range " + std::to_string(job.first) + "-" + std::to_string(job.last) +
             " with --sides all is not whole sheets: a range starts at a front (an odd side) and "
             "ends at a back (an even side); sheets " +
             std::to_string(sheets.first) + " to " + std::to_string(sheets.last) + " are --range " +
             std::to_string(2 * sheets.first - 1) + "-" + std::to_string(2 * sheets.last);
    }
  } else {
    for (const std::string_view name : kBookletOnly) {
      if (given.contains(name)) return std::string(name) + " goes with --booklet";
    }
    // The page number may have gone to --wrap: what was understood is said, not just that
    // something is missing.
    if (operands.size() == 1 && !wrap_width.empty()) {
      return "PAGE is missing: " + wrap_width +
             " after --wrap was taken as the width W; give PAGE before --wrap, or write "
             "--wrap=W";
    }
    if (operands.size() != 2) return "expected BOOK and PAGE";
    const std::optional<std::int64_t> page = booklet::ParsePageNumber(operands[1]);
    if (!page) return "PAGE is not a whole number: " + operands[1];
    options.request.page = *page;
  }
  if (operands[0].empty()) return "BOOK is empty";
  options.request.book = operands[0];
  return {};
}

PrintOptions Answer(PrintOptions::Action action, std::string why = {}) {
  PrintOptions options;
  options.action = action;
  options.error = std::move(why);
  return options;
}

PrintOptions Wrong(std::string why) { return Answer(PrintOptions::Action::kWrong, std::move(why)); }

}  // namespace

PrintOptions ParsePrintOptions(const std::vector<std::string>& args) {
  // The two questions are answered whatever else the line holds.
  for (const std::string& arg : args) {
    if (arg == "--") break;
    if (arg == "--help") return Answer(PrintOptions::Action::kHelp);
    if (arg == "--version") return Answer(PrintOptions::Action::kVersion);
  }
  PrintOptions options;
  std::vector<std::string> operands;
  std::set<std::string_view> given;
  std::string wrap_width;  // the argument after --wrap that it took
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_end || !arg.starts_with("--")) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    const Option* option = Find(arg);
    if (!option) return Wrong("unknown option " + arg);
    if (!given.insert(option->name).second) {
      return Wrong(std::string(option->name) + " given twice");
    }
    std::string value;
    if (arg.size() > option->name.size()) {
      value = arg.substr(option->name.size() + 1);
      if (value.empty() && option->value_optional) {
        return Wrong(std::string(option->name) + "= needs " + std::string(option->needs));
      }
    } else if (option->value_optional) {
      if (i + 1 < args.size() && !options_end && booklet::IsDigits(args[i + 1])) {
        value = args[++i];
        wrap_width = value;
      }
    } else if (option->TakesValue()) {
      if (++i == args.size()) {
        return Wrong(std::string(option->name) + " needs " + std::string(option->needs));
      }
      value = args[i];
    }
    if (std::string why = option->apply(options, value); !why.empty()) return Wrong(why);
  }
  if (std::string why = Combine(options, given, operands, wrap_width); !why.empty())
    return Wrong(why);
  return options;
}

}  // namespace quillory::tools
