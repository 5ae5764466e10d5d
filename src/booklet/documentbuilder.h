// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "booklet/document.h"
#include "booklet/textverdict.h"

namespace quillory::booklet {

// Paginates a book file into a Document as its bytes come in. The bytes are read straight into
// the document's own buffer and the rows compacted there: terminators and comment lines are
// dropped by moving the text that follows them down, and each row's end is recorded. So the text
// is held once, at about the file's size, and moved once after the system's copy.
//
// Lines end as TextVerdict decides, as for the line reader: at LF in a file without CRs, else at CR
// or CR LF. The bytes before a file's first CR are its first line under the CR rule, so only the
// end of a file without one says that its LFs end lines. Split at its LFs after the end, such a
// file would be gone through twice; so a builder may split at the LFs as they come, taking the file
// for one without CRs until one comes (see Take).
class DocumentBuilder {
 public:
  // Room for a source of `size` bytes (0 when not known), paginated in `format`, its long lines
  // wrapped at the format's width; with `lf_early`, lines split at LF as they come. Throws
  // std::bad_alloc when the memory for it cannot be had.
  DocumentBuilder(const Format& format, std::size_t size, bool lf_early = false);

  // Where the next bytes of the source go: room for at most `most` bytes, at least one.
  std::span<char> Room(std::size_t most);
  // Takes the `n` bytes just written at Room(): tells them to the verdict and paginates every
  // line they end. False when a CR came after lines were split at LF early: what was built is
  // wrong, and the source must be read again by a builder without lf_early.
  [[nodiscard]] bool Take(std::size_t n);
  // The document, once the whole source has been taken; its row count is R·T − 1 for R rows per
  // page (Format::RowCount).
  Document Finish();

 private:
  char* bytes() { return document_.bytes_.get(); }
  // Ends every line in [from, held_) at `kEnd`, and at CR LF where that is CR.
  template <char kEnd>
  void SplitAt(std::size_t from);
  // Ends every line in [from, held_) at CR or CR LF.
  void SplitAtCr(std::size_t from);
  // Ends every line in [from, held_) at LF.
  void SplitAtLf(std::size_t from);
  // Ends the lines from `from` on by the rule in use.
  void Split(std::size_t from) { lf_early_ ? SplitAtLf(from) : SplitAtCr(from); }
  // The line [begin, end) of the source, by the pagination rules. Inlined into the splitting
  // loops: a book may hold a line every two bytes. False when the line must wait for the
  // encoding to be known (ChooseWrapCount); nothing of it is then taken.
  [[gnu::always_inline]] inline bool Line(std::size_t begin, std::size_t end);
  // Whether a line may take more columns than the wrap width: it is longer in bytes, or a tab
  // may widen it.
  [[gnu::always_inline]] inline bool MayWrap(std::size_t begin, std::size_t length);
  // For a line that MayWrap: how its characters are counted, and whether that is known yet.
  bool ChooseWrapCount(std::size_t begin, std::size_t length);
  // A kept line's text as its rows, wrapped where it is too long.
  [[gnu::always_inline]] inline void AppendText(std::size_t begin, std::size_t length);
  [[gnu::always_inline]] inline void AppendRow(std::size_t begin, std::size_t length);
  void StartPage();

  Document document_;
  const int rows_per_page_;  // the format's, at hand in the splitting loops
  const std::int64_t wrap_width_;
  const std::size_t wrap_limit_;  // the width as a byte count, or the largest size for none
  Encoding wrap_count_ = Encoding::kUtf8;  // the encoding the line wrapped is counted in
  bool waiting_ = false;         // a line waits from line_ on for the encoding to be known
  bool encoding_known_ = false;  // the whole source has been checked
  std::size_t capacity_ = 0;
  std::size_t out_ = 0;   // the rows' text ends here
  std::size_t line_ = 0;  // the line not yet ended begins here
  std::size_t held_ = 0;  // the bytes taken end here
  TextVerdict verdict_;
  bool lf_may_follow_ = false;  // a CR ended the bytes taken, so an LF next belongs to it
  bool lf_early_;               // lines are split at LF, as no CR has come
  bool split_at_lf_ = false;    // an LF ended a line early

  bool first_line_ = true;  // the next line is the file's first, kept as it stands
  bool filling_ = false;    // a page-break marker is filling the rest of its page
  int row_in_page_ = 0;     // rows of the current page so far, its header and blank included
  std::int64_t count_ = 0;  // rows so far
  std::int64_t pending_empty_ = 0;  // empty rows of the current page not yet stored
};

}  // namespace quillory::booklet
