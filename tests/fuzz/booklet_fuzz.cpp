// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the booklet core as a book file: to the line reader and to the load (in
// small blocks, so that lines and CR LF pairs straddle block ends), the spreads, the page
// stepping, the wrap of long lines in columns, and the editor's text conversion, with text typed
// into it and taken out of it. Every result is checked against a plain model of the same rules
// written here from scratch; a broken invariant aborts like a crash, so the fuzzer keeps the input.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "booklet/book.h"
#include "booklet/columns.h"
#include "booklet/editorlines.h"
#include "booklet/encoding.h"
#include "booklet/linereader.h"
#include "booklet/paging.h"
#include "booklet/spread.h"
#include "booklet/wrap.h"
#include "support/wraprows.h"

namespace {

using quillory::booklet::Book;
using quillory::booklet::ByteSource;
using quillory::booklet::Document;
using quillory::booklet::Encoding;
using quillory::booklet::LineReader;
using quillory::booklet::LoadLines;
using quillory::booklet::LoadStatus;
using quillory::booklet::MemorySource;
using quillory::booklet::PagesShow;
using quillory::booklet::Spread;
using quillory::booklet::StepPage;
using quillory::platform::FileError;

constexpr std::int64_t kRows = 36;

[[noreturn]] void Broken(const char* what, int line) {
  std::fprintf(stderr, "booklet invariant broken (line %d): %s\n", line, what);
  std::abort();
}

#define CHECK(condition)                            \
  do {                                              \
    if (!(condition)) Broken(#condition, __LINE__); \
  } while (0)

// ---- The model -------------------------------------------------------------------------------

// Whether the lines end at LF: the bytes hold no CR at all and at least one LF.
bool EndsAtLf(std::string_view bytes) {
  return bytes.find('\r') == std::string_view::npos && bytes.find('\n') != std::string_view::npos;
}

// Lines end at CR or CR LF, and a lone LF belongs to its line; or, without any CR, at LF. Nothing
// follows a final terminator.
std::vector<std::string_view> SplitLines(std::string_view bytes) {
  const char end = EndsAtLf(bytes) ? '\n' : '\r';
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != end) continue;
    lines.push_back(bytes.substr(start, i - start));
    if (end == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.push_back(bytes.substr(start));
  return lines;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsMarker(std::string_view line) {
  return line.size() >= 2 && line[0] == '#' && Upper(line[line.size() - 2]) == 'N' &&
         Upper(line.back()) == 'P';
}

std::string Header(std::int64_t page) { return "Page  " + std::to_string(page); }

// ---- The wrap, in columns ----------------------------------------------------------------------
// The columns of each character are the core's table (CharacterColumns, tested on its own); how
// they add up, where a row may end and where it breaks is modelled here.

// One character of a line: where it begins and what it is.
struct LineChar {
  std::size_t at;
  char32_t c;
};

// The characters of a line of valid UTF-8 (the whole book is), or of Windows-1252.
std::vector<LineChar> Characters(std::string_view line, bool utf8) {
  std::vector<LineChar> chars;
  for (std::size_t i = 0; i < line.size();) {
    const auto lead = static_cast<unsigned char>(line[i]);
    if (!utf8) {
      chars.push_back({i, quillory::booklet::Windows1252ToUnicode(lead)});
      ++i;
      continue;
    }
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (line[i + k] & 0x3F);
    chars.push_back({i, c});
    i += length;
  }
  return chars;
}

bool ZeroColumns(char32_t c) { return c != U'\t' && quillory::booklet::CharacterColumns(c) == 0; }

// Where the next character printed at `column` leaves off: a tab at the next multiple of 8.
std::int64_t Next(std::int64_t column, char32_t c) {
  if (c == U'\t') return column - column % 8 + 8;
  return column + quillory::booklet::CharacterColumns(c);
}

// Whether a row may end before character k: not before a character of 0 columns, nor after a
// zero width joiner.
bool PieceStarts(const std::vector<LineChar>& chars, std::size_t k) {
  return k == 0 || k == chars.size() || (!ZeroColumns(chars[k].c) && chars[k - 1].c != 0x200D);
}

// The rows of a line wrapped at `width` columns (none for 0), by the rule: while the rest takes
// more than `width` columns, a row ends before the last lone space or tab that begins at or before
// column `width` (dropped), or else after the most whole pieces that fit, one at least.
std::vector<std::string_view> WrapRows(std::string_view line, bool utf8, std::int64_t width) {
  if (width <= 0) return {line};
  std::vector<LineChar> chars = Characters(line, utf8);
  const std::size_t n = chars.size();
  chars.push_back({line.size(), 0});
  std::vector<std::string_view> rows;
  std::size_t first = 0;  // the character the rest begins with
  const auto row = [&](std::size_t from, std::size_t to) {
    return line.substr(chars[from].at, chars[to].at - chars[from].at);
  };
  for (;;) {
    std::int64_t column = 0;
    std::size_t k = first;
    std::size_t fits = first;  // the end of the whole pieces that fit
    std::size_t space = n;     // the last place to break
    while (k < n) {
      // A space is lone when it is a piece of its own: joined to what came before (after a zero
      // width joiner) it is no place to break.
      const bool lone = PieceStarts(chars, k) && PieceStarts(chars, k + 1);
      if (lone && (chars[k].c == U' ' || chars[k].c == U'\t') && column <= width) space = k;
      column = Next(column, chars[k].c);
      ++k;
      if (column > width) break;
      if (PieceStarts(chars, k)) fits = k;
    }
    if (column <= width) break;  // the rest fits
    if (space < n) {
      rows.push_back(row(first, space));
      first = space + 1;
      continue;
    }
    if (fits == first) {  // one piece wider than the width alone
      fits = first + 1;
      while (!PieceStarts(chars, fits)) ++fits;
      if (fits == n) break;  // and all that is left: the last row
    }
    rows.push_back(row(first, fits));
    first = fits;
  }
  rows.push_back(row(first, n));
  return rows;
}

// The pagination, step by step as the rules state it, on plain strings; kept lines wrapped at
// `width` characters (0 for none).
std::vector<std::string> Paginate(const std::vector<std::string_view>& lines, bool utf8,
                                  std::int64_t width) {
  std::vector<std::string> rows;
  std::int64_t page = 1;
  auto header = [&] {
    rows.push_back(Header(page++));
    rows.push_back(" ");
  };
  bool filling = false;
  // Appends a row; a page that is full takes the next page's header.
  auto append = [&](std::string_view row) {
    rows.emplace_back(row);
    if (static_cast<std::int64_t>(rows.size()) % kRows == 0) {
      header();
      filling = false;
    }
  };
  header();
  std::size_t next = 0;
  for (const std::string_view row :
       WrapRows(lines.empty() ? std::string_view() : lines[next++], utf8, width)) {
    append(row);
  }
  while (next < lines.size()) {
    std::string_view current;
    if (!filling) current = lines[next++];
    if (IsMarker(current)) {
      filling = true;
      append({});
    } else if (current.empty() || current[0] != '#') {
      for (const std::string_view row : WrapRows(current, utf8, width)) append(row);
    }
  }
  std::int64_t count = static_cast<std::int64_t>(rows.size()) + 1;
  const std::int64_t used = count / kRows + 1;
  const std::int64_t total = 4 * (used / 4 + 1);
  const std::int64_t last = kRows * total - 2;
  rows.emplace_back();  // counted above
  for (std::int64_t i = count; i <= last; ++i) {
    if (i % kRows != 0) {
      rows.emplace_back();
      ++count;
    } else {
      header();
      count += 2;
      ++i;
    }
  }
  CHECK(count == static_cast<std::int64_t>(rows.size()));
  return rows;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no cut sequence.
bool ValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    char32_t c;
    char32_t least;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, c = lead & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// The page field's text, when it is nothing but decimal digits between blanks.
std::optional<std::int64_t> PlainNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty() || text.size() > 18) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsDecimal(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  if (text.empty() || text.size() > 19) return false;
  if (text.size() > 1 && text.front() == '0') return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// ---- A reader that breaks down part-way ------------------------------------------------------

class FailingSource final : public ByteSource {
 public:
  FailingSource(std::string_view bytes, std::size_t fail_at, std::size_t block)
      : bytes_(bytes.substr(0, fail_at)), block_(block) {}

 protected:
  long Fill(char* dest, std::size_t size) override {
    if (bytes_.empty()) {
      Fail(FileError{"book.txt", "Input/output error"});
      return -1;
    }
    const std::size_t n = std::min({size, bytes_.size(), block_});
    std::memcpy(dest, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return static_cast<long>(n);
  }

 private:
  std::string_view bytes_;
  std::size_t block_;
};

// ---- The checks ------------------------------------------------------------------------------

void CheckBook(const Book& book, const std::vector<std::string>& model,
               const std::vector<std::string_view>& survivors, std::string_view bytes) {
  CHECK(book.row_count.has_value());
  const std::int64_t count = *book.row_count;
  CHECK(count % kRows == kRows - 1);
  const std::int64_t pages = (count + 1) / kRows;
  CHECK(pages % 4 == 0 && pages >= 4);
  CHECK(quillory::booklet::PageTotal(book) == pages);
  CHECK(book.rows.size() == count);
  CHECK(count == static_cast<std::int64_t>(model.size()));

  for (std::int64_t k = 1; k <= pages; ++k) {
    CHECK(book.rows.Row(kRows * (k - 1)) == Header(k));
    CHECK(book.rows.Row(kRows * (k - 1) + 1) == " ");
  }
  for (std::int64_t i = 0; i < count; ++i) CHECK(book.rows.Row(i) == model[i]);
  CHECK(book.rows.Row(-1).empty());
  CHECK(book.rows.Row(count).empty());
  CHECK(book.rows.Row(std::numeric_limits<std::int64_t>::max()).empty());
  CHECK(book.rows.Row(std::numeric_limits<std::int64_t>::min()).empty());

  // Every kept line is a body row, in order; the body rows between them are empty.
  std::size_t next = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i % kRows < 2) continue;
    const std::string_view row = book.rows.Row(i);
    if (next < survivors.size() && row == survivors[next]) {
      ++next;
    } else {
      CHECK(row.empty());
    }
  }
  CHECK(next == survivors.size());

  CHECK(book.rows.encoding() == (ValidUtf8(bytes) ? Encoding::kUtf8 : Encoding::kWindows1252));
}

// Page p beside page T + 1 − p, the even one on the left, row for row from the document.
void CheckSpread(const Book& book, std::int64_t p, const Spread& spread) {
  const std::int64_t count = *book.row_count;
  const std::int64_t pages = (count + 1) / kRows;
  CHECK(spread.in_booklet);
  const std::int64_t partner = pages + 1 - p;
  const std::int64_t left = p % 2 == 0 ? p : partner;
  const std::int64_t right = p % 2 == 0 ? partner : p;
  CHECK(spread.left.size() == kRows && spread.right.size() == kRows);
  for (std::int64_t r = 0; r < kRows; ++r) {
    CHECK(spread.left[r] == book.rows.Row(kRows * (left - 1) + r));
    CHECK(spread.right[r] == book.rows.Row(kRows * (right - 1) + r));
  }
  CHECK(spread.left[0] == Header(left));
  CHECK(spread.right[0] == Header(right));
  // The last page is one row short: its final row reads as empty.
  if (left == pages) CHECK(spread.left[kRows - 1].empty());
  if (right == pages) CHECK(spread.right[kRows - 1].empty());
}

bool SameSpread(const Spread& a, const Spread& b) {
  return a.in_booklet == b.in_booklet && a.left == b.left && a.right == b.right;
}

void CheckNoPage(const Spread& spread) {
  CHECK(!spread.in_booklet);
  CHECK(spread.left.size() == kRows && spread.right.size() == kRows);
  for (int r = 0; r < kRows; ++r) CHECK(spread.left[r].empty() && spread.right[r].empty());
}

void CheckSpreads(const Book& book, std::string_view bytes) {
  const std::int64_t count = *book.row_count;
  const std::int64_t pages = (count + 1) / kRows;
  auto show = [&](std::string_view text) { return PagesShow(book, text); };

  // Every page of a small booklet; the ends and a few pages picked by the input otherwise.
  std::vector<std::int64_t> wanted;
  if (pages <= 16) {
    for (std::int64_t p = 1; p <= pages; ++p) wanted.push_back(p);
  } else {
    wanted = {1, 2, pages / 2, pages - 1, pages};
    for (std::size_t i = 0; i < bytes.size() && i < 8; ++i) {
      wanted.push_back(1 + static_cast<unsigned char>(bytes[bytes.size() - 1 - i]) % pages);
    }
  }
  for (const std::int64_t p : wanted) {
    const Spread spread = show(std::to_string(p));
    CheckSpread(book, p, spread);
    CHECK(SameSpread(spread, show(std::to_string(pages + 1 - p))));
  }
  CHECK(SameSpread(show("2"), show("  2 ")));

  for (const std::string& text :
       {std::string(), std::string("  "), std::string("0"), std::to_string(pages + 1),
        std::string("-1"), std::string("abc"), std::string("2.5"), std::string("1e3"),
        std::string("99999999999999999999999"),
        std::to_string(std::numeric_limits<std::int64_t>::max())}) {
    CheckNoPage(show(text));
  }

  // Page field text from the input's last bytes: whatever it is, it names one page or none.
  const std::string_view tail =
      bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 12));
  const Spread spread = show(tail);
  const auto plain = PlainNumber(tail);
  if (plain && *plain >= 1 && *plain <= pages) {
    CheckSpread(book, *plain, spread);
  } else if (plain || tail.find_first_of("0123456789") == std::string_view::npos) {
    CheckNoPage(spread);
  } else if (spread.in_booklet) {
    // Some other reading of a number: still one of the booklet's sheet sides.
    const std::string_view right = spread.right[0];
    CHECK(right.substr(0, 6) == "Page  ");
    const std::string page(right.substr(6));
    CHECK(IsDecimal(page) && std::stoll(page) >= 1 && std::stoll(page) <= pages);
    CheckSpread(book, std::stoll(page), spread);
  } else {
    CheckNoPage(spread);
  }
}

void CheckStepping(const Book& book, std::string_view bytes) {
  const std::int64_t count = *book.row_count;
  const std::int64_t pages = (count + 1) / kRows;

  CHECK(!StepPage(Book{}, "1", true).has_value());

  // From 1, clicks visit the odd pages and wrap to 1: every sheet side once a cycle.
  std::string field = "1";
  for (std::int64_t p = 3; p < pages; p += 2) {
    const auto step = StepPage(book, field, true);
    CHECK(step && step->show_spread && step->page_text == std::to_string(p));
    field = step->page_text;
  }
  const auto wrap = StepPage(book, field, true);
  CHECK(wrap && wrap->page_text == "1");

  const auto empty = StepPage(book, "", false);
  CHECK(empty && empty->page_text == "2" && !empty->show_spread);
  CHECK(StepPage(book, std::to_string(pages - 2), true)->page_text == std::to_string(pages));
  CHECK(StepPage(book, std::to_string(pages - 1), true)->page_text == "1");

  const std::string_view tail =
      bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 12));
  const auto step = StepPage(book, tail, true);
  CHECK(step && step->show_spread);
  if (const auto plain = PlainNumber(tail)) {
    CHECK(step->page_text == (*plain + 2 > pages ? "1" : std::to_string(*plain + 2)));
  } else {
    CHECK(IsDecimal(step->page_text));
    if (step->page_text != "1") {
      CHECK(step->page_text[0] == '-' || std::stoll(step->page_text) <= pages);
    }
  }
}

