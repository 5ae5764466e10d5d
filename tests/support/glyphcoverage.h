// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace quillory::glyphs {

// How Qt lays a text out in a font: the families its glyphs come from (the font's own and those it
// fell back to for characters it lacks), and how many glyphs are the missing-glyph box because no
// installed font has them.
struct Coverage {
  QStringList families;
  int missing = 0;
};

Coverage Cover(const QString& text, const QFont& font);

// Text in scripts that the print and list fonts have no glyphs for, one sample each.
struct Sample {
  const char* script;
  const char* text;  // UTF-8
};
inline constexpr Sample kSamples[] = {
    {"Chinese", "中文字符"},
    {"Japanese", "ひらがなカタカナ"},
    {"Korean", "한국어"},
    {"emoji", "🎉"},
};

}  // namespace quillory::glyphs
