// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/editorlines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory::booklet {
namespace {

TEST(EditorLinesTest, HeldOutCharactersShowAsMarkedStandIns) {
  const std::vector<std::u16string_view> lines = {u"a\nb\n\nc", u"", u"x\u2028\u2029\uFDD0\uFDD1",
                                                  u"\u2193 typed"};
  const EditorLines editor = ToEditor(lines);
  EXPECT_TRUE(editor.text == u"a\u2193b\u2193\u2193c\n\nx\u25A1\u25A1\u25A1\u25A1\n\u2193 typed");
  // A run holds the stand-ins of one character only; the file's own arrow is not among them.
  const std::vector<std::vector<std::size_t>> expected = {{1, 1, 0},  {3, 2, 0},  {9, 1, 1},
                                                          {10, 1, 2}, {11, 1, 3}, {12, 1, 4}};
  ASSERT_EQ(editor.stand_ins.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(editor.stand_ins[i].position, expected[i][0]);
    EXPECT_EQ(editor.stand_ins[i].length, expected[i][1]);
    EXPECT_EQ(editor.stand_ins[i].held, static_cast<int>(expected[i][2]));
  }
}

TEST(EditorLinesTest, OnlyMarkedStandInsGoBackAndEveryBreakEndsALine) {
  const std::vector<EditorRun> runs = {
      {u"a\u2193\u25A1"},      // typed: saved as typed
      {u"\u2193\u2193", 0},    // read lone LFs
      {u"\u25A1", 2},          // a read U+2029
      {u"\u2029b\u2028c\nd"},  // Enter, Shift+Enter and an LF inserted as text
      {u"x", 0},               // a mark on something that is not its stand-in: kept
      {u"\u2193", 7},          // a mark of no stand-in
  };
  EXPECT_TRUE(FromEditor(runs, u"\r\n") == u"a\u2193\u25A1\n\n\u2029\r\nb\r\nc\r\ndx\u2193");
  EXPECT_TRUE(FromEditor(runs, u"\n") == u"a\u2193\u25A1\n\n\u2029\nb\nc\ndx\u2193");
  EXPECT_TRUE(FromEditor({}, u"\r\n").empty());
}

TEST(EditorLinesTest, RowsShowTheEditorsStandIns) {
  std::u16string row = u"lone\nlf \u2193 \u2028\U0001F600";
  ShowHeldOut(row);
  EXPECT_TRUE(row == u"lone\u2193lf \u2193 \u25A1\U0001F600");
}

}  // namespace
}  // namespace quillory::booklet
