// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/book.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "booklet/spread.h"
#include "support/books.h"
#include "support/tempfolder.h"

namespace quillory::booklet {
namespace {

using support::BookOf;

// The book's layout as its rules state it.
constexpr int kRowsPerPage = 36;
constexpr int kPagesPerSheet = 4;

std::string Header(std::int64_t page) { return "Page  " + std::to_string(page); }

// A book file and the rows it must give, built line by line. Text lines land on consecutive body
// rows; rows not named are empty (headers and blank rows are checked apart).
struct Expected {
  std::string bytes;
  std::map<std::int64_t, std::string> rows;
  std::int64_t next = 2;  // where the next text line lands

  Expected& Text(const std::string& line, const char* end = "\r\n") {
    bytes += line + end;
    if (!line.empty()) rows[next] = line;
    if (++next % kRowsPerPage == 0) next += 2;
    return *this;
  }
  Expected& Lines(int count, const char* end = "\r\n") {
    for (int i = 0; i < count; ++i) Text("line " + std::to_string(rows.size() + 1), end);
    return *this;
  }
  // Bytes that give no row, such as a comment.
  Expected& Dropped(const std::string& bytes_of_line) {
    bytes += bytes_of_line;
    return *this;
  }
  // A page-break marker: the text after it opens the next page's body.
  Expected& Marker(const std::string& line, const char* end = "\r\n") {
    bytes += line + end;
    next = (next / kRowsPerPage + 1) * kRowsPerPage + 2;
    return *this;
  }
};

// The whole document against the expectation: every header, blank row and text row, the empty
// rows in between, the row count and the page count.
void ExpectDocument(const Book& book, const Expected& expected, std::int64_t pages) {
  ASSERT_TRUE(book.row_count);
  const std::int64_t count = *book.row_count;
  EXPECT_EQ(count, kRowsPerPage * pages - 1);
  EXPECT_EQ(PageTotal(book), pages);
  EXPECT_EQ(book.rows.size(), count);
  for (std::int64_t i = -1; i <= count; ++i) {
    std::string want;
    if (i >= 0 && i % kRowsPerPage == 0) {
      want = Header(i / kRowsPerPage + 1);
    } else if (i >= 0 && i % kRowsPerPage == 1) {
      want = " ";
    } else if (auto it = expected.rows.find(i); it != expected.rows.end()) {
      want = it->second;
    }
    ASSERT_EQ(book.rows.Row(i), want) << "row " << i;
  }
}

struct LoadCase {
  const char* name;
  Expected book;
  std::int64_t pages;
};

void PrintTo(const LoadCase& c, std::ostream* out) { *out << c.name; }

class LoadTest : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadTest, PaginatesTheText) {
  const LoadCase& c = GetParam();
  ExpectDocument(BookOf(c.book.bytes), c.book, c.pages);
  ExpectDocument(BookOf(c.book.bytes, 3), c.book, c.pages);  // lines across reads
}

Expected Bytes(std::string bytes, std::map<std::int64_t, std::string> rows) {
  Expected e;
  e.bytes = std::move(bytes);
  e.rows = std::move(rows);
  return e;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadTest,
    ::testing::Values(
        LoadCase{"SingleLine", Expected().Text("hello", ""), 4},
        LoadCase{"EmptyFile", Expected(), 4}, LoadCase{"OnlyATerminator", Expected().Text(""), 4},
        LoadCase{"FirstLineMarkerKept", Expected().Text("#NP").Text("next"), 4},
        LoadCase{"FirstLineCommentKept", Expected().Text("#remark", "\r").Text("next"), 4},
        LoadCase{"EmptyLinesKept", Expected().Text("a", "\r").Text("", "\r").Text("").Text("b"), 4},
        LoadCase{"MarkersInEachCase",
                 Expected()
                     .Text("a")
                     .Marker("#NP")
                     .Text("b")
                     .Marker("#np")
                     .Text("c")
                     .Marker("# new page Np")
                     .Text("d")
                     .Marker("#nP")
                     .Text("e"),
                 8},
        LoadCase{"CommentsDropped",
                 Expected()
                     .Text("a")
                     .Dropped("#\r")
                     .Dropped("#remark\r\n")
                     .Dropped("#N\r")
                     .Dropped("#P\r\n")
                     .Text("b"),
                 4},
        LoadCase{"NpWithoutHashIsText", Expected().Text("a").Text("NP").Text("xnp").Text(" #NP"),
                 4},
        LoadCase{"MarkerRightAfterHeaderEmptiesAPage", Expected().Lines(34).Marker("#NP").Text("z"),
                 4},
        LoadCase{"MarkerOnLastBodyRow", Expected().Lines(33).Marker("#NP").Text("z"), 4},
        // A marker that ends the file adds one empty row only: 31 body rows on page 3 plus it
        // keep the book at four pages, where a filled page would not.
        LoadCase{"MarkerAsLastLine", Expected().Lines(68 + 31).Marker("#NP"), 4},
        LoadCase{"MarkerNotLastFillsItsPage", Expected().Lines(68 + 31).Marker("#NP").Text("x"), 8},
        LoadCase{"MarkerBeforeCrLfIsAMarker", Bytes("a\r\n#NP\r\nb", {{2, "a"}, {38, "b"}}), 4},
        // A lone LF belongs to the line, so "#NP\n" ends in "P\n" and is a comment.
        LoadCase{"MarkerBeforeLoneLfIsAComment", Bytes("a\r#NP\n\rb", {{2, "a"}, {3, "b"}}), 4},
        LoadCase{"MarkerJoinedByLoneLf", Bytes("a\r#NP\nb\rc", {{2, "a"}, {3, "c"}}), 4},
        LoadCase{"LoneLfKeptInRow", Bytes("a\nb\r\nc", {{2, "a\nb"}, {3, "c"}}), 4},
        LoadCase{"ExactlyFourPages", Expected().Lines(4 * 34), 8},
        LoadCase{"ThirdPageWith32BodyRows", Expected().Lines(68 + 32), 4},
        LoadCase{"ThirdPageWith33BodyRows", Expected().Lines(68 + 33), 8},
        LoadCase{"ThirdPageWith34BodyRows", Expected().Lines(68 + 34), 8},
        LoadCase{"SeventhPageWith33BodyRows", Expected().Lines(6 * 34 + 33), 12},
        // Without a single CR, lines end at LF and every rule holds as it does for CR LF.
        LoadCase{"LfOnly", Expected().Text("a", "\n").Text("b", "\n").Text("c", ""), 4},
        LoadCase{"LfSingle", Expected().Text("", "\n"), 4},
        LoadCase{"LfEmptyLines",
                 Expected().Text("a", "\n").Text("", "\n").Text("", "\n").Text("b", "\n"), 4},
        LoadCase{"LfMarkersAndComments",
                 Expected()
                     .Text("#first", "\n")
                     .Text("a", "\n")
                     .Marker("#NP", "\n")
                     .Text("b", "\n")
                     .Dropped("#remark\n")
                     .Dropped("#\n")
                     .Marker("# new page Np", "\n")
                     .Text("c", "\n")
                     .Marker("#np", ""),
                 4},
        LoadCase{"LfThirdPageWith33BodyRows", Expected().Lines(68 + 33, "\n"), 8},
        LoadCase{"LfMarkerNotLastFillsItsPage",
                 Expected().Lines(68 + 31, "\n").Marker("#NP", "\n").Text("x", ""), 8},
        // One CR, however late, keeps the rule of CRs: the LFs before it are text.
        LoadCase{"LfWithOneLateCr", Bytes("a\nb\n#NP\nc\rd\n", {{2, "a\nb\n#NP\nc"}, {3, "d\n"}}),
                 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadTest, RecordsWhetherTheWholeFileIsUtf8) {
  EXPECT_EQ(BookOf("caf\xC3\xA9\r\n#comment \xE2\x82\xAC").rows.encoding(),
            booklet::Encoding::kUtf8);
  EXPECT_EQ(BookOf("caf\xE9").rows.encoding(), booklet::Encoding::kWindows1252);
  // A byte that is no UTF-8 counts even in a line that gives no row.
  EXPECT_EQ(BookOf("text\r#caf\xE9\rmore").rows.encoding(), booklet::Encoding::kWindows1252);
  const Book book = BookOf("a\r\xE9\x81\xFF");
  EXPECT_EQ(book.rows.Row(3), "\xE9\x81\xFF");  // bytes kept as they are
}

// A source that gives some bytes and then fails, as a disk read error would.
class FailingReader final : public booklet::ByteSource {
 public:
  explicit FailingReader(std::string bytes) : bytes_(std::move(bytes)) {}

 protected:
  long Fill(char* dest, std::size_t size) override {
    if (bytes_.empty()) {
      Fail({"book.txt", "Input/output error"});
      return -1;
    }
    const std::size_t n = std::min({size, bytes_.size(), std::size_t{8}});
    std::memcpy(dest, bytes_.data(), n);
    bytes_.erase(0, n);
    return static_cast<long>(n);
  }

 private:
  std::string bytes_;
};

class LoadFileTest : public ::testing::Test {
 protected:
  void SetUp() override { path_ = dir_.Write("book.txt", "first\r\nsecond\r\n"); }

  support::TempFolder dir_;
  std::string path_;
  booklet::DiskTextFiles files_;
};

TEST_F(LoadFileTest, LoadsFromDiskAndKeepsNothingOfTheFile) {
  Book book;
  ASSERT_EQ(LoadFile(book, path_, files_), LoadStatus::kLoaded);
  std::filesystem::remove(path_);  // the rows are the book's own copy
  EXPECT_EQ(book.row_count, 143);
  EXPECT_EQ(book.rows.Row(2), "first");
  EXPECT_EQ(book.rows.Row(3), "second");
}

TEST_F(LoadFileTest, EmptyPathSetsTheCountToZeroAndKeepsTheRows) {
  Book book;
  ASSERT_EQ(LoadFile(book, path_, files_), LoadStatus::kLoaded);
  EXPECT_EQ(LoadFile(book, "", files_), LoadStatus::kNoPath);
  EXPECT_EQ(book.row_count, 0);
  EXPECT_EQ(book.rows.size(), 143);
  EXPECT_EQ(book.rows.Row(2), "first");

  Book never_loaded;
  LoadFile(never_loaded, "", files_);
  EXPECT_EQ(never_loaded.row_count, 0);
  EXPECT_TRUE(never_loaded.rows.empty());
}

TEST_F(LoadFileTest, FailureReportsPathAndReasonAndChangesNothing) {
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {{(dir_.path() / "missing.txt").string(), "No such file or directory"},
                        {dir_.path().string(), "Is a directory"}};
  for (const Case& c : cases) {
    Book book;
    EXPECT_EQ(LoadFile(book, c.path, files_), LoadStatus::kFailed);
    EXPECT_FALSE(book.row_count);  // still never loaded
    EXPECT_TRUE(book.rows.empty());

    ASSERT_EQ(LoadFile(book, path_, files_), LoadStatus::kLoaded);
    platform::FileError error;
    EXPECT_EQ(LoadFile(book, c.path, files_, {}, &error), LoadStatus::kFailed);
    EXPECT_EQ(error.path, c.path);
    EXPECT_EQ(error.reason, c.reason);
    EXPECT_EQ(book.row_count, 143);
    EXPECT_EQ(book.rows.Row(2), "first");
  }
}

// The same lines ended by CR LF and by LF alone, over many reads: the same rows.
TEST(LoadLinesTest, LargeBooksAcrossManyReads) {
  std::string crlf, lf;
  for (int i = 0; i < 200000; ++i) {
    const std::string line = i % 7 == 0 ? "#note" : i % 5 == 0 ? "" : "line " + std::to_string(i);
    crlf += line + "\r\n";
    lf += line + "\n";
  }
  const Book a = BookOf(crlf, 1000);
  const Book b = BookOf(lf, 1000);
  ASSERT_EQ(a.row_count, b.row_count);
  for (std::int64_t i = 0; i < *a.row_count; ++i) ASSERT_EQ(a.rows.Row(i), b.rows.Row(i)) << i;
}

// Rows of every length from none to past two whole steps of the row move, with comments and
// markers between them, under each kind of line end and in reads that cut lines and terminators
// anywhere: each row is its line, the bytes after it in the buffer never leak into it.
TEST(LoadLinesTest, RowsOfEveryLengthInEveryReadBlock) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    Expected expected;
    expected.Text("first line", end);
    for (int length = 0; length <= 200; ++length) {
      std::string line = length == 0 ? "" : "L";
      for (int k = 1; k < length; ++k) line += static_cast<char>('!' + (k * 7 + length) % 90);
      expected.Text(line, end);
      if (length % 17 == 0) expected.Dropped(std::string("#comment") + end);
      if (length % 61 == 0) expected.Marker("#NP", end);
    }
    expected.Text(std::string(70, 'z'), "");
    const std::int64_t pages = PageTotal(BookOf(expected.bytes));
    for (const std::size_t block : {std::size_t{1}, std::size_t{63}, std::size_t{64},
                                    std::size_t{65}, std::size_t{1000}, std::size_t{1} << 16}) {
      SCOPED_TRACE(testing::Message() << "line end "
                                      << (end[0] == '\n' ? "LF"
                                          : end[1]       ? "CR LF"
                                                         : "CR")
                                      << ", blocks of " << block);
      ExpectDocument(BookOf(expected.bytes, block), expected, pages);
    }
  }
}

// The bytes of a string in blocks, once: a source that cannot start over, so its LF lines are split
// only at the end.
class OnceSource final : public booklet::ByteSource {
 public:
  OnceSource(std::string_view bytes, std::size_t block) : bytes_(bytes, block) {}

