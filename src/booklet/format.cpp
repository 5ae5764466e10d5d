// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/format.h"

namespace quillory::booklet {

std::string Format::Header(std::int64_t page) const {
  // Pages are numbered from 1, so the sign is always the blank.
  return header_text + ' ' + std::to_string(page);
}

}  // namespace quillory::booklet
