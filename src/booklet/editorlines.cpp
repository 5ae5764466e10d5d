// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/editorlines.h"

#include <algorithm>

namespace quillory::booklet {

// Swaps the characters listed in kHeldOut for their shown forms on the way into an editor, and
// back on the way out. ToEditor joins the lines with LF and records in stand_ins where it swapped.
// FromEditor goes by each run's held index, so a shown character in an unmarked run stays as it
// is.
int HeldOutIndex(char16_t c) {
  const auto it =
      std::find_if(kHeldOut.begin(), kHeldOut.end(), [c](const HeldOut& h) { return h.held == c; });
  return it == kHeldOut.end() ? -1 : static_cast<int>(it - kHeldOut.begin());
}

void ShowHeldOut(std::span<char16_t> text) {
  for (char16_t& c : text) {
    if (const int held = HeldOutIndex(c); held >= 0) c = kHeldOut[held].shown;
  }
}

EditorLines ToEditor(std::span<const std::u16string_view> lines) {
  EditorLines editor;
  std::size_t size = 0;
  for (const std::u16string_view line : lines) size += line.size() + 1;
  editor.text.reserve(size);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (n > 0) editor.text.push_back(u'\n');
    for (const char16_t c : lines[n]) {
      const int held = HeldOutIndex(c);
      if (held < 0) {
        editor.text.push_back(c);
        continue;
      }
      const std::size_t position = editor.text.size();
      editor.text.push_back(kHeldOut[held].shown);
      auto& runs = editor.stand_ins;
      // The same character at positions 5 and 6 makes one run at 5 of length 2; a line break
      // between them would start a second run.
      if (!runs.empty() && runs.back().held == held &&
          runs.back().position + runs.back().length == position) {
        ++runs.back().length;
      } else {
        runs.push_back({position, 1, held});
      }
    }
  }
  return editor;
}

std::u16string FromEditor(std::span<const EditorRun> runs, std::u16string_view line_end) {
  std::u16string text;
  std::size_t size = 0;
  for (const EditorRun& run : runs) size += run.text.size();
  text.reserve(size);
  for (const EditorRun& run : runs) {
    // An index outside kHeldOut counts as unmarked, which keeps the lookups below in range.
    const bool marked = run.held >= 0 && run.held < static_cast<int>(kHeldOut.size());
    for (const char16_t c : run.text) {
      // In a marked run other characters, line breaks included, pass through unchanged.
      if (marked && c == kHeldOut[run.held].shown) {
        text.push_back(kHeldOut[run.held].held);
      } else if (!marked && (c == u'\n' || c == u'\u2028' || c == u'\u2029')) {
        text.append(line_end);
      } else {
        text.push_back(c);
      }
    }
  }
  return text;
}

}  // namespace quillory::booklet
