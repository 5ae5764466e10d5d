// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/textverdict.h"

#include <algorithm>
#include <cstring>

namespace quillory::booklet {
namespace {

// The length of the sequence that `lead` begins, for a lead byte that CompleteUtf8Length held
// back (0xC0 and above).
std::size_t SequenceLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }

}  // namespace

std::size_t TextVerdict::Take(std::string_view bytes) {
  CheckUtf8(bytes);
  if (line_ends_ != LineEnds::kUndecided || bytes.empty()) return kNoCr;
  // Until the first CR everything is the first line, whichever way the lines end.
  if (!seen_lf_) seen_lf_ = std::memchr(bytes.data(), '\n', bytes.size()) != nullptr;
  const void* cr = std::memchr(bytes.data(), '\r', bytes.size());
  if (cr == nullptr) return kNoCr;
  line_ends_ = LineEnds::kCr;
  return static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data());
}

void TextVerdict::Finish() {
  if (line_ends_ == LineEnds::kUndecided) line_ends_ = seen_lf_ ? LineEnds::kLf : LineEnds::kCr;
  if (waiting_size_ > 0) utf8_ = false;  // cut short by the end
  waiting_size_ = 0;
}

void TextVerdict::CheckUtf8(std::string_view bytes) {
  if (!utf8_) return;  // settled
  if (waiting_size_ > 0) {
    // The rest of the waiting sequence comes first; should these bytes not continue it, the
    // check of the whole sequence fails, as it must.
    const std::size_t length = SequenceLength(static_cast<unsigned char>(waiting_[0]));
    const std::size_t more = std::min(length - waiting_size_, bytes.size());
    std::memcpy(waiting_ + waiting_size_, bytes.data(), more);
    waiting_size_ += more;
    bytes.remove_prefix(more);
    if (waiting_size_ < length) return;
    waiting_size_ = 0;
    if (!(utf8_ = IsValidUtf8(std::string_view(waiting_, length)))) return;
  }
  const std::size_t checkable = CompleteUtf8Length(bytes);
  if (checkable > 0 && !(utf8_ = IsValidUtf8(bytes.substr(0, checkable)))) return;
  waiting_size_ = bytes.size() - checkable;
  std::memcpy(waiting_, bytes.data() + checkable, waiting_size_);
}

}  // namespace quillory::booklet