// ---- The editor's text ------------------------------------------------------------------------

// The characters of strict UTF-8 (already checked) or of Windows-1252, as UTF-16.
std::u16string Decode(std::string_view bytes, bool utf8) {
  std::u16string text;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (!utf8) {
      text.push_back(static_cast<char16_t>(quillory::booklet::Windows1252ToUnicode(lead)));
      ++i;
      continue;
    }
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) c = (c << 6) | (bytes[i + k] & 0x3F);
    if (c >= 0x10000) {
      text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      text.push_back(static_cast<char16_t>(c));
    }
    i += length;
  }
  return text;
}

// One character of the editor's document: what it shows, the mark it carries (-1 for none), and
// what the file must hold for it.
struct Cell {
  char16_t shown;
  int mark;
  std::u16string file;
};

// What typing may put into the editor: plain letters, the stand-ins themselves, the characters
// they stand for and every kind of line break.
constexpr char16_t kTyped[] = {u'x',      u'#',      u'\u2193', u'\u25A1', u'\n',
                               u'\u2028', u'\u2029', u'\uFDD0', u'\uFDD1', u'\r'};

bool IsBreak(char16_t c) { return c == u'\n' || c == u'\u2028' || c == u'\u2029'; }

// The editor shows the lines with their held-out characters as marked stand-ins; after any typing
// and deleting, saving gives the file's own characters for what was read and kept, and the typed
// characters as typed (a break as the file's line end).
void CheckEditorText(const std::vector<std::string_view>& lines, std::string_view bytes) {
  const bool utf8 = ValidUtf8(bytes);
  const std::u16string line_end = EndsAtLf(bytes) ? u"\n" : u"\r\n";
  std::vector<std::u16string> decoded;
  for (const std::string_view line : lines) decoded.push_back(Decode(line, utf8));
  const std::vector<std::u16string_view> views(decoded.begin(), decoded.end());
  const quillory::booklet::EditorLines editor = quillory::booklet::ToEditor(views);

  std::vector<Cell> cells;
  std::size_t run = 0;
  for (std::size_t n = 0; n < decoded.size(); ++n) {
    if (n > 0) cells.push_back({u'\u2029', -1, line_end});  // the document's paragraph break
    for (const char16_t c : decoded[n]) {
      const std::size_t at = cells.size();
      while (run < editor.stand_ins.size() &&
             editor.stand_ins[run].position + editor.stand_ins[run].length <= at) {
        ++run;
      }
      const bool marked = run < editor.stand_ins.size() && editor.stand_ins[run].position <= at;
      const int mark = marked ? editor.stand_ins[run].held : -1;
      CHECK(at < editor.text.size());
      const char16_t shown = editor.text[at];
      // Exactly what the editor cannot hold is marked, and shows as something it can.
      CHECK(marked == (IsBreak(c) || c == u'\uFDD0' || c == u'\uFDD1'));
      CHECK(marked ? !IsBreak(shown) && shown != c : shown == c);
      cells.push_back({shown, mark, std::u16string(1, c)});
    }
    if (n + 1 < decoded.size()) CHECK(editor.text[cells.size()] == u'\n');
  }
  CHECK(editor.text.size() == cells.size());
  std::size_t stand_ins = 0;
  for (const auto& r : editor.stand_ins) stand_ins += r.length;
  CHECK(stand_ins == static_cast<std::size_t>(std::count_if(
                         cells.begin(), cells.end(), [](const Cell& c) { return c.mark >= 0; })));

  // Edits driven by the input itself.
  std::uint64_t state = 0x9E3779B97F4A7C15u ^ bytes.size();
  for (const char c : bytes.substr(0, 64)) state = state * 31 + static_cast<unsigned char>(c);
  auto next = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return static_cast<std::size_t>(state >> 33);
  };
  const std::size_t edits = next() % 12;
  for (std::size_t e = 0; e < edits; ++e) {
    const std::size_t at = next() % (cells.size() + 1);
    if (next() % 3 == 0 && at < cells.size()) {
      cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
      continue;
    }
    const char16_t c = kTyped[next() % std::size(kTyped)];
    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(at),
                 {c, -1, IsBreak(c) ? line_end : std::u16string(1, c)});
  }

  std::vector<std::u16string> texts;
  std::vector<int> marks;
  std::u16string expected;
  for (const Cell& cell : cells) {
    if (texts.empty() || marks.back() != cell.mark) {
      texts.emplace_back();
      marks.push_back(cell.mark);
    }
    texts.back().push_back(cell.shown);
    expected += cell.file;
  }
  std::vector<quillory::booklet::EditorRun> runs;
  for (std::size_t i = 0; i < texts.size(); ++i) runs.push_back({texts[i], marks[i]});
  CHECK(quillory::booklet::FromEditor(runs, line_end) == expected);
}

