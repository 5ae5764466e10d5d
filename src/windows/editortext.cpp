#include "windows/editortext.h"

#include <QStringView>
#include <algorithm>
#include <unordered_set>

namespace quillory::windows {
namespace {

// Supplementary Private Use Area-A: a file of editor size cannot hold all of it, so a free one is
// always found.
constexpr char32_t kFirstPrivateUse = 0xF0000;

void AppendCodePoint(QString& text, char32_t c) {
  if (QChar::requiresSurrogates(c)) {
    text.append(QChar(QChar::highSurrogate(c)));
    text.append(QChar(QChar::lowSurrogate(c)));
  } else {
    text.append(QChar(static_cast<char16_t>(c)));
  }
}

template <typename Visit>
void ForEachCodePoint(QStringView text, Visit visit) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      visit(QChar::surrogateToUcs4(c, text[i + 1]));
      ++i;
    } else {
      visit(char32_t{c.unicode()});
    }
  }
}

}  // namespace

EditorText::EditorText(const QStringList& lines) {
  std::unordered_set<char32_t> taken;
  for (const QString& line : lines) {
    ForEachCodePoint(line, [&](char32_t c) {
      if (c >= kFirstPrivateUse || std::find(kLineFeedSymbols.begin(), kLineFeedSymbols.end(), c) !=
                                       kLineFeedSymbols.end()) {
        taken.insert(c);
      }
    });
  }
  char32_t next = kFirstPrivateUse;
  auto take_free = [&] {
    while (taken.count(next) != 0) ++next;
    return next++;
  };
  const auto symbol = std::find_if(kLineFeedSymbols.begin(), kLineFeedSymbols.end(),
                                   [&](char32_t c) { return taken.count(c) == 0; });
  stand_ins_[0] = symbol != kLineFeedSymbols.end() ? *symbol : take_free();
  for (std::size_t k = 1; k < stand_ins_.size(); ++k) stand_ins_[k] = take_free();
}

QString EditorText::ToEditor(const QStringList& lines) const {
  QString text;
  for (qsizetype n = 0; n < lines.size(); ++n) {
    if (n > 0) text.append(u'\n');
    ForEachCodePoint(lines[n], [&](char32_t c) {
      const auto held = std::find(kHeldOut.begin(), kHeldOut.end(), c);
      AppendCodePoint(text, held == kHeldOut.end() ? c : stand_ins_[held - kHeldOut.begin()]);
    });
  }
  return text;
}

QString EditorText::FromEditor(const QString& raw, platform::LineEnd end) const {
  const bool lf = end == platform::LineEnd::kLf;
  const QStringView line_end = lf ? u"\n" : u"\r\n";
  // In a file whose lines end at LF no line holds one, so its stand-in is only a typed symbol.
  const auto first = lf ? stand_ins_.begin() + 1 : stand_ins_.begin();
  QString text;
  text.reserve(raw.size());
  ForEachCodePoint(raw, [&](char32_t c) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      text.append(line_end);
      return;
    }
    const auto stand_in = std::find(first, stand_ins_.end(), c);
    AppendCodePoint(text,
                    stand_in == stand_ins_.end() ? c : kHeldOut[stand_in - stand_ins_.begin()]);
  });
  return text;
}

}  // namespace quillory::windows