 protected:
  long Fill(char* dest, std::size_t size) override { return bytes_.Read(dest, size); }

 private:
  booklet::MemorySource bytes_;
};

// Lines split at LF as the bytes come give the rows of a split after the end; a CR after LFs that
// were split already reads the source again, so all before the CR is the first line.
TEST(LoadLinesTest, LfLinesSplitAsTheyComeAreTheRowsOfTheWholeFile) {
  const std::string cases[] = {
      "one\ntwo\n#note\n#NP\nthree",
      "one\ntwo\nthree\rfour\r\nfive\n",
      "\n\n\n\r",
      "a long line that wraps here\nand café ünïcödé too\n#np\r\n",
      std::string(5000, 'x') + "\n" + std::string(3000, 'y') + "\n" + "late\r",
  };
  LoadOptions wrapped;
  wrapped.format.wrap_width = 7;
  for (const std::string& bytes : cases) {
    for (const std::size_t block : {std::size_t{1}, std::size_t{5}, std::size_t{1} << 16}) {
      for (const LoadOptions& options : {LoadOptions{}, wrapped}) {
        Book early, late;
        booklet::MemorySource rewindable(bytes, block);
        OnceSource once(bytes, block);
        ASSERT_EQ(LoadLines(early, rewindable, options), LoadStatus::kLoaded);
        ASSERT_EQ(LoadLines(late, once, options), LoadStatus::kLoaded);
        EXPECT_EQ(rewindable.BytesRead(), bytes.size());
        ASSERT_EQ(early.row_count, late.row_count) << bytes << " in blocks of " << block;
        for (std::int64_t i = 0; i < *late.row_count; ++i) {
          ASSERT_EQ(early.rows.Row(i), late.rows.Row(i)) << bytes << " row " << i;
        }
      }
    }
  }
  // The first line runs to the first CR, LFs and all.
  EXPECT_EQ(BookOf("one\ntwo\nthree\rfour\r\n", 1).rows.Row(2), "one\ntwo\nthree");
}

TEST(LoadLinesTest, ReadErrorMidwayChangesNothing) {
  Book book = BookOf("kept\r\n");
  FailingReader reader("a\r\nb\r\nc\r\nd\r\ne\r\n");
  platform::FileError error;
  EXPECT_EQ(LoadLines(book, reader, {}, &error), LoadStatus::kFailed);
  EXPECT_EQ(error.path, "book.txt");
  EXPECT_EQ(error.reason, "Input/output error");
  EXPECT_EQ(book.row_count, 143);
  EXPECT_EQ(book.rows.Row(2), "kept");
  EXPECT_EQ(book.rows.Row(3), "");
}

// Progress is told with the bytes read so far; a cancel leaves the book as it was.
TEST(LoadLinesTest, ReportsProgressAndCancelChangesNothing) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += "line\r\n";
  Book book = BookOf("kept\r\n");
  booklet::MemorySource reader(bytes, 1 << 12);
  std::vector<std::uint64_t> seen;
  LoadOptions options;
  options.progress = [&](std::uint64_t read, std::uint64_t total) {
    EXPECT_EQ(total, bytes.size());
    seen.push_back(read);
    return seen.size() < 3;
  };
  const LoadStatus status = LoadLines(book, reader, options);
  EXPECT_EQ(status, LoadStatus::kCancelled);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_LT(seen[0], seen[1]);
  EXPECT_LE(seen[2], bytes.size());
  EXPECT_EQ(book.row_count, 143);
  EXPECT_EQ(book.rows.Row(2), "kept");
}

