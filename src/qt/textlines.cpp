// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt/textlines.h"

#include <string>
#include <vector>

#include "booklet/linereader.h"
#include "qt/qttext.h"

namespace quillory::qt {

std::optional<TextLines> ReadTextLines(booklet::ByteSource& source, platform::FileError* error) {
  booklet::LineReader reader(source);
  // The encoding depends on every byte, so the lines are held as bytes until the end, where the
  // reader has checked them all for UTF-8.
  std::vector<std::string> bytes;
  std::string_view line;
  while (reader.ReadLine(line)) bytes.emplace_back(line);
  if (reader.Error()) {
    if (error) *error = *reader.Error();
    return std::nullopt;
  }
  TextLines text;
  text.encoding = reader.encoding();
  text.lf_line_ends = reader.LfLineEnds();
  text.lines.reserve(static_cast<qsizetype>(bytes.size()));
  for (const std::string& b : bytes) text.lines.append(DecodeText(b, text.encoding));
  return text;
}

}  // namespace quillory::qt
