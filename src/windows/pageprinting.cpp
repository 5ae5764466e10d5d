// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/pageprinting.h"

#include <cstdint>
#include <utility>

#include "booklet/bookletprinter.h"
#include "booklet/paging.h"
#include "booklet/printjob.h"
#include "booklet/spreadprinter.h"
#include "qt/jobnames.h"
#include "qt/messagebox.h"
#include "qt/printfailuremessage.h"
#include "windows/copies.h"
#include "windows/counts.h"
#include "windows/cutrows.h"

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
  services_.printer.SetSourceFile(state.path());
  // A queue that would hold the page, or refuse it, is named before it is sent.
  if (!qt::AskAboutQueue(services_.messages, window_, services_.printer, qt::PrintTask::kPage,
                         tr(kTitle))) {
    view_.set_page(remembered);
    return;
  }
  const booklet::Book& book = state.book();
  const std::int64_t page = booklet::ParsePageNumber(remembered.toStdString()).value_or(0);
  const std::int64_t pages = booklet::PageTotal(book);
  const CutRowsAnswer cut = AskAboutCutRows(
      services_.messages, window_,
      booklet::CountCutRows(services_.printer, book.rows, {booklet::SheetSidePages(page, pages)},
                            state.print_settings()),
      tr(kTitle), !state.wrap_lines());
  wrap_asked_ = cut == CutRowsAnswer::kWrap;
  if (cut != CutRowsAnswer::kPrint) return;
  if (!ConfirmCopies(services_.messages, window_, services_.printer, tr(kTitle))) {
    view_.set_page(remembered);
    return;
  }
  booklet::PrintFailure failure;
  // The print queue shows the job by the book's name and the sheet side.
  const bool printed =
      booklet::PrintSheetSideJob(
          services_.printer,
          {qt::SheetSideJobName(BookState::Shown(state.FileName()), page, pages).toStdString()},
          spread, book.rows.encoding(), state.print_settings(), view_.select_row,
          &failure) == booklet::JobOutcome::kPrinted;
  view_.set_page(remembered);
  if (!printed) {
    TellError(qt::PrintFailureMessage(failure, qt::PrintTask::kPage));
  } else if (const std::string file = services_.printer.OutputFile(); !file.empty()) {
    // A file is found where it went only when it is named.
    const auto [left, right] = booklet::SheetSidePages(page, pages);
    services_.messages.Show(window_,
                            tr("Done: the sheet side of pages %1 and %2 went into the PDF file "
                               "\"%3\".")
                                .arg(Count(left), Count(right), QString::fromStdString(file)),
                            qt::MessageStyle::kOkOnly, tr(kTitle));
  } else {
    qt::TellIfWaiting(services_.messages, window_, services_.printer, qt::PrintTask::kPage,
                      tr(kTitle));
  }
}

}  // namespace quillory::windows