// Generated books, from a few lines to past a signed 16-bit row number, with every kind of line:
// the invariants hold, and the rows carry exactly the kept lines, in order.
TEST(LoadInvariantsTest, HoldForGeneratedBooks) {
  struct Shape {
    int lines;
    int marker_percent;
    int comment_percent;
    int empty_percent;
  };
  const Shape shapes[] = {{1, 0, 0, 0},    {2, 50, 0, 0},   {35, 0, 0, 0},
                          {100, 5, 5, 20}, {137, 0, 30, 0}, {500, 10, 2, 10},
                          {300, 60, 0, 0}, {800, 0, 0, 90}, {40000, 1, 2, 10}};
  std::mt19937 random(2);
  for (const Shape& shape : shapes) {
    std::string bytes;
    std::vector<std::string> kept;  // the non-empty lines that must appear as rows
    for (int n = 0; n < shape.lines; ++n) {
      const int roll = static_cast<int>(random() % 100);
      std::string line;
      if (roll < shape.marker_percent) {
        line = random() % 2 ? "#NP" : "# break np";
      } else if (roll < shape.marker_percent + shape.comment_percent) {
        line = random() % 2 ? "#" : "#note";
      } else if (roll >= 100 - shape.empty_percent) {
        line = "";
      } else {
        line = "text " + std::to_string(n) + std::string(random() % 60, 'x');
        if (random() % 20 == 0) line += "\nlf";
      }
      if (n == 0 || (!line.empty() && line.front() != '#')) {
        if (!line.empty()) kept.push_back(line);
      }
      bytes += line;
      if (n + 1 < shape.lines || random() % 2) bytes += random() % 2 ? "\r\n" : "\r";
    }

    const Book book = BookOf(bytes, 4096);
    ASSERT_TRUE(book.row_count);
    const std::int64_t count = *book.row_count;
    const std::int64_t pages = PageTotal(book);
    SCOPED_TRACE(shape.lines);
    EXPECT_EQ(pages % kPagesPerSheet, 0);
    EXPECT_GE(pages, kPagesPerSheet);
    EXPECT_EQ(count, kRowsPerPage * pages - 1);
    EXPECT_EQ(book.rows.size(), count);
    EXPECT_EQ(book.rows.Row(count), "");
    EXPECT_EQ(book.rows.Row(count - 1), "");  // the row after the text, or padding
    std::vector<std::string> body;
    for (std::int64_t i = 0; i < count; ++i) {
      if (i % kRowsPerPage == 0) {
        ASSERT_EQ(book.rows.Row(i), Header(i / kRowsPerPage + 1));
      } else if (i % kRowsPerPage == 1) {
        ASSERT_EQ(book.rows.Row(i), " ");
      } else if (!book.rows.Row(i).empty()) {
        body.emplace_back(book.rows.Row(i));
      }
    }
    EXPECT_EQ(body, kept);
  }
}

