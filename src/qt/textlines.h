// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <optional>

#include "booklet/encoding.h"
#include "platform/fileerror.h"

namespace quillory::booklet {
class ByteSource;
}  // namespace quillory::booklet

namespace quillory::qt {

// The lines of a text file as characters, with the encoding they were read in.
struct TextLines {
  QStringList lines;
  booklet::Encoding encoding = booklet::Encoding::kUtf8;
  // The file's lines end in LF alone (it holds no CR), so it is written back that way.
  bool lf_line_ends = false;
};

// Reads every line of `source` as booklet::LineReader reads them (at LF in a file without CRs;
// otherwise CR or CR LF ends a line and a lone LF stays in its line) and decodes them all by the
// file's encoding: UTF-8 when the whole file is valid UTF-8, else Windows-1252. Nothing, with the
// reason in *error, when the reader fails part way.
std::optional<TextLines> ReadTextLines(booklet::ByteSource& source, platform::FileError* error);

}  // namespace quillory::qt
