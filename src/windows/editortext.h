#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "qt/savefile.h"

namespace quillory::windows {

// How a file's lines are held in a plain text editor, and how the editor's text becomes the file's
// text again.
//
// The editor breaks its text into paragraphs at LF, U+2028, U+2029 and the two characters Qt uses
// as frame marks (U+FDD0, U+FDD1), so a line holding one of them would come back as two lines.
// Each of these therefore stands in the editor as a character that the file does not hold: a lone
// LF as the first of a few symbols the editors' fonts draw that the file holds none of, the others
// as private-use characters. Saving turns the stand-ins back, and every paragraph break (Enter,
// Shift+Enter) into the file's line end, so text read and saved unchanged keeps its characters.
class EditorText {
 public:
  // Stand-ins for a file without lines.
  EditorText() : EditorText(QStringList{}) {}
  // Stand-ins that none of `lines` holds.
  explicit EditorText(const QStringList& lines);

  // The editor's plain text for `lines`: one paragraph per line.
  QString ToEditor(const QStringList& lines) const;

  // The file's text for the editor document's raw text (paragraphs separated by U+2029, as
  // QTextDocument::toRawText gives it): lines separated by `end`, no terminator after the last.
  // With LF line ends the lone LF's stand-in stays itself: a line there cannot hold an LF.
  QString FromEditor(const QString& raw, platform::LineEnd end = platform::LineEnd::kCrLf) const;

  // The character that stands for a lone LF.
  char32_t LineFeedStandIn() const { return stand_ins_[0]; }

  // The lone LF's stand-ins, best first: symbols that Liberation Mono and the other fonts that
  // "Courier New" and "Courier" stand for can draw, none of them in Windows-1252, so that a file
  // in that encoding never holds them. Only a file holding all of them gets a private-use one.
  static constexpr std::array<char32_t, 3> kLineFeedSymbols = {
      0x2193,  // ↓ DOWNWARDS ARROW
      0x25D9,  // ◙ INVERSE WHITE CIRCLE, the PC's old glyph for LF
      0x2192,  // → RIGHTWARDS ARROW
  };

 private:
  // The characters that cannot stay as they are in the editor; the line feed comes first.
  static constexpr std::array<char32_t, 5> kHeldOut = {0x000A, 0x2028, 0x2029, 0xFDD0, 0xFDD1};
  std::array<char32_t, kHeldOut.size()> stand_ins_{};
};

}  // namespace quillory::windows