// The padding against the rules' own loop: one empty row is counted after the text, then rows are
// added one at a time (a header and its blank at each multiple of 36) up to 36·T − 2, T being the
// smallest multiple of four above the pages in use. Text of every length that leaves a row count
// from the least, 3, up to 1439 before the padding.
TEST(LoadTest, PadsEveryRowCountAsTheLoopOfTheRulesDoes) {
  const auto padded_pages = [](std::int64_t count) {
    ++count;
    const std::int64_t used = count / kRowsPerPage + 1;
    const std::int64_t last = kRowsPerPage * kPagesPerSheet * (used / kPagesPerSheet + 1) - 2;
    for (std::int64_t i = count; i <= last; ++i) {
      if (i % kRowsPerPage != 0) {
        ++count;
      } else {
        count += 2;
        ++i;
      }
    }
    EXPECT_EQ((count + 1) % kRowsPerPage, 0) << count;
    return (count + 1) / kRowsPerPage;
  };
  Expected book;
  book.Lines(1);
  for (; book.next < 1440; book.Lines(1)) {
    SCOPED_TRACE("row count " + std::to_string(book.next) + " before the padding");
    ExpectDocument(BookOf(book.bytes), book, padded_pages(book.next));
    if (HasFatalFailure()) return;
  }
}

