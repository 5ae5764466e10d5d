// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "booklet/printrequest.h"
#include "windows/bookstate.h"

namespace quillory::windows {

// What a print of the window asks for: the book the state holds, laid out as it is (its format,
// the wrapping the window chose), the page in the page field, the print font and the sheet's
// layout. `what` says which print; the command then sets what only it knows (the booklet's job).
booklet::PrintRequest RequestOf(const BookState& state, booklet::PrintRequest::What what);

}  // namespace quillory::windows
