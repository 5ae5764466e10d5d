// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/bookletprinter.h"

#include <algorithm>
#include <span>
#include <utility>

#include "booklet/format.h"
#include "booklet/marks.h"
#include "booklet/sections.h"
#include "booklet/sheetgeometry.h"
#include "booklet/spread.h"

namespace quillory::booklet {

// Works out which sheet sides a job prints and in what order, and prints them as one document. An
// index within the job becomes a place in the order, the place becomes a side number, and the side
// becomes its two pages. Counting, listing and printing go through the same steps, so they agree
// on the order. Places count from 1 in a job and from 0 inside the helpers.
std::int64_t SheetSideCount(std::int64_t pages) { return pages > 0 ? pages / 2 : 0; }

std::int64_t JobPages(std::int64_t pages, const BookletJob& job) {
  // A booklet of one sheet keeps it: without its last four pages there would be none.
  return job.drop_empty_pages && pages > Format::kPagesPerSheet ? pages - Format::kPagesPerSheet
                                                                : pages;
}

void LayOutBack(booklet::Printer& printer, const SheetLayout& layout) {
  if (!layout.turn_backs && layout.back_shift_x_mm == 0 && layout.back_shift_y_mm == 0) return;
  printer.SetSideTransform(layout.turn_backs,
                           static_cast<float>(layout.back_shift_x_mm * kTwipsPerMm),
                           static_cast<float>(layout.back_shift_y_mm * kTwipsPerMm));
}

PaperSides BothSides(const SheetLayout& layout) {
  return layout.turn_backs ? PaperSides::kBothSidesLongEdge : PaperSides::kBothSidesShortEdge;
}

std::int64_t OrderSideCount(std::int64_t pages, BookletSides sides) {
  const std::int64_t all = SheetSideCount(pages);
  switch (sides) {
    case BookletSides::kAll:
    case BookletSides::kFrontsThenBacks:
      return all;
    case BookletSides::kFronts:
      // An odd number of sides leaves the extra one to the fronts: 6 pages have 3 sides, 2 fronts
      // and 1 back.
      return (all + 1) / 2;
    case BookletSides::kBacks:
      return all / 2;
  }
  return 0;
}

namespace {

// The helpers below take the job's page count T′ (JobPages), the public functions the booklet's.

// The sheets of the booklet that `job` takes: [begin, end), from 0.
std::pair<std::int64_t, std::int64_t> Sheets(std::int64_t pages, const BookletJob& job) {
  const std::int64_t all = SheetSideCount(pages) / 2;
  const std::int64_t begin = std::clamp<std::int64_t>(job.first_sheet - 1, 0, all);
  const std::int64_t end =
      job.last_sheet < 0 ? all : std::clamp<std::int64_t>(job.last_sheet, begin, all);
  return {begin, end};
}

// The job's sheets as a booklet of their own: its page count, for the order of their sides, and
// the sides before its first.
struct Part {
  std::int64_t pages;
  std::int64_t sides_before;
};
Part PartOf(std::int64_t pages, const BookletJob& job) {
  const auto [begin, end] = Sheets(pages, job);
  return {Format::kPagesPerSheet * (end - begin), 2 * begin};
}

// The side at place `place` (from 0) of the order of `sides`.
std::int64_t OrderSide(std::int64_t pages, BookletSides sides, std::int64_t place) {
  switch (sides) {
    case BookletSides::kAll:
      return place + 1;
    case BookletSides::kFronts:
      return 2 * place + 1;
    case BookletSides::kBacks:
      return 2 * place + 2;
    case BookletSides::kFrontsThenBacks: {
      const std::int64_t fronts = OrderSideCount(pages, BookletSides::kFronts);
      // With 16 pages there are 4 fronts: places 0 to 3 give sides 1, 3, 5 and 7, and place 4
      // starts the backs at side 2.
      return place < fronts ? 2 * place + 1 : 2 * (place - fronts) + 2;
    }
  }
  return 0;
}

// The places (from 0) of the order of the job's sheets that `job` prints: [begin, end).
std::pair<std::int64_t, std::int64_t> Places(std::int64_t pages, const BookletJob& job) {
  const std::int64_t count = OrderSideCount(PartOf(pages, job).pages, job.sides);
  const std::int64_t begin = std::clamp<std::int64_t>(job.first - 1, 0, count);
  const std::int64_t end = job.last < 0 ? count : std::clamp<std::int64_t>(job.last, begin, count);
  return {begin, end};
}

}  // namespace

bool RangeInBooklet(std::int64_t book_pages, const BookletJob& job) {
  const std::int64_t pages = JobPages(book_pages, job);
  const std::int64_t count = OrderSideCount(PartOf(pages, job).pages, job.sides);
  if (job.first == 1 && job.last < 0) return true;
  return job.first >= 1 && job.last >= job.first && job.last <= count;
}

TwoPasses OneSideAtATime(std::int64_t book_pages, const BookletJob& job) {
  const std::int64_t part = PartOf(JobPages(book_pages, job), job).pages;
  const std::int64_t fronts = OrderSideCount(part, BookletSides::kFronts);
  const std::int64_t all = OrderSideCount(part, BookletSides::kFrontsThenBacks);
  const std::int64_t first = job.first;
  const std::int64_t last = job.last < 0 ? all : job.last;
  TwoPasses passes{job, job};
  passes.fronts.sides = BookletSides::kFronts;
  passes.backs.sides = BookletSides::kBacks;
  passes.fronts.reverse = passes.backs.reverse = false;
  // Places past the fronts are the backs' places, counted from the first back.
  passes.fronts.first = first;
  passes.fronts.last = std::min(last, fronts);
  passes.backs.first = std::max(first, fronts + 1) - fronts;
  passes.backs.last = last - fronts;
  // An empty pass: a range that ends before it begins.
  for (BookletJob* pass : {&passes.fronts, &passes.backs}) {
    if (pass->last < pass->first) {
      pass->first = 1;
      pass->last = 0;
    }
  }
  // A pass of all its sides has no range.
  if (passes.fronts.first == 1 && passes.fronts.last == fronts) passes.fronts.last = -1;
  if (passes.backs.first == 1 && passes.backs.last == all - fronts) passes.backs.last = -1;
  return passes;
}

std::int64_t JobSideCount(std::int64_t book_pages, const BookletJob& job) {
  const auto [begin, end] = Places(JobPages(book_pages, job), job);
  return end - begin;
}

std::int64_t JobSide(std::int64_t book_pages, const BookletJob& job, std::int64_t index) {
  const std::int64_t pages = JobPages(book_pages, job);
  const auto [begin, end] = Places(pages, job);
  const std::int64_t n = end - begin;
  const Part part = PartOf(pages, job);
  return part.sides_before +
         OrderSide(part.pages, job.sides, begin + (job.reverse ? n - 1 - index : index));
}

std::vector<std::pair<std::int64_t, std::int64_t>> JobSidePages(std::int64_t pages,
                                                                const BookletJob& job) {
  std::vector<std::pair<std::int64_t, std::int64_t>> sides;
  // This count takes in the whole range; `job.most` does not shorten it.
  const std::int64_t count = JobSideCount(pages, job);
  sides.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i)
    sides.push_back(SidePages(pages, job, JobSide(pages, job, i)));
  return sides;
}

