#include "booklet/bookletprinter.h"

#include "booklet/sections.h"
#include "booklet/spread.h"

namespace quillory::booklet {

std::int64_t SheetSideCount(std::int64_t pages) { return pages > 0 ? pages / 2 : 0; }

std::int64_t JobSideCount(std::int64_t pages, const BookletJob& job) {
  const std::int64_t sides = SheetSideCount(pages);
  switch (job.sides) {
    case BookletSides::kAll:
      return sides;
    case BookletSides::kFronts:
      return (sides + 1) / 2;
    case BookletSides::kBacks:
      return sides / 2;
  }
  return 0;
}

std::int64_t JobSide(std::int64_t pages, const BookletJob& job, std::int64_t index) {
  const std::int64_t n = JobSideCount(pages, job);
  const std::int64_t i = job.reverse ? n - 1 - index : index;
  switch (job.sides) {
    case BookletSides::kAll:
      return i + 1;
    case BookletSides::kFronts:
      return 2 * i + 1;
    case BookletSides::kBacks:
      return 2 * i + 2;
  }
  return 0;
}

std::pair<std::int64_t, std::int64_t> SidePages(std::int64_t pages, const BookletJob& job,
                                                std::int64_t side) {
  const std::int64_t page = SidePage(pages, job.sheets_per_section, side);
  const std::int64_t partner = SectionPartner(pages, job.sheets_per_section, page);
  return page % 2 == 0 ? std::pair{page, partner} : std::pair{partner, page};
}

std::string BookletDocumentName(std::string_view book_name, const BookletJob& job,
                                std::int64_t pages) {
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
  }
  const std::int64_t sections = SectionCount(pages, job.sheets_per_section);
  if (sections > 1) {
    const std::int64_t sheets = SectionSheets(pages, job.sheets_per_section);
    name += " in " + std::to_string(sections) + " sections of " + std::to_string(sheets) +
            (sheets == 1 ? " sheet" : " sheets");
  }
  if (job.reverse) name += " last to first";
  return name;
}

BookletStatus PrintBooklet(booklet::Printer& printer, const Book& book, const BookletJob& job,
                           const PrintSettings& settings, const BookletProgress& progress,
                           PrintFailure* failure) {
  const std::int64_t pages = PageTotal(book);
  std::int64_t total = JobSideCount(pages, job);
  if (job.most >= 0 && job.most < total) total = job.most;
  for (std::int64_t i = 0; i <= total; ++i) {
    if (progress && !progress(i, total)) {
      printer.AbortDoc();
      return BookletStatus::kCancelled;
    }
    // A document that can no longer be printed whole is not drawn further; EndDoc() says why.
    if (i == total || printer.Failed()) break;
    if (i > 0) printer.NewPage();
    const std::int64_t page = SidePage(pages, job.sheets_per_section, JobSide(pages, job, i));
    const Spread spread =
        SpreadOfPages(book.rows, page, SectionPartner(pages, job.sheets_per_section, page));
    PlaceSpread(printer, spread, book.rows.encoding(), settings, nullptr);
  }
  return printer.EndDoc(failure) ? BookletStatus::kPrinted : BookletStatus::kFailed;
}

}  // namespace quillory::booklet
