// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet-print/options.h"

#include <string_view>

#include "booklet/numbers.h"
#include "booklet/sheetlayout.h"
#include "booklet/wholesheets.h"
#include "platform/commandline.h"

namespace quillory::tools {

namespace {

using platform::OptionValue;
using What = booklet::PrintRequest::What;

// Millimetres from `least` to `most`, decimals allowed, read alike in every locale.
bool Millimetres(const std::string& value, double least, double most, double& into) {
  // The second argument is true only when the range reaches below zero, as for the two parts of
  // --shift-backs; --gutter and --creep start at 0 and pass false.
  const std::optional<double> mm = booklet::ParseDecimal(value, least < 0);
  // Both ends belong to the range, so a value equal to `least` or `most` is accepted. The test for
  // an empty result comes first because the comparisons read the number.
  if (!mm || *mm < least || *mm > most) return false;
  // Written only once the value has passed, so a refused value leaves the caller's field as it
  // was.
  into = *mm;
  return true;
}

// Every option of booklet-print, in the order the usage and --help show them.
constexpr platform::Option<PrintOptions> kOptions[] = {
    {{.name = "--booklet",
      .help = "print the whole booklet as one document instead of the sheet side of PAGE: every "
              "sheet side in order, for a printer that prints both sides and turns the paper on "
              "the short edge"},
     [](PrintOptions& o, const std::string&) {
       // Only records the choice. Combine reads it after the whole line is parsed, so --booklet
       // may stand before or after the options that go with it.
       o.request.what = What::kBooklet;
       return true;
     }},
    {{.name = "--sections",
      .argument = "S",
      .value = OptionValue::kRequired,
      .help = "print the booklet in sections of S sheets, each folded on its own and the folded "
              "sections stacked in order; 0 (or no --sections) prints one booklet",
      .takes = "a whole number of sheets, 0 for one booklet",
      .needs = "the number of sheets in a section",
      .goes_with = "--booklet"},
     [](PrintOptions& o, const std::string& value) {
       // A value that is no whole number leaves sheets_per_section alone and returns false; 0 is
       // stored like any other number and stands for one booklet.
       const std::optional<std::int64_t> sheets = booklet::ParseWholeNumber(value);
       if (sheets) o.request.job.sheets_per_section = *sheets;
       return sheets.has_value();
     }},
    {{.name = "--sides",
      .argument = "all|fronts|backs",
      .value = OptionValue::kRequired,
      .help = "print every sheet side (all, the default), or only the fronts or only the backs, "
              "for a printer that prints one side at a time",
      .takes = "all, fronts or backs",
      .needs = "all, fronts or backs",
      .goes_with = "--booklet"},
     [](PrintOptions& o, const std::string& value) {
       // The words are compared whole and with their case, so "Fronts" falls through to the last
       // branch, which refuses it and leaves the sides as they were.
       if (value == "all") {
         o.request.job.sides = booklet::BookletSides::kAll;
       } else if (value == "fronts") {
         o.request.job.sides = booklet::BookletSides::kFronts;
       } else if (value == "backs") {
         o.request.job.sides = booklet::BookletSides::kBacks;
       } else {
         return false;
       }
       return true;
     }},
    {{.name = "--reverse", .help = "print the sides last to first", .goes_with = "--booklet"},
     [](PrintOptions& o, const std::string&) {
       o.request.job.reverse = true;
       return true;
     }},
    {{.name = "--range",
      .argument = "A-B",
      .value = OptionValue::kRequired,
      .help = "print only sides A to B of the order --sides chooses (1 for its first side), to "
              "print some sheets again; with --sides all the range is whole sheets, from a front "
              "(an odd side) to a back (an even side); with fronts or backs each side is one "
              "sheet",
      .takes = "the sides A-B, from side A to side B, 1 <= A <= B",
      .needs = "the sides to print, A-B",
      .goes_with = "--booklet"},
     [](PrintOptions& o, const std::string& value) {
       // Splits at the first dash: "3-6" has it at index 1, which gives "3" and "6". Without a
       // dash, find returns npos and substr(0, npos) is the whole value.
       const std::size_t dash = value.find('-');
       const std::optional<std::int64_t> first = booklet::ParseWholeNumber(value.substr(0, dash));
       // A single number stands for a range of one side: "5" becomes 5 to 5. The npos case has to
       // be split off, since npos + 1 wraps to 0 and would read the value from its start.
       const std::optional<std::int64_t> last =
           dash == std::string::npos ? first : booklet::ParseWholeNumber(value.substr(dash + 1));
       // Sides count from 1 and may not run backwards, so "0-4" and "6-3" are refused while "4-4"
       // passes. Both results are tested before either is read.
       if (!first || !last || *first < 1 || *last < *first) return false;
       // Whether the range is whole sheets can't be told here, because --sides may still follow on
       // the line; Combine checks that once everything is read.
       o.request.job.first = *first;
       o.request.job.last = *last;
       return true;
     }},
    {{.name = "--drop-empty-pages",
      .help = "leave out the last four pages when they are empty, so that the booklet takes one "
              "sheet less; the pages keep their numbers",
      .goes_with = "--booklet"},
     [](PrintOptions& o, const std::string&) {
       o.request.job.drop_empty_pages = true;
       return true;
     }},
    {{.name = "--wrap",
      .argument = "W",
      .value = OptionValue::kOptionalNumber,
      .help = "wrap lines longer than W characters into rows of at most W, breaking at a space "
              "where one is near, instead of cutting them off at the fold and the paper's edge; "
              "--wrap alone wraps at the print font's width on the paper. A whole number right "
              "after --wrap is taken as W (--wrap=W says so plainly)",
      .takes = "a whole number of characters, at least 1",
      .needs = "the width W"},
     [](PrintOptions& o, const std::string& value) {
       // The width is optional, so an empty value means --wrap stood alone. No number is known at
       // this point; the flag passes the choice on and wrap_width stays untouched.
       if (value.empty()) {
         o.request.wrap_to_paper = true;  // the print font's width
         return true;
       }
       const std::optional<std::int64_t> width = booklet::ParseWrapWidth(value);
       if (width) o.request.format.wrap_width = *width;
       return width.has_value();
     }},
    {{.name = "--header",
      .argument = "WORD",
      .value = OptionValue::kRequired,
      .help = "open each page with WORD and its number instead of \"Page  N\"",
      .takes = "a word without control characters",
      .needs = "the WORD of each page's header"},
     [](PrintOptions& o, const std::string& value) {
       // What is stored is the text HeaderText hands back, not the raw argument; when it hands
       // back nothing, the word is refused and the header stays as it was.
       const std::optional<std::string> header = booklet::Format::HeaderText(value);
       if (header) o.request.format.header_text = *header;
       return header.has_value();
     }},
    {{.name = "--paper",
      .argument = "SIZE",
      .value = OptionValue::kRequired,
      .help = "print on A4, A5, A3, Letter, Legal or a size in millimetres such as 100x150mm "
              "(width x height), the sheet's long side across; without it, on the printer's "
              "paper, or for --pdf the locale's",
      .takes = "A4, A5, A3, Letter, Legal or a size WxHmm such as 100x150mm, each side more than "
               "0 mm",
      .needs = "the paper, A4, A5, A3, Letter, Legal or WxHmm"},
     [](PrintOptions& o, const std::string& value) {
       const std::optional<booklet::PaperSize> paper = booklet::ParsePaperSize(value);
       if (paper) o.request.settings.layout.paper = *paper;
       return paper.has_value();
     }},
    {{.name = "--gutter",
      .argument = "MM",
      .value = OptionValue::kRequired,
      .help = "keep MM millimetres (0 to 50) on each side of the fold free of text, for the "
              "staples or the binding",
      .takes = "millimetres from 0 to 50, such as 5 or 7.5",
      .needs = "the space at the fold in millimetres, 0 to 50"},
     [](PrintOptions& o, const std::string& value) {
       // Millimetres writes straight into the layout. The limit comes from SheetLayout, but the
       // texts above spell out "0 to 50" by hand, so a change to the constant needs a change there
       // too.
       return Millimetres(value, 0, booklet::SheetLayout::kMostGutterMm,
                          o.request.settings.layout.gutter_mm);
     }},
    {{.name = "--creep",
      .argument = "MM",
      .value = OptionValue::kRequired,
      .help = "the paper's thickness, 0 to 1 mm: each sheet of a section moves the text of its "
              "pages MM further toward the fold than the sheet around it, so that the pages of a "
              "thick fold line up once trimmed",
      .takes = "the paper's thickness in millimetres from 0 to 1, such as 0.1",
      .needs = "the paper's thickness in millimetres, 0 to 1"},
     [](PrintOptions& o, const std::string& value) {
       // As with --gutter, the limit is a constant of SheetLayout while the "0 to 1" in the texts
       // is written by hand; keep the two in step.
       return Millimetres(value, 0, booklet::SheetLayout::kMostCreepMm,
                          o.request.settings.layout.creep_mm);
     }},
    {{.name = "--turn-backs",
      .help = "draw every back turned half a turn, for a printer that turns the sheet on its "
              "long edge; printing both sides then asks for the long edge"},
     [](PrintOptions& o, const std::string&) {
       o.request.settings.layout.turn_backs = true;
       return true;
     }},
    {{.name = "--shift-backs",
      .argument = "X,Y",
      .value = OptionValue::kRequired,
      .help = "move every back's text X mm to the right and Y mm down as the printed back is "
              "seen, each -10 to 10, to line the backs up with the fronts",
      .takes = "X,Y in millimetres, each from -10 to 10, such as 0.5,-1",
      .needs = "X,Y in millimetres, each from -10 to 10"},
     [](PrintOptions& o, const std::string& value) {
       const std::size_t comma = value.find(',');
       // Both parts must be given. Without this test a lone "3" would count for X and Y alike:
       // substr(0, npos) is the whole value, and npos + 1 wraps to 0.
       if (comma == std::string::npos) return false;
       constexpr double kMost = booklet::SheetLayout::kMostShiftMm;
       // Read into locals first, so that a good X followed by a bad Y does not leave the layout
       // half changed.
       double x = 0;
       double y = 0;
       if (!Millimetres(value.substr(0, comma), -kMost, kMost, x) ||
           !Millimetres(value.substr(comma + 1), -kMost, kMost, y)) {
         return false;
       }
       o.request.settings.layout.back_shift_x_mm = x;
       o.request.settings.layout.back_shift_y_mm = y;
       return true;
     }},
    {{.name = "--marks",
      .help = "print short marks at the fold and \"sheet K of N\" at the foot of each front, so "
              "that loose sheets and sections go back in order"},
     [](PrintOptions& o, const std::string&) {
       o.request.settings.layout.marks = true;
       return true;
     }},
    {{.name = "--pdf",
      .argument = "OUT",
      .value = OptionValue::kRequired,
      .help = "print into the PDF file OUT instead of the default printer",
      .needs = "the path of the PDF file"},
     [](PrintOptions& o, const std::string& value) {
       // An empty OUT is refused, so this option never stores an empty path. The path is otherwise
       // kept as given, and nothing is opened here.
       if (value.empty()) return false;
       o.request.pdf = value;
       return true;
     }},
    {platform::kHelpOption,
     [](PrintOptions& o, const std::string&) {
       o.action = PrintOptions::Action::kHelp;
       return true;
     }},
    {platform::kVersionOption,
     [](PrintOptions& o, const std::string&) {
       o.action = PrintOptions::Action::kVersion;
       return true;
     }},
};

// The two ways to print, and the two questions.
constexpr platform::UsageForm kForms[] = {
    {"BOOK PAGE",
     [](const platform::OptionDescription& option) {
       // Leaves out what needs --booklet by its goes_with, so a new booklet option needs no change
       // here. --booklet has an empty goes_with itself and must be excluded by name.
       return !option.answers && option.goes_with.empty() && option.name != "--booklet";
     }},
    {"BOOK --booklet",
     [](const platform::OptionDescription& option) {
       // Takes the options for single sheets as well as those that go with --booklet, for both
       // apply here. --booklet is already part of the form's own text.
       return !option.answers && option.name != "--booklet";
     }},
};
// Kept apart from kForms because only PrintHelp adds this form; the short usage leaves it out.
constexpr platform::UsageForm kQuestions[] = {{"--help | --version"}};

// Both the usage and the help take their options from here, so a new row in kOptions reaches them
// without another edit.
std::vector<const platform::OptionDescription*> Descriptions() {
  return platform::Descriptions<PrintOptions>(kOptions);
}

// Why the options and operands read do not go together, or empty.
std::string Combine(PrintOptions& options, const platform::ParsedLine& line) {
  const std::vector<std::string>& operands = line.operands;
  if (options.request.what == What::kBooklet) {
    // BOOK alone is allowed: a PAGE beside it makes two operands and is refused rather than
    // ignored.
    if (operands.size() != 1) return "expected BOOK and no PAGE with --booklet";
    // Both sides of the paper go through in this order: a range that starts at a back or ends at
    // a front would put one sheet's back on another's front.
    const booklet::BookletJob& job = options.request.job;
    // Checked only when --range was given, and only for both sides: with fronts or backs each side
    // is a sheet of its own, so no range can split one.
    if (line.Has("--range") && job.sides == booklet::BookletSides::kAll &&
        !booklet::IsWholeSheets(0, job.sides, job.first, job.last)) {
      // Sheet K holds sides 2K-1 and 2K. For 2-5, which touches sheets 1 to 3, the message
      // therefore offers 2*1-1 to 2*3, that is 1-6; a range such as 3-6 is whole and never gets
      // here.
      const booklet::SheetSpan sheets = booklet::SheetsOfPlaces(0, job.sides, job.first, job.last);
      return "--range " + std::to_string(job.first) + "-" + std::to_string(job.last) +
             " with --sides all is not whole sheets: a range starts at a front (an odd side) and "
             "ends at a back (an even side); sheets " +
             std::to_string(sheets.first) + " to " + std::to_string(sheets.last) + " are --range " +
             std::to_string(2 * sheets.first - 1) + "-" + std::to_string(2 * sheets.last);
    }
  } else {
    // The page number may have gone to --wrap: what was understood is said, not just that
    // something is missing.
    const platform::ParsedLine::Given* wrap = line.Find("--wrap");
    // "BOOK --wrap 12" leaves one operand, with 12 taken as the width. This must come before the
    // general count below, which would also catch it but say less. With --wrap=12 the number can't
    // have been meant as PAGE, so the general message serves.
    if (operands.size() == 1 && wrap && wrap->value_apart) {
      return "PAGE is missing: " + wrap->value +
             " after --wrap was taken as the width W; give PAGE before --wrap, or write "
             "--wrap=W";
    }
    if (operands.size() != 2) return "expected BOOK and PAGE";
    // Settles only that PAGE reads as a number; whether BOOK has such a page is not looked at
    // here.
    const std::optional<std::int64_t> page = booklet::ParsePageNumber(operands[1]);
    if (!page) return "PAGE is not a whole number: " + operands[1];
    options.request.page = *page;
  }
  // Each branch above has returned unless its count of operands was right, so operands[0] exists.
  // An empty argument still counts as an operand, hence this test.
  if (operands[0].empty()) return "BOOK is empty";
  options.request.book = operands[0];
  return {};
}

// Starts from fresh options instead of those being filled, so nothing the handlers stored before
// the error reaches the caller beside kWrong and the reason.
PrintOptions Wrong(std::string why) {
  PrintOptions options;
  options.action = PrintOptions::Action::kWrong;
  options.error = std::move(why);
  return options;
}

}  // namespace

std::string PrintUsage() { return platform::Usage("booklet-print", kForms, Descriptions()); }

std::string PrintHelp() {
  // Usage gets the forms as one sequence, so the two tables are joined in a copy, with the
  // questions last. The prose that follows is fixed text: its widths and exit statuses are not
  // derived from the code and need changing by hand.
  std::vector<platform::UsageForm> forms(std::begin(kForms), std::end(kForms));
  forms.insert(forms.end(), std::begin(kQuestions), std::end(kQuestions));
  return platform::Usage("booklet-print", forms, Descriptions()) +
         "Prints the sheet side of page PAGE of the book text file BOOK as Quillory's\n"
         "Print This Page does, or with --booklet the whole booklet as one document as\n"
         "Print Booklet does, on the default printer or, with --pdf, into the PDF file\n"
         "OUT.\n"
         "A row longer than its page is cut at the fold or the paper's edge: about 80\n"
         "characters on a left page and 77 on a right one; a warning on stderr says how\n"
         "many rows will be cut.\n"
         "\n" +
         platform::OptionList(Descriptions()) +
         "\n"
         "Exit status: 0 printed; 1 the book, the page or the printer failed; 2 wrong\n"
         "arguments.\n";
}

// Works in two steps: the handlers in kOptions fill the options one value at a time, then Combine
// judges them together and adds the operands. The action stays kPrint unless a question or an
// error changes it.
PrintOptions ParsePrintOptions(const std::vector<std::string>& args) {
  PrintOptions options;
  const platform::ParsedLine line = platform::ParseOptions<PrintOptions>(kOptions, args, options);
  // Has to come before the checks below: --help alone brings no operands, and Combine would refuse
  // it for the missing BOOK and PAGE.
  if (line.answered) return options;
  // An error from the parsing is reported first, so Combine only ever judges a line that was read
  // without one.
  if (!line.error.empty()) return Wrong(line.error);
  // More than a check: Combine also stores the book and the page in the request, so it must run
  // before the options are returned for printing.
  if (std::string why = Combine(options, line); !why.empty()) return Wrong(why);
  return options;
}

}  // namespace quillory::tools
