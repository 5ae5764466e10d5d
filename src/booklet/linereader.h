// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "booklet/bytesource.h"
#include "booklet/textverdict.h"
#include "platform/fileerror.h"

namespace quillory::booklet {

// Reads the lines of a text file one at a time, from its bytes, as the editors and the help
// window read: 8-bit text whose lines end as TextVerdict decides (at LF in a file without CRs,
// else at CR or CR LF, a lone LF being an ordinary byte of its line). The terminator is not part of
// the line, a last line without one is read whole, and a final terminator is not followed by an
// empty line.
//
// Which way the lines end needs the whole file: the reader reads ahead until it meets a CR, which
// in most files is at the end of the first line, so only a file without CRs is held whole. Bytes
// come in large blocks and lines are found with memchr, so a line costs no copy unless it
// straddles two blocks.
class LineReader {
 public:
  // Lines of `source`, which must outlive the reader; its bytes are asked for `block_size` at a
  // time at first (more for a line longer than that).
  explicit LineReader(ByteSource& source, std::size_t block_size = kDefaultBlock);
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  static constexpr std::size_t kDefaultBlock = 1 << 20;

  // True once the last line has been read; at once for an empty source. A read error also ends
  // the lines (Error() then says why).
  bool AtEnd() {
    if (source_.Error()) return true;
    if (verdict_.line_ends() == TextVerdict::LineEnds::kUndecided) Decide();
    return begin_ == end_ && !Refill();
  }

  // Reads the next line into `line`, a view that stays valid until the next call of ReadLine or
  // AtEnd (either may read on into the buffer). False at the end or on a read error.
  bool ReadLine(std::string_view& line) {
    // A line held whole (with the byte after its CR, which may be its LF) is the common case and
    // stays inline.
    const TextVerdict::LineEnds ends = verdict_.line_ends();
    if (begin_ < end_ && ends != TextVerdict::LineEnds::kUndecided && !source_.Error()) {
      const bool lf = ends == TextVerdict::LineEnds::kLf;
      const char* const first = buffer_.get() + begin_;
      const std::size_t held = end_ - begin_;
      if (const void* at = std::memchr(first, lf ? '\n' : '\r', held)) {
        const auto length = static_cast<std::size_t>(static_cast<const char*>(at) - first);
        if (lf || length + 1 < held) {
          line = std::string_view(first, length);
          begin_ += length + 1;
          if (!lf && buffer_[begin_] == '\n') ++begin_;
          return true;
        }
      }
    }
    return ReadLineAcrossBlocks(line);
  }

  const std::optional<platform::FileError>& Error() const { return source_.Error(); }

  // How the file's bytes become characters (UTF-8 when the file is valid UTF-8): the whole file's
  // answer once AtEnd() is true.
  Encoding encoding() const { return verdict_.encoding(); }

  // Whether the lines end at LF (the file holds no CR and at least one LF), so that a writer can
  // end them the same way. Known once the first line has been read or AtEnd() asked.
  bool LfLineEnds() const { return verdict_.line_ends() == TextVerdict::LineEnds::kLf; }

 private:
  // ReadLine for a line that reaches the end of the bytes held.
  bool ReadLineAcrossBlocks(std::string_view& line);
  // Reads ahead to the first CR, or to the end of a source that has none, to choose how its
  // lines end.
  void Decide();
  // Makes at least one unread byte available unless the source is exhausted.
  bool Refill();
  // Room for more bytes once the buffer is full of bytes still needed.
  void Grow();

  ByteSource& source_;
  TextVerdict verdict_;
  std::size_t block_size_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t begin_ = 0;  // first unread byte
  std::size_t end_ = 0;    // one past the last byte held
  bool exhausted_ = false;
};

}  // namespace quillory::booklet
