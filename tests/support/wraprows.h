// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every row that wrapping makes of one line, for the tests and the fuzzer to look at whole.

#include <cstdint>
#include <string_view>
#include <vector>

#include "booklet/wrap.h"

namespace quillory::support {

// The rows of `line` wrapped at `width` columns, views into it, one NextWrappedRow after another.
inline std::vector<std::string_view> WrapLine(std::string_view line, booklet::Encoding encoding,
                                              std::int64_t width) {
  std::vector<std::string_view> rows;
  for (;;) {
    const booklet::WrapCut cut = booklet::NextWrappedRow(line, encoding, width);
    rows.push_back(line.substr(0, cut.row));
    if (cut.row == line.size()) return rows;
    line.remove_prefix(cut.next);
  }
}

}  // namespace quillory::support
