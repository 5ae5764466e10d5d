// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/sheetlayout.h"

#include <algorithm>

#include "booklet/numbers.h"

namespace quillory::booklet {

namespace {

// Turns a paper's name or written size into a PaperSize. ParsePaperSize tries the text against the
// table of names first and reads it as millimetres only when no name matches. Case is folded for A
// to Z alone, whatever the locale; other bytes must match exactly.
bool SameLetters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

}  // namespace

const std::vector<PaperSize>& NamedPapers() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const std::vector<PaperSize> papers = {
      {"A4", 210, 297},         {"A5", 148, 210},        {"A3", 297, 420},
      {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6},
  };
  return papers;
}

std::optional<PaperSize> PaperNamed(std::string_view name) {
  for (const PaperSize& paper : NamedPapers()) {
    if (SameLetters(paper.name, name)) return paper;
  }
  return std::nullopt;
}

std::optional<PaperSize> ParsePaperSize(std::string_view text) {
  if (auto named = PaperNamed(text)) return named;
  // WxHmm, the x and the unit in either case.
  if (text.size() < 2 || !SameLetters(text.substr(text.size() - 2), "mm")) return std::nullopt;
  text.remove_suffix(2);
  const std::size_t x = text.find_first_of("xX");
  if (x == std::string_view::npos) return std::nullopt;
  const std::optional<double> width = ParseDecimal(text.substr(0, x));
  const std::optional<double> height = ParseDecimal(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  // Either order is accepted: "210x148mm" gives shorter 148 and longer 210. The result has no
  // name, so it does not compare equal to the named A5. Testing the shorter side against 0 and the
  // longer against the maximum covers both sides.
  const auto [shorter, longer] = std::minmax(*width, *height);
  if (shorter <= 0 || longer > kMostPaperMm) return std::nullopt;
  return PaperSize{{}, shorter, longer};
}

}  // namespace quillory::booklet
