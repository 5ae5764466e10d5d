// SPDX-License-Identifier: GPL-3.0-or-later
// One sheet side read without holding the book shows exactly the rows of the whole-book load.
#include "booklet/pagestream.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "booklet/book.h"
#include "booklet/bytesource.h"
#include "support/tempfolder.h"

namespace quillory::booklet {
namespace {

Book WholeBook(const std::string& bytes) {
  Book book;
  MemorySource source(bytes);
  EXPECT_EQ(LoadLines(book, source), LoadStatus::kLoaded);
  return book;
}

// Compares every page's side, and the pages just outside the booklet, read in blocks of `block`.
void ExpectSameSides(const support::TempFolder& folder, const std::string& bytes, std::size_t block,
                     const std::string& what) {
  const Book book = WholeBook(bytes);
  const std::string path = folder.Write("book.txt", bytes);
  const std::int64_t total = PageTotal(book);
  for (std::int64_t p = 0; p <= total + 1; ++p) {
    SCOPED_TRACE(what + ", page " + std::to_string(p) + " of " + std::to_string(total) +
                 ", blocks of " + std::to_string(block));
    const auto file = platform::ReadableFile::Open(path, nullptr);
    ASSERT_TRUE(file);
    SheetSide side;
    ASSERT_EQ(ReadSheetSide(*file, Format{}, p, side, nullptr, block), SideStatus::kRead);
    EXPECT_EQ(side.page_total, total);
    EXPECT_EQ(side.encoding, book.rows.encoding());
    const Spread whole = PagesShow(book, p);
    ASSERT_EQ(side.spread.in_booklet, whole.in_booklet);
    if (!whole.in_booklet) continue;
    EXPECT_EQ(side.pages, SheetSidePages(p, total));
    for (std::size_t r = 0; r < whole.left.size(); ++r) {
      EXPECT_EQ(side.spread.left[r], whole.left[r]) << "left row " << r;
      EXPECT_EQ(side.spread.right[r], whole.right[r]) << "right row " << r;
    }
  }
}

TEST(PageStreamTest, SidesOfChosenBooksAreThoseOfTheWholeBook) {
  const support::TempFolder folder;
  std::string many;
  for (int i = 0; i < 150; ++i) many += "line " + std::to_string(i) + "\r\n";
  // Lines are counted 64 bytes at a time: comments and markers that begin on either side of
  // where those meet, after each way of ending a line, and pages that end there.
  std::string where_blocks_meet[3];
  const char* const line_ends[3] = {"\r\n", "\n", "\r"};
  for (int k = 0; k < 3; ++k) {
    for (int length = 0; length < 70; ++length) {
      where_blocks_meet[k] += std::string(static_cast<std::size_t>(length), 'a') + line_ends[k];
      where_blocks_meet[k] += (length % 3 == 0 ? "#NP" : "#c") + std::string(line_ends[k]);
      for (int plain = 0; plain < length % 9; ++plain)
        where_blocks_meet[k] += "b" + std::string(line_ends[k]);
    }
  }
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"one line without a terminator", "only"},
      {"a marker as the first line, kept", "#NP\n#comment\nnext\n"},
      {"markers and comments", "a\r\n#np\r\n#c\r\nb\r\n#xNp\r\n#NP\r\n#NP\r\n\r\nc"},
      {"LF lines, then a CR: all before it is the first line", "a\nb\n#NP\nc\rd\re\r\n"},
      {"a lone LF inside CR lines", "a\r\nb\nc\r\n#N\nP\r\n"},
      {"CR LF split across blocks", many},
      {"Windows-1252", "caf\xE9\n#NP\nna\xEFve\n"},
      {"UTF-8", "caf\xC3\xA9\n\xE2\x82\xAC\n"},
      {"a marker that ends a page", std::string(33, '\n') + "#NP\nnext\n"},
      {"a marker last", "a\n#NP\n"},
      {"a short marker and a bare hash", "#\n#P\nNP\n# np\n"},
      {"comments and markers where blocks meet, CR LF", where_blocks_meet[0]},
      {"comments and markers where blocks meet, LF", where_blocks_meet[1]},
      {"comments and markers where blocks meet, CR", where_blocks_meet[2]},
      {"a line over many blocks", "a\r\n" + std::string(3000, 'x') + "\r\n#c\r\nb\r\n"},
      {"a book of many blocks, read ahead", where_blocks_meet[0] + where_blocks_meet[1] +
                                                where_blocks_meet[0] + where_blocks_meet[2] +
                                                where_blocks_meet[0]},
      {"LF lines over many blocks, then a CR",
       many.substr(0, 900) + std::string(700, '\n') + "\rz"},
  };
  for (const auto& c : cases) {
    for (const std::size_t block : {1, 2, 3, 64, 4096, 1 << 16}) {
      ExpectSameSides(folder, c.bytes, block, c.what);
    }
  }
}

// Generated books: lines of every kind the pagination tells apart, ended every way.
TEST(PageStreamTest, SidesOfGeneratedBooksAreThoseOfTheWholeBook) {
  const support::TempFolder folder;
  std::mt19937 random(20270101);
  const std::vector<std::string> lines = {"",     "text",      "#comment",    "#NP",
                                          "#np",  "#xnP",      "NP",          "#",
                                          "##NP", "\xE9t\xE9", "caf\xC3\xA9", std::string(300, 'w'),
                                          "a\tb", "# NP ",     "#N",          "P"};
  const std::vector<std::string> ends = {"\n", "\r\n", "\r", "\n\r"};
  for (int book = 0; book < 60; ++book) {
    // Mostly one way of ending lines, so that books without CRs come up too.
    const int kind = book % 4;
    std::string bytes;
    const int count = static_cast<int>(random() % 400);
    for (int i = 0; i < count; ++i) {
      bytes += lines[random() % lines.size()];
      const bool mixed = kind == 3 && random() % 8 == 0;
      bytes += kind == 0 ? "\n" : mixed ? ends[random() % ends.size()] : ends[kind - 1];
    }
    if (random() % 3 == 0) bytes += "last";
    ExpectSameSides(folder, bytes, 1 + random() % 97, "book " + std::to_string(book));
  }
}

TEST(PageStreamTest, AFileThatChangedIsNoSide) {
  const support::TempFolder folder;
  const std::string path = folder.Write("book.txt", "a\nb\n");
  const auto file = platform::ReadableFile::Open(path, nullptr);
  ASSERT_TRUE(file);
  // Made shorter after it was opened: the second read finds less than the first.
  support::WriteFile(path, "a\n");
  SheetSide side;
  EXPECT_EQ(ReadSheetSide(*file, Format{}, 1, side, nullptr), SideStatus::kChanged);
}

}  // namespace
}  // namespace quillory::booklet