// The rows the lines must give, in order: the first line as it stands, later ones unless they
// are comments; a marker leaves an empty row. Each wrapped at `width` (0 for none).
std::vector<std::string_view> Survivors(const std::vector<std::string_view>& lines, bool utf8,
                                        std::int64_t width) {
  std::vector<std::string_view> survivors;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0 && IsMarker(lines[i])) {
      survivors.emplace_back();
    } else if (i == 0 || lines[i].empty() || lines[i][0] != '#') {
      for (const std::string_view row : WrapRows(lines[i], utf8, width)) survivors.push_back(row);
    }
  }
  if (lines.empty()) survivors.emplace_back();
  return survivors;
}

// The columns of a row, and whether it is one piece (a character and what stays with it).
std::int64_t Columns(std::string_view row, bool utf8) {
  std::int64_t column = 0;
  for (const LineChar& c : Characters(row, utf8)) column = Next(column, c.c);
  return column;
}

bool OnePiece(std::string_view row, bool utf8) {
  std::vector<LineChar> chars = Characters(row, utf8);
  for (std::size_t k = 1; k < chars.size(); ++k) {
    if (PieceStarts(chars, k)) return false;
  }
  return !chars.empty();
}

// No body row takes more columns than the width, but a piece too wide alone.
void CheckWidth(const Book& book, bool utf8, std::int64_t width) {
  for (std::int64_t i = 0; i < book.rows.size(); ++i) {
    if (i % kRows < 2) continue;
    const std::string_view row = book.rows.Row(i);
    CHECK(Columns(row, utf8) <= width || OnePiece(row, utf8));
  }
}

