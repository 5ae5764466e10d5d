// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "booklet/book.h"
#include "booklet/printer.h"
#include "booklet/sheetlayout.h"
#include "booklet/spread.h"
#include "booklet/spreadprinter.h"

namespace quillory::booklet {

// A booklet of T pages has T/2 sheet sides; in one booklet side k is the spread of page k, in
// sections the sides run section by section (sections.h). Printed in the order 1, 2, 3, … on both
// sides of the paper, flipping on the short edge, sheet s carries side 2s − 1 on its front and
// side 2s on its back, and the stack (each section's stack) folded in the middle reads its pages
// in order.
enum class BookletSides {
  kAll,     // every side: the order for a printer that prints both sides itself
  kFronts,  // sides 1, 3, 5, …: the first pass of printing one side at a time
  kBacks,   // sides 2, 4, 6, …: the second pass, on the turned-over stack
  // The fronts, then the backs: what one side at a time prints in its two passes, in one document
  // (its preview, or a file to be printed by hand).
  kFrontsThenBacks,
};

struct BookletJob {
  BookletSides sides = BookletSides::kAll;
  bool reverse = false;  // the same sides, last to first
  // Only the first this many of the job's sides, as a preview shows them; negative for all.
  std::int64_t most = -1;
  // Sheets per section; 0 for one booklet.
  std::int64_t sheets_per_section = 0;
  // Only the sides at these places of the order above (1 for its first side), both included, as a
  // reprint of some sheets asks; `last` negative for up to the end. The range picks the sides
  // before `reverse` turns their order round.
  std::int64_t first = 1;
  std::int64_t last = -1;
  // Only sheets first_sheet to last_sheet (from 1, both included; `last_sheet` negative for up to
  // the end), each front and back, as a reprint of whole sheets asks: the order above is then
  // that of these sheets' sides alone, and the range above picks among them.
  std::int64_t first_sheet = 1;
  std::int64_t last_sheet = -1;
  // The booklet printed without its last four pages when they are empty: the page count is four
  // less, the headers keep their numbers, and the pairing, the sections and the range count on
  // the smaller count.
  bool drop_empty_pages = false;
};

// The page count T′ that `job` prints of a booklet of `pages` pages: T − 4 when it leaves the last
// four out, else T. Every function below that takes a job and a page count takes the booklet's T
// and counts on T′, so that the pairing (p beside T′ + 1 − p), the sections, the order of the
// sides and the ranges all rest on it; a function that takes a page count and no job is given T′.
std::int64_t JobPages(std::int64_t pages, const BookletJob& job);

// Lays the printer's current page out as a sheet's back under `layout`: turned half a turn about
// the sheet's centre for a printer that turns the sheet on its long edge, then moved by the
// backs' shift as the printed back is seen. Asks the printer nothing when the layout leaves the
// backs as they are. The booklet's backs and the test sheet's back are laid out so.
void LayOutBack(booklet::Printer& printer, const SheetLayout& layout);

// How the paper of a booklet printed on both sides goes through the printer: turned on the short
// edge, or on the long edge when `layout` draws the backs turned for it.
PaperSides BothSides(const SheetLayout& layout);

// The sides of `sides` in their order, whatever range a job picks of them.
std::int64_t OrderSideCount(std::int64_t pages, BookletSides sides);

// Whether the range of `job` names sides that `job.sides` has among the job's sheets:
// 1 <= first <= last <= their count. A job without a range is always in the booklet.
bool RangeInBooklet(std::int64_t pages, const BookletJob& job);

// The two passes of one side at a time that print the sides at the places of kFrontsThenBacks
// that `job` picks, in its sections and of its sheets: the fronts among them, then the backs,
// neither reversed. A pass without a side has an empty range (JobSideCount 0).
struct TwoPasses {
  BookletJob fronts;
  BookletJob backs;
};
TwoPasses OneSideAtATime(std::int64_t pages, const BookletJob& job);

// The sheet sides of a booklet of `pages` pages.
std::int64_t SheetSideCount(std::int64_t pages);

// How many sides `job` prints, and the side it prints as its `index`-th page (from 0): its number
// in the order of the sides.
std::int64_t JobSideCount(std::int64_t pages, const BookletJob& job);
std::int64_t JobSide(std::int64_t pages, const BookletJob& job, std::int64_t index);

// The pages of side `side` of the job's booklet, as they print: the left (even) page first.
std::pair<std::int64_t, std::int64_t> SidePages(std::int64_t pages, const BookletJob& job,
                                                std::int64_t side);

// The name the job carries in the print queue: the book's file name and what is printed, with the
// range of sheets or sides when one was chosen ("book.txt, booklet in 11 sections of 19 sheets",
// "book.txt, booklet fronts, sides 2 to 3", "book.txt, booklet, sheets 1 to 2"). The sections are
// counted from the booklet's `pages`, which one booklet does not need.
std::string BookletDocumentName(std::string_view book_name, const BookletJob& job,
                                std::int64_t pages = 0);

// The rows of a job that print wider than their column and are cut: how many, and the first page
// (in page order) that has one; 0 when none is cut.
struct CutRows {
  std::int64_t count = 0;
  std::int64_t first_page = 0;
  // The space kept free at the fold, in millimetres, that rows are cut before: the warning names
  // it. 0 when there is none.
  double gutter_mm = 0;
  // How far, in millimetres, the creep of the innermost sheets among them was held back at the
  // space at the fold (rounded up to a tenth); 0 when it was not.
  double creep_held_back_mm = 0;
};

// Counts the rows that printing these sheet sides (the left and the right page of each) would cut,
// measured by the printer itself with the print font, as Print() cuts them, each side on its sheet
// of a booklet in sections of `sheets_per_section` sheets (0: one booklet), as the creep moves it.
CutRows CountCutRows(booklet::Printer& printer, const Document& rows,
                     const std::vector<std::pair<std::int64_t, std::int64_t>>& sides,
                     const PrintSettings& settings, std::int64_t sheets_per_section = 0);

// The same count on `paper` (the printer's Paper(), asked beforehand), told before each side how
// many are done, of how many, and once more at the end: nothing when `progress` returns false.
// Asks the printer nothing but Fits() and the font, so that it can run on a thread of its own
// while nothing else uses the printer.
std::optional<CutRows> CountCutRows(
    booklet::Printer& printer, const Document& rows, const PaperGeometry& paper,
    const std::vector<std::pair<std::int64_t, std::int64_t>>& sides, const PrintSettings& settings,
    const std::function<bool(std::int64_t done, std::int64_t total)>& progress,
    std::int64_t sheets_per_section = 0);

// The same for one sheet side already in hand: `spread`, pages `pages` (left first), whose bytes
// are in `encoding`, on its sheet (spread.sheet).
CutRows CountCutRows(booklet::Printer& printer, const Spread& spread,
                     std::pair<std::int64_t, std::int64_t> pages, Encoding encoding,
                     const PrintSettings& settings);

// The left and right page of each side that `job` prints, in the order it prints them.
std::vector<std::pair<std::int64_t, std::int64_t>> JobSidePages(std::int64_t pages,
                                                                const BookletJob& job);

enum class BookletStatus {
  kPrinted,    // the whole job was sent to the printer
  kCancelled,  // stopped on request: nothing of it was sent
  kFailed,     // see the failure: nothing is reported as printed
};

// Told before each page of the job how many pages are done, of how many, and once more when all
// are placed; returning false cancels the job.
using BookletProgress = std::function<bool(std::int64_t done, std::int64_t total)>;

// A job asked to stop part way, as the program is ended: asked before each side, and once it says
// so the document ends at the next sheet boundary (the front and back of a sheet in the order of
// all sides; any side in the other orders), with the sides placed before it sent. `placed` then
// tells how many were placed: 0 when nothing went (the document was given up).
struct BookletStop {
  std::function<bool()> asked;
  std::int64_t placed = -1;  // -1 while the job did not stop
};

// Prints the sides of `job` as one document, one page each, every side exactly as Print This Page
// prints a spread: for one booklet the spread that PagesShow gives for its page, in sections the
// page beside its partner in the section. One side at a time is laid out, so the memory taken
// grows neither with the book nor with the number of sections. Every back (an even side) is drawn
// as the layout of `settings` asks: turned half a turn about the sheet's centre for a printer that
// turns the sheet on its long edge, and moved by the backs' shift (LayOutBack); the fronts print as
// they are, with their marks when the layout asks for them (marks.h). *failure, which may be null,
// says what failed. A job stopped part way by `stop` (which may be null) is kPrinted when it sent
// some sides.
BookletStatus PrintBooklet(booklet::Printer& printer, const Book& book, const BookletJob& job,
                           const PrintSettings& settings, const BookletProgress& progress,
                           PrintFailure* failure, BookletStop* stop = nullptr);

}  // namespace quillory::booklet
