#include "booklet/bookletprinter.h"

#include <algorithm>
#include <utility>

#include "booklet/book.h"
#include "booklet/spread.h"

namespace quillory::booklet {

std::int64_t SheetSideCount(std::int64_t pages) { return pages > 0 ? pages / 2 : 0; }

std::int64_t OrderSideCount(std::int64_t pages, BookletSides sides) {
  const std::int64_t all = SheetSideCount(pages);
  switch (sides) {
    case BookletSides::kAll:
    case BookletSides::kFrontsThenBacks:
      return all;
    case BookletSides::kFronts:
      return (all + 1) / 2;
    case BookletSides::kBacks:
      return all / 2;
  }
  return 0;
}

namespace {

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
      return place < fronts ? 2 * place + 1 : 2 * (place - fronts) + 2;
    }
  }
  return 0;
}

// The places (from 0) of the order that `job` prints: [begin, end).
std::pair<std::int64_t, std::int64_t> Places(std::int64_t pages, const BookletJob& job) {
  const std::int64_t count = OrderSideCount(pages, job.sides);
  const std::int64_t begin = std::clamp<std::int64_t>(job.first - 1, 0, count);
  const std::int64_t end = job.last < 0 ? count : std::clamp<std::int64_t>(job.last, begin, count);
  return {begin, end};
}

}  // namespace

bool RangeInBooklet(std::int64_t pages, const BookletJob& job) {
  const std::int64_t count = OrderSideCount(pages, job.sides);
  if (job.first == 1 && job.last < 0) return true;
  return job.first >= 1 && job.last >= job.first && job.last <= count;
}

TwoPasses OneSideAtATime(std::int64_t pages, std::int64_t first, std::int64_t last) {
  const std::int64_t fronts = OrderSideCount(pages, BookletSides::kFronts);
  const std::int64_t all = OrderSideCount(pages, BookletSides::kFrontsThenBacks);
  if (last < 0) last = all;
  TwoPasses passes{{BookletSides::kFronts}, {BookletSides::kBacks}};
  // Places past the fronts are the backs' places, counted from the first back.
  passes.fronts.first = first;
  passes.fronts.last = std::min(last, fronts);
  passes.backs.first = std::max(first, fronts + 1) - fronts;
  passes.backs.last = last - fronts;
  // An empty pass: a range that begins past its end.
  if (passes.fronts.last < passes.fronts.first) {
    passes.fronts = {BookletSides::kFronts, false, -1, 1, 0};
  }
  if (passes.backs.last < passes.backs.first) {
    passes.backs = {BookletSides::kBacks, false, -1, 1, 0};
  }
  // A pass of all its sides has no range.
  if (passes.fronts.first == 1 && passes.fronts.last == fronts) passes.fronts.last = -1;
  if (passes.backs.first == 1 && passes.backs.last == all - fronts) passes.backs.last = -1;
  return passes;
}

std::int64_t JobSideCount(std::int64_t pages, const BookletJob& job) {
  const auto [begin, end] = Places(pages, job);
  return end - begin;
}

std::int64_t JobSide(std::int64_t pages, const BookletJob& job, std::int64_t index) {
  const auto [begin, end] = Places(pages, job);
  const std::int64_t n = end - begin;
  return OrderSide(pages, job.sides, begin + (job.reverse ? n - 1 - index : index));
}

std::vector<std::int64_t> JobPages(std::int64_t pages, const BookletJob& job) {
  std::vector<std::int64_t> printed;
  const std::int64_t count = JobSideCount(pages, job);
  printed.reserve(static_cast<std::size_t>(2 * count));
  for (std::int64_t i = 0; i < count; ++i) {
    const std::int64_t side = JobSide(pages, job, i);
    printed.push_back(side);
    printed.push_back(pages + 1 - side);
  }
  std::sort(printed.begin(), printed.end());
  printed.erase(std::unique(printed.begin(), printed.end()), printed.end());
  return printed;
}

std::string BookletDocumentName(std::string_view book_name, const BookletJob& job) {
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
  if (job.reverse) name += " last to first";
  if (job.first != 1 || job.last >= 0) {
    name += job.first == job.last
                ? ", side " + std::to_string(job.first)
                : ", sides " + std::to_string(job.first) + " to " +
                      (job.last < 0 ? std::string("the last") : std::to_string(job.last));
  }
  return name;
}

CutRows CountCutRows(booklet::Printer& printer, const Document& rows, std::int64_t row_count,
                     const std::vector<std::int64_t>& pages_printed,
                     const PrintSettings& settings) {
  const std::int64_t pages = PageTotal(row_count);
  printer.SetEncoding(rows.encoding());
  printer.SetFontSize(settings.font_size);
  printer.SetFontName(settings.font_name);
  printer.SetFontBold(true);
  const ColumnClips clips = ClipsFor(printer.Paper());
  CutRows cut;
  for (const std::int64_t page : pages_printed) {
    if (page < 1 || page > pages) continue;
    // The even page of a sheet side stands on the left, as PagesShow puts it.
    const bool left = page % 2 == 0;
    const float x = static_cast<float>(kFac * (left ? kLeftColumn : kRightColumn));
    const float clip = left ? clips.left : clips.right;
    if (clip < 0) continue;
    for (std::int64_t r = 0; r < kRowsPerPage; ++r) {
      const std::string_view text = rows.Row(kRowsPerPage * (page - 1) + r);
      if (text.empty() || printer.Fits(text, x, clip)) continue;
      if (cut.count++ == 0) cut.first_page = page;
    }
  }
  return cut;
}

BookletStatus PrintBooklet(booklet::Printer& printer, const Document& rows, std::int64_t row_count,
                           const BookletJob& job, const PrintSettings& settings,
                           const BookletProgress& progress, std::string* error) {
  const std::int64_t pages = PageTotal(row_count);
  std::int64_t total = JobSideCount(pages, job);
  if (job.most >= 0 && job.most < total) total = job.most;
  for (std::int64_t i = 0; i <= total; ++i) {
    if (progress && !progress(i, total)) {
      printer.AbortDoc();
      return BookletStatus::kCancelled;
    }
    if (i == total) break;
    if (i > 0) printer.NewPage();
    const Spread spread = PagesShow(rows, row_count, JobSide(pages, job, i));
    PlaceSpread(printer, spread, rows.encoding(), settings, nullptr);
  }
  return printer.EndDoc(error) ? BookletStatus::kPrinted : BookletStatus::kFailed;
}

}  // namespace quillory::booklet