// Each line as the core wraps it: the model's rows; none wider than the width but a piece too
// wide alone; no row but the first begins with a character of 0 columns; and the rows, with the
// space or tab dropped between two, give the line back.
void CheckWrappedLines(const std::vector<std::string_view>& lines, bool utf8, std::int64_t width) {
  const Encoding encoding = utf8 ? Encoding::kUtf8 : Encoding::kWindows1252;
  for (const std::string_view line : lines) {
    const std::vector<std::string_view> rows = quillory::support::WrapLine(line, encoding, width);
    CHECK(rows == WrapRows(line, utf8, width));
    std::string joined;
    const char* at = line.data();
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const std::string_view row = rows[r];
      CHECK(Columns(row, utf8) <= width || OnePiece(row, utf8));
      CHECK(quillory::booklet::RowColumns(row, encoding) == Columns(row, utf8));
      if (r > 0) {
        const std::vector<LineChar> chars = Characters(row, utf8);
        CHECK(chars.empty() || !ZeroColumns(chars[0].c));
        const bool dropped = row.data() == at + 1 && (*at == ' ' || *at == '\t');
        CHECK(row.data() == at || dropped);
        if (dropped) joined += *at;
      }
      joined += row;
      at = row.data() + row.size();
    }
    CHECK(joined == line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string_view> lines = SplitLines(bytes);
  const bool utf8 = ValidUtf8(bytes);
  const std::vector<std::string> model = Paginate(lines, utf8, 0);
  const std::vector<std::string_view> survivors = Survivors(lines, utf8, 0);

  // Small blocks put CRs, CR LF pairs and long lines across block ends.
  const std::size_t block = 1 + (size == 0 ? 0 : data[0] % 64);

  // The line reader on its own, as the editors and the help window read: the same lines.
  MemorySource line_source(bytes, block);
  LineReader line_reader(line_source, block);
  std::size_t read_lines = 0;
  for (std::string_view line; line_reader.ReadLine(line); ++read_lines) {
    CHECK(read_lines < lines.size() && line == lines[read_lines]);
  }
  CHECK(read_lines == lines.size() && line_reader.AtEnd() && !line_reader.Error());
  CHECK((line_reader.encoding() == quillory::booklet::Encoding::kUtf8) == ValidUtf8(bytes));
  CHECK(line_reader.LfLineEnds() == EndsAtLf(bytes));

  Book book;
  MemorySource small_blocks(bytes, block);
  CHECK(LoadLines(book, small_blocks) == LoadStatus::kLoaded);
  CHECK(small_blocks.BytesRead() == bytes.size() && !small_blocks.Error());
  CheckBook(book, model, survivors, bytes);
  CheckSpreads(book, bytes);
  CheckStepping(book, bytes);
  CheckEditorText(lines, bytes);

  // Loading again over the same book replaces it whole.
  MemorySource one_block(bytes);
  CHECK(LoadLines(book, one_block) == LoadStatus::kLoaded);
  CheckBook(book, model, survivors, bytes);

  // A read error part-way leaves the loaded book exactly as it was.
  const std::size_t fail_at = size == 0 ? 0 : (size > 1 ? data[1] : 0) * size / 256;
  FailingSource failing(bytes, fail_at, 16 + block);
  FileError error;
  CHECK(LoadLines(book, failing, {}, &error) == LoadStatus::kFailed && !error.reason.empty());
  CheckBook(book, model, survivors, bytes);

  // A load with no path sets the count to 0 and keeps the rows.
  const quillory::booklet::DiskTextFiles files;
  CHECK(quillory::booklet::LoadFile(book, "", files) == LoadStatus::kNoPath);
  CHECK(book.row_count == 0 && book.rows.size() == static_cast<std::int64_t>(model.size()));
  CHECK(book.rows.Row(0) == "Page  1");
  const auto step = StepPage(book, "1", false);
  CHECK(step && step->page_text == "1" && !step->show_spread);

  // Wrapped at a width from the input: the rows the model wraps, none too long, in any blocks.
  const std::int64_t width = 1 + (size > 2 ? data[2] % 24 : 0);
  quillory::booklet::LoadOptions wrapping;
  wrapping.format.wrap_width = width;
  Book wrapped;
  MemorySource wrapped_blocks(bytes, block);
  CHECK(LoadLines(wrapped, wrapped_blocks, wrapping) == LoadStatus::kLoaded);
  CheckBook(wrapped, Paginate(lines, utf8, width), Survivors(lines, utf8, width), bytes);
  CheckWidth(wrapped, utf8, width);
  CheckWrappedLines(lines, utf8, width);
  return 0;
}