CutRows CountCutRows(booklet::Printer& printer, const Document& rows,
                     const std::vector<std::pair<std::int64_t, std::int64_t>>& sides,
                     const PrintSettings& settings, std::int64_t sheets_per_section) {
  printer.SetSheetPaper(settings.layout.paper);
  return *CountCutRows(printer, rows, printer.Paper(), sides, settings, nullptr,
                       sheets_per_section);
}

namespace {

// Sets the printer up to measure rows as they print on `geometry`, in `encoding` and the print
// font.
void MeasureInPrintFont(booklet::Printer& printer, Encoding encoding, const PrintSettings& settings,
                        const SheetGeometry& geometry) {
  printer.SetEncoding(encoding);
  printer.SetFontSize(geometry.FontSize(settings.font_size));
  printer.SetFontName(settings.font_name);
  printer.SetFontBold(true);
}

// Adds to `cut` the rows of page `page`, `rows`, that do not fit their page's column and clip,
// across or down.
void CountPageCuts(booklet::Printer& printer, std::span<const std::string_view> rows,
                   std::int64_t page, const SheetGeometry& geometry, const PageGeometry& column,
                   CutRows& cut) {
  if (page < 1) return;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    const std::string_view text = rows[row];
    if (text.empty()) continue;
    if (geometry.RowFits(static_cast<int>(row)) &&
        (column.clip < 0 || printer.Fits(text, column.column, column.clip))) {
      continue;
    }
    ++cut.count;
    if (cut.first_page == 0 || page < cut.first_page) cut.first_page = page;
  }
}

