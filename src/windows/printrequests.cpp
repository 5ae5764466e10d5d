// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/printrequests.h"

#include "booklet/spread.h"

namespace quillory::windows {

// Gathers a print request from the window's state without checking it: text in the page field that
// does not parse as a number goes in as page 0.
booklet::PrintRequest RequestOf(const BookState& state, booklet::PrintRequest::What what) {
  booklet::PrintRequest request;
  request.what = what;
  request.book = state.path();
  request.page = booklet::ParsePageNumber(state.page()).value_or(0);
  request.format = state.book().rows.format();
  request.wrap_to_paper = state.wrap_lines();
  request.settings = state.print_settings();
  return request;
}

}  // namespace quillory::windows
