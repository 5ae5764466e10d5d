// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillory::booklet {

// How a file's lines are held in a plain text editor, and how the editor's text becomes the
// file's text again.
//
// The editor breaks its text into paragraphs at LF, U+2028, U+2029 and at the two characters Qt
// uses as frame marks (U+FDD0, U+FDD1), so a line holding one of them would come back as two
// lines. Each of these is shown as a stand-in instead, and the editor marks the stand-ins it was
// given apart from everything typed: only a marked stand-in goes back to the character it stands
// for, so a typed "↓" is saved as "↓". The lists of rows and the printed page show a row's
// characters the same way.
struct HeldOut {
  char16_t held;   // the file's character
  char16_t shown;  // its stand-in
};
inline constexpr std::array<HeldOut, 5> kHeldOut = {{
    {u'\n', u'\u2193'},      // a lone LF: ↓ DOWNWARDS ARROW
    {u'\u2028', u'\u25A1'},  // the rest: □ WHITE SQUARE
    {u'\u2029', u'\u25A1'},
    {u'\uFDD0', u'\u25A1'},
    {u'\uFDD1', u'\u25A1'},
}};
inline constexpr char16_t kLineFeedStandIn = kHeldOut[0].shown;

// The place of `c` in kHeldOut, or -1 when it is held as it is.
int HeldOutIndex(char16_t c);

// A row's text as it is shown: every held-out character as its stand-in. All of them lie in the
// Basic Multilingual Plane, so this works unit by unit and leaves surrogate pairs whole.
void ShowHeldOut(std::span<char16_t> text);

// Stand-ins in an editor's text: `length` units from `position`, each standing for
// kHeldOut[held].
struct StandInRun {
  std::size_t position;
  std::size_t length;
  int held;
};

// The editor's plain text for `lines` (one paragraph per line, separated by LF) and where its
// stand-ins are.
struct EditorLines {
  std::u16string text;
  std::vector<StandInRun> stand_ins;
};
EditorLines ToEditor(std::span<const std::u16string_view> lines);

// A piece of the editor's text: as the user typed it (held = -1), or stand-ins marked as
// standing for kHeldOut[held].
struct EditorRun {
  std::u16string_view text;
  int held = -1;
};

// The file's text for the editor's text, given in order as runs: each unmarked paragraph or line
// break (LF, U+2028, U+2029) becomes `line_end`, each marked stand-in its file's character, and
// every other character stays as it is. No line end follows the last line. A marked character
// that is not the stand-in of its mark (the mark cannot be typed, so this should not happen) is
// kept as it is.
std::u16string FromEditor(std::span<const EditorRun> runs, std::u16string_view line_end);

}  // namespace quillory::booklet
