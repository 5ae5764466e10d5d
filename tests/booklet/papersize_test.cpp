// SPDX-License-Identifier: GPL-3.0-or-later
// The papers known by name, and a paper given as a size in millimetres.
#include <gtest/gtest.h>

#include "booklet/sheetlayout.h"

namespace quillory::booklet {
namespace {

TEST(PaperSizeTest, NamedInAnyCase) {
  const std::pair<const char*, PaperSize> cases[] = {
      {"A4", {"A4", 210, 297}},           {"a5", {"A5", 148, 210}},
      {"A3", {"A3", 297, 420}},           {"letter", {"Letter", 215.9, 279.4}},
      {"LEGAL", {"Legal", 215.9, 355.6}},
  };
  for (const auto& [name, paper] : cases) {
    EXPECT_EQ(PaperNamed(name), paper) << name;
    EXPECT_EQ(ParsePaperSize(name), paper) << name;
  }
  EXPECT_EQ(NamedPapers().size(), std::size(cases));
  for (const char* unknown : {"A6", "", "A4 ", "Letterx", "B5"}) {
    EXPECT_EQ(PaperNamed(unknown), std::nullopt) << unknown;
  }
}

// A size has no name and is kept upright, the shorter side first, whichever way it was given.
TEST(PaperSizeTest, GivenInMillimetres) {
  const std::pair<const char*, PaperSize> sizes[] = {
      {"100x150mm", {"", 100, 150}},
      {"150x100mm", {"", 100, 150}},
      {"148.5X210MM", {"", 148.5, 210}},
      {"5080x5080mm", {"", 5080, 5080}},
  };
  for (const auto& [text, paper] : sizes) {
    EXPECT_EQ(ParsePaperSize(text), paper) << text;
  }
  for (const char* wrong : {"0x150mm", "100x0mm", "-100x150mm", "100x150", "100 x 150mm", "x150mm",
                            "100x150cm", "100x150x200mm", "100,5x150mm", "mm", "5081x100mm"}) {
    EXPECT_EQ(ParsePaperSize(wrong), std::nullopt) << wrong;
  }
}

}  // namespace
}  // namespace quillory::booklet