// The space at the fold that rows are cut before, when the layout keeps one on `paper`.
double GutterOf(const PaperGeometry& paper, const PrintSettings& settings) {
  return paper.middle >= 0 ? std::max(settings.layout.gutter_mm, 0.0) : 0;
}

}  // namespace

std::optional<CutRows> CountCutRows(
    booklet::Printer& printer, const Document& rows, const PaperGeometry& paper,
    const std::vector<std::pair<std::int64_t, std::int64_t>>& sides, const PrintSettings& settings,
    const std::function<bool(std::int64_t done, std::int64_t total)>& progress,
    std::int64_t sheets_per_section) {
  // The scale and the font are the same on every sheet; the creep moves the columns of each.
  const Format& format = rows.format();
  MeasureInPrintFont(printer, rows.encoding(), settings,
                     GeometryOfSheet(paper, settings.layout, 1, format.rows_per_page));
  PageRows page_rows(static_cast<std::size_t>(format.rows_per_page));
  CutRows cut;
  cut.gutter_mm = GutterOf(paper, settings);
  float held_back = 0;
  SheetGeometry geometry;
  const auto count = [&](std::int64_t page, const PageGeometry& column) {
    if (page < 1) return;
    rows.Rows(format.FirstRow(page), page_rows);
    CountPageCuts(printer, page_rows, page, geometry, column, cut);
  };
  const auto total = static_cast<std::int64_t>(sides.size());
  for (std::int64_t i = 0; i < total; ++i) {
    if (progress && !progress(i, total)) return std::nullopt;
    const auto& [left, right] = sides[static_cast<std::size_t>(i)];
    geometry =
        GeometryOfSheet(paper, settings.layout, SheetFromOutside(sheets_per_section, left, right),
                        format.rows_per_page);
    held_back = std::max(held_back, geometry.creep_held_back);
    count(left, geometry.left);
    count(right, geometry.right);
  }
  if (progress && !progress(total, total)) return std::nullopt;
  cut.creep_held_back_mm = MmOfTwips(held_back);
  return cut;
}

CutRows CountCutRows(booklet::Printer& printer, const Spread& spread,
                     std::pair<std::int64_t, std::int64_t> pages, Encoding encoding,
                     const PrintSettings& settings) {
  // As above, for the one side held: its rows are those the book's pages hold.
  printer.SetSheetPaper(settings.layout.paper);
  const PaperGeometry paper = printer.Paper();
  const SheetGeometry geometry =
      GeometryOfSheet(paper, settings.layout, spread.sheet, RowsOf(spread));
  MeasureInPrintFont(printer, encoding, settings, geometry);
  CutRows cut;
  cut.gutter_mm = GutterOf(paper, settings);
  cut.creep_held_back_mm = MmOfTwips(geometry.creep_held_back);
  CountPageCuts(printer, spread.left, pages.first, geometry, geometry.left, cut);
  CountPageCuts(printer, spread.right, pages.second, geometry, geometry.right, cut);
  return cut;
}

std::pair<std::int64_t, std::int64_t> SidePages(std::int64_t book_pages, const BookletJob& job,
                                                std::int64_t side) {
  const std::int64_t pages = JobPages(book_pages, job);
  const std::int64_t page = SidePage(pages, job.sheets_per_section, side);
  const std::int64_t partner = SectionPartner(pages, job.sheets_per_section, page);
  return LeftFirst(page, partner);
}