TEST(FormatTest, HeaderHasTwoBlanksBeforeTheNumber) {
  EXPECT_EQ(Format{}.Header(1), "Page  1");
  EXPECT_EQ(Format{}.Header(40000), "Page  40000");
  Format german;
  german.header_text = Format::HeaderText("Seite").value();
  EXPECT_EQ(german.Header(12), "Seite  12");
  // A word is one row: never empty, never a control character.
  for (const char* word : {"", "a\nb", "tab\tbed", "\x7F"})
    EXPECT_EQ(Format::HeaderText(word), std::nullopt);
}

// Another format lays the same text out by its own rows per page, header and sheet, the headers
// found by their page number past the widths where the digits grow.
TEST(FormatTest, ALoadFollowsTheFormatItIsGiven) {
  LoadOptions options;
  options.format = {.rows_per_page = 5, .header_text = "Seite:"};
  std::string bytes = "first\r\n#NP\r\n";
  for (int i = 0; i < 400; ++i) bytes += "line " + std::to_string(i) + "\r\n";
  Book book;
  booklet::MemorySource reader(bytes, 64);
  ASSERT_EQ(LoadLines(book, reader, options), LoadStatus::kLoaded);

  // Page 1 holds the first line and the marker's fill, pages 2 to 135 three lines each, and the
  // padding adds a whole sheet past the sheets those pages fill.
  EXPECT_EQ(PageTotal(book), 136);
  EXPECT_EQ(book.row_count, 5 * 136 - 1);
  EXPECT_EQ(book.rows.Row(0), "Seite: 1");
  EXPECT_EQ(book.rows.Row(1), " ");
  EXPECT_EQ(book.rows.Row(2), "first");
  EXPECT_EQ(book.rows.Row(3), "");  // the marker's fill
  EXPECT_EQ(book.rows.Row(5), "Seite: 2");
  EXPECT_EQ(book.rows.Row(7), "line 0");
  EXPECT_EQ(book.rows.Row(5 * 9), "Seite: 10");
  EXPECT_EQ(book.rows.Row(5 * 99), "Seite: 100");
  EXPECT_EQ(book.rows.Row(5 * 134 + 2), "line 399");
  EXPECT_EQ(book.rows.Row(5 * 135), "Seite: 136");
  EXPECT_EQ(book.rows.Row(5 * 135 + 2), "");

  const Spread spread = PagesShow(book, "3");
  ASSERT_TRUE(spread.in_booklet);
  EXPECT_EQ(spread.left, (PageRows{"Seite: 134", " ", "line 396", "line 397", "line 398"}));
  EXPECT_EQ(spread.right, (PageRows{"Seite: 3", " ", "line 3", "line 4", "line 5"}));
}

}  // namespace
}  // namespace quillory::booklet
