// SPDX-License-Identifier: GPL-3.0-or-later
// Lengths typed on a command line, read alike in every locale.
#include "booklet/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace quillory::booklet {
namespace {

TEST(ParseDecimalTest, ReadsDigitsWithAPointAndNothingElse) {
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"2", 2},    {"2.5", 2.5}, {".5", 0.5},  {"2.", 2},     {"050", 50}, {"0", 0},   {"", {}},
      {".", {}},   {"2,5", {}},  {" 2", {}},   {"2 ", {}},    {"+2", {}},  {"-2", {}}, {"1e3", {}},
      {"inf", {}}, {"nan", {}},  {"0x10", {}}, {"2.5.1", {}}, {"1-", {}},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ParseDecimal(text), value) << '"' << text << '"';
  }
  EXPECT_EQ(ParseDecimal("-2.5", true), -2.5);
  EXPECT_EQ(ParseDecimal("-.5", true), -0.5);
  EXPECT_EQ(ParseDecimal("--2", true), std::nullopt);
  EXPECT_EQ(ParseDecimal("-", true), std::nullopt);
}

// Under a language that writes "2,5", "2.5" is still two and a half, and "2,5" still no number.
TEST(ParseDecimalTest, TheLocaleChangesNothing) {
  const std::string before = std::setlocale(LC_ALL, nullptr);
  if (!std::setlocale(LC_ALL, "fr_FR.UTF-8")) GTEST_SKIP() << "no fr_FR.UTF-8 locale";
  const std::optional<double> point = ParseDecimal("2.5");
  const std::optional<double> comma = ParseDecimal("2,5");
  std::setlocale(LC_ALL, before.c_str());
  EXPECT_EQ(point, 2.5);
  EXPECT_EQ(comma, std::nullopt);
}

}  // namespace
}  // namespace quillory::booklet
