// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/cutrows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/englishlocale.h"
#include "support/standins.h"

namespace quillory::windows {
namespace {

using ::testing::ElementsAre;

// The cut-rows question names the space kept free at the fold, and the creep held back at it is
// told with it, or on its own when no row is cut; without either the texts are as they always were.
TEST(CutRowsTest, TheQuestionNamesTheSpaceAtTheFoldAndTheCreepHeldBack) {
  const support::EnglishLocale english;  // "12.5 mm" whatever the suite's locale
  support::MessageLog messages;
  booklet::CutRows cut{3, 2};
  messages.answers = {0};
  EXPECT_EQ(AskAboutCutRows(messages, nullptr, cut, "Print Booklet", false), CutRowsAnswer::kPrint);
  EXPECT_EQ(messages.shown.back().text,
            "3 rows are longer than the page and will be cut; the first is on page 2.");

  cut.gutter_mm = 12.5;
  cut.creep_held_back_mm = 0.4;
  messages.answers = {0};
  AskAboutCutRows(messages, nullptr, cut, "Print Booklet", false);
  EXPECT_EQ(messages.shown.back().text,
            "3 rows are longer than the page and will be cut; the first is on page 2. Rows stop "
            "12.5 mm before the fold, to keep the space at the fold free.\n\nThe creep was held "
            "back by up to 0.4 mm on the inner sheets: their text would otherwise reach into the "
            "space at the fold.");

  messages = {};
  cut.count = 0;
  EXPECT_EQ(AskAboutCutRows(messages, nullptr, cut, "Print Booklet", false), CutRowsAnswer::kPrint);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.asked.empty());
  EXPECT_EQ(messages.shown[0].text,
            "The creep was held back by up to 0.4 mm on the inner sheets: their text would "
            "otherwise reach into the space at the fold.");

  messages = {};
  cut.creep_held_back_mm = 0;
  EXPECT_EQ(AskAboutCutRows(messages, nullptr, cut, "Print Booklet", false), CutRowsAnswer::kPrint);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace quillory::windows
