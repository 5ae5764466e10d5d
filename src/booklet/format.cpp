// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/format.h"

namespace quillory::booklet {

std::string Format::Header(std::int64_t page) const {
  // Pages are numbered from 1, so the sign is always the blank.
  return header_text + ' ' + std::to_string(page);
}

std::optional<std::string> Format::HeaderText(std::string_view word) {
  if (word.empty()) return std::nullopt;
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return std::nullopt;
  }
  return std::string(word) + ' ';
}

}  // namespace quillory::booklet
