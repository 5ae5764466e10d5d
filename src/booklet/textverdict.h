// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string_view>

#include "booklet/encoding.h"

namespace quillory::booklet {

// What only the whole of a text file decides, told block by block as its bytes come in: how its
// lines end, and whether it is UTF-8. The one judge of both for every reader of text files, so
// that the book and the editors always agree on a file.
//
// Lines end at CR or CR LF, a lone LF being an ordinary byte of its line, unless the file holds
// no CR at all and at least one LF: its lines then end at LF. The first CR settles it; without
// one only the end does. The bytes are UTF-8 when all of them are valid UTF-8, with no sequence
// cut short by the end; a sequence cut by the end of a block waits for the next.
class TextVerdict {
 public:
  enum class LineEnds { kUndecided, kCr, kLf };

  static constexpr std::size_t kNoCr = std::string_view::npos;

  // Takes the file's next bytes. While the line ends are undecided and these bytes hold a CR, its
  // place in them, which settles them at kCr; kNoCr otherwise.
  std::size_t Take(std::string_view bytes);
  // The file has ended: undecided line ends are settled, and a sequence left cut short makes the
  // bytes no UTF-8.
  void Finish();

  // kUndecided until a CR came or the file ended.
  LineEnds line_ends() const { return line_ends_; }
  // The bytes so far are valid UTF-8 (a sequence still waiting for its end aside); the whole
  // file's answer once Finish() was called.
  bool utf8() const { return utf8_; }
  Encoding encoding() const { return utf8_ ? Encoding::kUtf8 : Encoding::kWindows1252; }

 private:
  void CheckUtf8(std::string_view bytes);

  LineEnds line_ends_ = LineEnds::kUndecided;
  bool seen_lf_ = false;
  bool utf8_ = true;
  char waiting_[4] = {};  // the start of a sequence that the last block cut short
  std::size_t waiting_size_ = 0;
};

}  // namespace quillory::booklet
