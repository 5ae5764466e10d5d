// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/paging.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace quillory::booklet {
namespace {

// Checks how StepPage turns the text of the page field into the next page: two pages on, and back
// to 1 past the end of the book. A table holds single steps, and a second test feeds each result
// back in as the next text, as repeated clicks do. The books are bare Book values with only a row
// count, 36 rows a page less one: 143 for four pages, 287 for eight.
constexpr std::int64_t kFourPages = 36 * 4 - 1;
constexpr std::int64_t kEightPages = 36 * 8 - 1;

struct StepCase {
  // Empty means nothing is loaded, and then there is no step at all; 0 still steps, to page 1.
  std::optional<std::int64_t> row_count;
  const char* page_text;
  bool has_book_path;
  std::optional<PageStep> step;
};

void PrintTo(const StepCase& c, std::ostream* out) {
  *out << "count " << (c.row_count ? std::to_string(*c.row_count) : "none") << " page '"
       << c.page_text << "'" << (c.has_book_path ? " with path" : "");
}

class StepPageTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepPageTest, StepsByTwoAndWraps) {
  const StepCase& c = GetParam();
  Book book;
  book.row_count = c.row_count;
  const auto step = StepPage(book, c.page_text, c.has_book_path);
  // A mismatch ends the test here, so past the return below both optionals hold a value and can be
  // dereferenced.
  ASSERT_EQ(step.has_value(), c.step.has_value());
  if (!step) return;
  EXPECT_EQ(step->page_text, c.step->page_text);
  EXPECT_EQ(step->show_spread, c.step->show_spread);
}

// Text that is no number counts as 0 and steps to 2. A number too long for 64 bits does not: the
// positive one wraps to 1, the negative one is held at -4611686018427387903, two below the result.
// Nothing pulls a negative page back into the book: -5 gives -3.
INSTANTIATE_TEST_SUITE_P(
    Table, StepPageTest,
    ::testing::Values(StepCase{std::nullopt, "1", true, std::nullopt},  // nothing loaded yet
                      StepCase{kFourPages, "1", true, PageStep{"3", true}},
                      StepCase{kFourPages, "3", true, PageStep{"1", true}},
                      StepCase{kFourPages, "2", true, PageStep{"4", true}},
                      StepCase{kFourPages, "4", true, PageStep{"1", true}},
                      StepCase{kFourPages, "", true, PageStep{"2", true}},
                      StepCase{kFourPages, "abc", true, PageStep{"2", true}},
                      StepCase{kFourPages, "2.5", true, PageStep{"2", true}},
                      StepCase{kFourPages, " 1 ", true, PageStep{"3", true}},
                      StepCase{kFourPages, "-5", true, PageStep{"-3", true}},
                      StepCase{kFourPages, "99999999999999999999", true, PageStep{"1", true}},
                      StepCase{kEightPages, "5", true, PageStep{"7", true}},
                      StepCase{kEightPages, "7", true, PageStep{"1", true}},
                      StepCase{kEightPages, "6", false, PageStep{"8", false}},
                      // Signs as the page field reads them: one at most.
                      StepCase{kEightPages, "\t+5 ", true, PageStep{"7", true}},
                      StepCase{kEightPages, "+-3", true, PageStep{"2", true}},
                      StepCase{kEightPages, "--3", true, PageStep{"2", true}},
                      StepCase{kEightPages, "-99999999999999999999", true,
                               PageStep{"-4611686018427387901", true}},
                      // After a load with no path: no pages, and no spread to show.
                      StepCase{0, "1", false, PageStep{"1", false}},
                      StepCase{0, "", false, PageStep{"1", false}}));

TEST(StepPageTest, ClicksFromOneVisitEverySheetSideOnce) {
  Book book;
  book.row_count = kEightPages;
  std::string page = "1";
  std::vector<std::string> visited;
  for (int click = 0; click < 5; ++click) {
    // From 7 the step reaches 9, past the 8 pages, and so gives 1.
    page = StepPage(book, page, true)->page_text;
    visited.push_back(page);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"3", "5", "7", "1", "3"}));
}

}  // namespace
}  // namespace quillory::booklet
