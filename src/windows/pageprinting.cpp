// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/pageprinting.h"

#include <cstdint>
#include <utility>

#include "booklet/bookletprinter.h"
#include "booklet/paging.h"
#include "booklet/printrequest.h"
#include "booklet/spreadprinter.h"
#include "qt/messagebox.h"
#include "qt/printflow.h"
#include "windows/counts.h"
#include "windows/messagevoice.h"
#include "windows/printrequests.h"

namespace quillory::windows {
namespace {

constexpr char kTitle[] = QT_TRANSLATE_NOOP("PagePrinting", "Print This Page");

}  // namespace

PagePrinting::PagePrinting(const Services& services, QWidget* window, View view)
    : services_(services), window_(window), view_(std::move(view)) {}

QString PagePrinting::PagesThatExist(const booklet::Book& book) {
  return tr("The booklet has pages 1 to %1.").arg(booklet::PageTotal(book));
}

void PagePrinting::TellError(const QString& text) {
  services_.messages.Show(window_, text, qt::MessageStyle::kExclamation, tr("Error"));
}

void PagePrinting::Run(const BookState& state) {
  if (!state.HasBook()) {
    TellError(tr("No Text File Selected"));
    return;
  }
  const QString remembered = QString::fromStdString(state.page());
  const booklet::Spread spread = view_.show_spread();
  if (!spread.in_booklet) {
    // A page outside the booklet would print a blank sheet.
    TellError(
        tr("There is no page \"%1\" to print. %2").arg(remembered, PagesThatExist(state.book())));
    return;
  }
  const booklet::PrintRequest request = RequestOf(state, booklet::PrintRequest::What::kSheetSide);
  services_.printer.SetSourceFile(request.book);
  MessageVoice voice(services_.messages, window_, tr(kTitle));
  qt::PrintFlow flow(services_.printer, voice);
  // A queue that would hold the page, or refuse it, is named before it is sent.
  if (!flow.CheckQueue(qt::PrintTask::kPage)) {
    view_.set_page(remembered);
    return;
  }
  const booklet::Book& book = state.book();
  const std::int64_t page = request.page;
  const std::int64_t pages = booklet::PageTotal(book);
  const auto [left, right] = booklet::SheetSidePages(page, pages);
  qt::PrintFlow::Job job;
  job.task = qt::PrintTask::kPage;
  // The print queue shows the job by the book's name and the sheet side.
  job.ticket = {qt::PrintFlow::JobName(BookState::Shown(state.FileName()), page, pages)};
  job.count_cut_rows = [&]() -> std::optional<booklet::CutRows> {
    return booklet::CountCutRows(services_.printer, book.rows, {{left, right}}, request.settings);
  };
  job.offer_wrap = !request.wrap_to_paper;
  job.print = [&](booklet::Printer& printer, booklet::PrintFailure* failure) {
    const bool printed = booklet::PrintSpread(printer, spread, book.rows.encoding(),
                                              request.settings, view_.select_row, failure);
    // The page field shows the page again before anything is told of the print.
    view_.set_page(remembered);
    return printed ? booklet::BookletStatus::kPrinted : booklet::BookletStatus::kFailed;
  };
  // A file is found where it went only when it is named.
  if (const std::string file = services_.printer.OutputFile(); !file.empty()) {
    job.done = tr("Done: the sheet side of pages %1 and %2 went into the PDF file \"%3\".")
                   .arg(Count(left), Count(right), QString::fromStdString(file));
  }
  const qt::PrintFlow::Outcome cut = flow.AcceptCutRows(job);
  wrap_asked_ = cut == qt::PrintFlow::Outcome::kWrap;
  if (cut != qt::PrintFlow::Outcome::kPrinted) return;
  if (!flow.ConfirmCopies()) {
    view_.set_page(remembered);
    return;
  }
  flow.PrintJob(job);
}

}  // namespace quillory::windows