std::string BookletDocumentName(std::string_view book_name, const BookletJob& job,
                                std::int64_t book_pages) {
  const std::int64_t pages = JobPages(book_pages, job);
  std::string name(book_name);
  switch (job.sides) {
    case BookletSides::kAll:
      name += ", booklet";
      break;
    case BookletSides::kFronts:
      name += ", booklet fronts";
      break;
    case BookletSides::kBacks:
      name += ", booklet backs";
      break;
    case BookletSides::kFrontsThenBacks:
      name += ", booklet fronts then backs";
      break;
  }
  const std::int64_t sections = SectionCount(pages, job.sheets_per_section);
  if (sections > 1) {
    const std::int64_t sheets = SectionSheets(pages, job.sheets_per_section);
    name += " in " + std::to_string(sections) + " sections of " + std::to_string(sheets) +
            (sheets == 1 ? " sheet" : " sheets");
  }
  if (job.reverse) name += " last to first";
  if (job.first_sheet != 1 || job.last_sheet >= 0) {
    name +=
        job.first_sheet == job.last_sheet
            ? ", sheet " + std::to_string(job.first_sheet)
            : ", sheets " + std::to_string(job.first_sheet) + " to " +
                  (job.last_sheet < 0 ? std::string("the last") : std::to_string(job.last_sheet));
  }
  if (job.first != 1 || job.last >= 0) {
    name += job.first == job.last
                ? ", side " + std::to_string(job.first)
                : ", sides " + std::to_string(job.first) + " to " +
                      (job.last < 0 ? std::string("the last") : std::to_string(job.last));
  }
  return name;
}

namespace {

// Lays the printer's page out for side `side` (odd sides are fronts, even ones backs): a back as
// the layout asks, a front as it is. Nothing is asked of the printer when the layout leaves the
// backs as they are.
void LayOutSide(booklet::Printer& printer, const SheetLayout& layout, std::int64_t side) {
  if (side % 2 == 0) LayOutBack(printer, layout);
}

// Where the rows of a side of `format` stand on `paper`, as its geometry lays them out.
RowsArea RowsAreaOf(const PaperGeometry& paper, const SheetLayout& layout, const Format& format) {
  const SheetGeometry geometry = GeometryOfSheet(paper, layout, 1, format.rows_per_page);
  return {geometry.left.column, geometry.RowY(0), geometry.RowY(format.rows_per_page)};
}

}  // namespace

BookletStatus PrintBooklet(booklet::Printer& printer, const Book& book, const BookletJob& job,
                           const PrintSettings& settings, const BookletProgress& progress,
                           PrintFailure* failure, BookletStop* stop) {
  const std::int64_t pages = PageTotal(book);
  std::int64_t total = JobSideCount(pages, job);
  if (job.most >= 0 && job.most < total) total = job.most;
  bool stopping = false;
  for (std::int64_t i = 0; i <= total; ++i) {
    if (progress && !progress(i, total)) {
      printer.AbortDoc();
      return BookletStatus::kCancelled;
    }
    // A document that can no longer be printed whole is not drawn further; EndDoc() says why.
    if (i == total || printer.Failed()) break;
    stopping = stopping || (stop && stop->asked && stop->asked());
    // In the order of all sides a sheet ends before each front (an odd side).
    if (stopping && (job.sides != BookletSides::kAll || JobSide(pages, job, i) % 2 == 1)) {
      stop->placed = i;
      if (i == 0) {
        printer.AbortDoc();
        return BookletStatus::kCancelled;
      }
      break;
    }
    if (i > 0) printer.NewPage();
    const std::int64_t side = JobSide(pages, job, i);
    LayOutSide(printer, settings.layout, side);
    const auto [left, right] = SidePages(pages, job, side);
    Spread spread = SpreadOfPages(book.rows, left, right);
    spread.sheet = SheetFromOutside(job.sheets_per_section, left, right);
    PlaceSpread(printer, spread, book.rows.encoding(), settings, nullptr);
    if (settings.layout.marks && side % 2 == 1) {
      const PaperGeometry paper = printer.Paper();
      PlaceFrontMarks(printer, paper, RowsAreaOf(paper, settings.layout, book.rows.format()),
                      SheetNumberOf(JobPages(pages, job), job.sheets_per_section, side));
    }
  }
  return printer.EndDoc(failure) ? BookletStatus::kPrinted : BookletStatus::kFailed;
}

}  // namespace quillory::booklet
