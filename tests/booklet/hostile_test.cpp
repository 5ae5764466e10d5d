// SPDX-License-Identifier: GPL-3.0-or-later
// Books no one would write on purpose, and files that change under the program: binary bytes,
// text without a single CR, one line of megabytes, a file rewritten, truncated or deleted after
// its load, and paths that a shell or a careless parser would trip over.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "booklet/book.h"
#include "booklet/linereader.h"
#include "booklet/spread.h"
#include "support/tempfolder.h"

namespace quillory::booklet {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// The book's layout as its rules state it.
constexpr int kRowsPerPage = 36;
constexpr int kPagesPerSheet = 4;

// A folder of its own for each test, removed afterwards.
class HostileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    return folder_.Write(name, bytes);
  }

  support::TempFolder folder_;
  const fs::path dir_ = folder_.path();
  booklet::DiskTextFiles files_;
};

// The shape every loaded book has: T a multiple of 4, 36·T − 1 rows, every page headed.
void ExpectBooklet(const Book& book) {
  ASSERT_TRUE(book.row_count);
  const std::int64_t count = *book.row_count;
  const std::int64_t pages = PageTotal(book);
  EXPECT_EQ(pages % kPagesPerSheet, 0);
  EXPECT_GE(pages, kPagesPerSheet);
  EXPECT_EQ(count, kRowsPerPage * pages - 1);
  EXPECT_EQ(book.rows.size(), count);
  for (std::int64_t k = 1; k <= pages; ++k) {
    ASSERT_EQ(book.rows.Row(kRowsPerPage * (k - 1)), "Page  " + std::to_string(k));
    ASSERT_EQ(book.rows.Row(kRowsPerPage * (k - 1) + 1), " ");
  }
}

// The text rows of the book in order: every body row up to the last non-empty one.
std::vector<std::string> BodyRows(const Book& book) {
  std::vector<std::string> rows;
  std::size_t last = 0;
  for (std::int64_t i = 0; i < *book.row_count; ++i) {
    if (i % kRowsPerPage < 2) continue;
    rows.emplace_back(book.rows.Row(i));
    if (!rows.back().empty()) last = rows.size();
  }
  rows.resize(last);
  return rows;
}

std::string AllBytes() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// Random bytes with no CR in them, so that they make one line however long: with lone LFs in it
// for a file that has CRs elsewhere, and without any where it is the whole file.
std::string BinaryLine(std::size_t size, bool with_lf) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) {
    c = static_cast<char>(random() % 256);
    if (c == '\r' || (!with_lf && c == '\n')) c = with_lf ? '\n' : '\0';
  }
  return bytes;
}

struct BinaryCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> rows;  // the body rows, up to the last non-empty one
  booklet::Encoding encoding = booklet::Encoding::kWindows1252;
};

void PrintTo(const BinaryCase& c, std::ostream* out) { *out << c.name; }

class BinaryBookTest : public HostileTest, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(BinaryBookTest, LoadsEveryByteAsItIs) {
  const BinaryCase& c = GetParam();
  Book book;
  const std::string path = Write("book.bin", c.bytes);
  ASSERT_EQ(LoadFile(book, path, files_), LoadStatus::kLoaded);
  ExpectBooklet(book);
  EXPECT_EQ(BodyRows(book), c.rows);
  EXPECT_EQ(book.rows.encoding(), c.encoding);
  // A spread hands out the same bytes, NULs and all.
  const Spread spread = PagesShow(book, "1");
  EXPECT_EQ(spread.right[2], c.rows.front());
}

const std::string kUnixText = "first\nsecond\n#NP\n#comment\nlast\n";
const std::string kLongLine = BinaryLine(4 << 20, false);
const std::string kLongLineWithLf = BinaryLine(4 << 20, true);

INSTANTIATE_TEST_SUITE_P(
    Books, BinaryBookTest,
    ::testing::Values(
        // CR is byte 13: the bytes before it, LF included, make the first line.
        BinaryCase{"AllBytes", AllBytes(), {AllBytes().substr(0, 13), AllBytes().substr(14)}},
        BinaryCase{"NulBytes", "\0\0\r\n\0#NP\r\n#\0np\r\nafter\0\r\n#\0comment\r\n"s,
                   [] {
                     std::vector<std::string> rows{"\0\0"s, "\0#NP"s};
                     rows.resize(34);  // "#\0np" is a marker: the rest of page 1 is empty
                     rows.push_back("after\0"s);
                     return rows;
                   }(),
                   booklet::Encoding::kUtf8},
        // Without a CR, lines end at LF: the marker empties the rest of page 1.
        BinaryCase{"NoCrAtAll", kUnixText,
                   [] {
                     std::vector<std::string> rows{"first", "second"};
                     rows.resize(34);
                     rows.push_back("last");
                     return rows;
                   }(),
                   booklet::Encoding::kUtf8},
        BinaryCase{"FourMegabyteLine", kLongLine, {kLongLine}},
        BinaryCase{"FourMegabyteLineThenMore",
                   kLongLineWithLf + "\r\n\xff\r\n",
                   {kLongLineWithLf, "\xff"}}),
    [](const auto& info) { return info.param.name; });

enum class Change { kRewritten, kTruncated, kDeleted, kReplacedByFolder };

class ChangedFileTest : public HostileTest, public ::testing::WithParamInterface<Change> {};

// The loaded book is the program's own copy: nothing done to the file afterwards reaches it, nor
// the spreads taken before or after.
TEST_P(ChangedFileTest, LeavesTheLoadedBookAndItsSpreadsAlone) {
  std::string text;
  for (int i = 1; i <= 400; ++i)
    text += "line " + std::to_string(i) + (i % 50 ? "\r\n" : "\r\n#NP\r\n");
  const std::string path = Write("book.txt", text);
  Book book;
  ASSERT_EQ(LoadFile(book, path, files_), LoadStatus::kLoaded);
  const std::int64_t count = *book.row_count;
  const std::string last_page = std::to_string(PageTotal(book));

  std::vector<std::string> rows;
  for (std::int64_t i = 0; i < count; ++i) rows.emplace_back(book.rows.Row(i));
  const Spread first = PagesShow(book, "1");
  const Spread last = PagesShow(book, last_page);
  const std::vector<std::string> first_rows(first.right.begin(), first.right.end());
  const std::vector<std::string> last_rows(last.left.begin(), last.left.end());

  switch (GetParam()) {
    case Change::kRewritten:
      Write("book.txt", "something else entirely\r\n#NP\r\n");
      break;
    case Change::kTruncated:
      fs::resize_file(path, 10);
      break;
    case Change::kDeleted:
      fs::remove(path);
      break;
    case Change::kReplacedByFolder:
      fs::remove(path);
      fs::create_directory(path);
      break;
  }

  ASSERT_EQ(book.row_count, count);
  for (std::int64_t i = 0; i < count; ++i) ASSERT_EQ(book.rows.Row(i), rows[i]) << "row " << i;
  EXPECT_EQ(std::vector<std::string>(first.right.begin(), first.right.end()), first_rows);
  EXPECT_EQ(std::vector<std::string>(last.left.begin(), last.left.end()), last_rows);
  const Spread again = PagesShow(book, last_page);
  EXPECT_EQ(again.left, last.left);
  EXPECT_EQ(again.right, last.right);
  EXPECT_EQ(again.right[2], "line 1");
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedFileTest,
                         ::testing::Values(Change::kRewritten, Change::kTruncated, Change::kDeleted,
                                           Change::kReplacedByFolder));

// The process's address space in bytes, from /proc/self/status.
std::uint64_t AddressSpace() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
  }
  return 0;
}

// A book larger than the memory to be had fails with a reason that says so and gives its size,
// and the book loaded before stays: both when the text itself cannot be held (a sparse file) and
// when its pages' headers cannot (a book of nothing but page-break markers). Each load runs in a
// child process under an address-space limit, so nothing real runs short.
TEST_F(HostileTest, BookTooLargeForMemoryFailsAndKeepsTheBook) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs an address space without a limit";
#endif
  constexpr std::uint64_t kRoom = 128 << 20;  // what the child may add to its address space
  const std::string kept = Write("kept.txt", "kept\r\n");
  const std::string sparse = Write("sparse.txt", "");
  fs::resize_file(sparse, std::uint64_t{8} << 30);
  std::string markers;
  for (int i = 0; i < (8 << 20); ++i) markers += "#NP\r";
  const std::string marker_book = Write("markers.txt", markers);
  markers.clear();
  markers.shrink_to_fit();

  for (const auto& [path, size] :
       {std::pair{sparse, "8.6 GB"}, std::pair{marker_book, "33.6 MB"}}) {
    SCOPED_TRACE(path);
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(report[0]);
      Book book;
      if (LoadFile(book, kept, files_) != LoadStatus::kLoaded) ::_exit(3);
      const rlimit limit{AddressSpace() + kRoom, AddressSpace() + kRoom};
      if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(4);
      platform::FileError error;
      const LoadStatus status = LoadFile(book, path, files_, {}, &error);
      const std::string said = std::to_string(static_cast<int>(status)) + "\n" + error.path + "\n" +
                               error.reason + "\n" + std::string(book.rows.Row(2)) + "\n" +
                               std::to_string(book.row_count.value_or(-1));
      const bool written =
          ::write(report[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
      ::_exit(written ? 0 : 5);
    }
    ::close(report[1]);
    std::string said;
    char block[512];
    for (ssize_t n; (n = ::read(report[0], block, sizeof block)) > 0;) said.append(block, n);
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(said, std::to_string(static_cast<int>(LoadStatus::kFailed)) + "\n" + path +
                        "\nThe book is too large for this machine's memory (" + size +
                        ")\nkept\n143");
  }
}

class AwkwardPathTest : public HostileTest, public ::testing::WithParamInterface<const char*> {};

// Names are handed to the system as they are: no quoting, no option parsing, no re-encoding.
TEST_P(AwkwardPathTest, OpensLikeAnyOther) {
  const std::string name = GetParam();
  const std::string path = Write(name, "text of " + name + "\r\n");
  EXPECT_EQ(fs::file_size(path), 10 + name.size());

  Book book;
  ASSERT_EQ(LoadFile(book, path, files_), LoadStatus::kLoaded);
  ExpectBooklet(book);
  EXPECT_EQ(book.rows.Row(2), "text of " + name);

  // A missing file of the same kind of name is reported with its path exactly as given.
  const std::string missing = path + " (missing)";
  platform::FileError error;
  EXPECT_EQ(LoadFile(book, missing, files_, {}, &error), LoadStatus::kFailed);
  EXPECT_EQ(error.path, missing);
  EXPECT_FALSE(error.reason.empty());
  EXPECT_EQ(book.rows.Row(2), "text of " + name);
}

// A name that begins with "-" given relative to the working folder, as an option parser would
// misread it.
TEST_P(AwkwardPathTest, OpensRelativeToTheWorkingFolder) {
  const std::string name = std::string("-") + GetParam();
  Write(name, "relative\r");
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  Book book;
  const LoadStatus status = LoadFile(book, name, files_);
  fs::current_path(before);
  ASSERT_EQ(status, LoadStatus::kLoaded);
  EXPECT_EQ(book.rows.Row(2), "relative");
}

INSTANTIATE_TEST_SUITE_P(Names, AwkwardPathTest,
                         ::testing::Values("book with blanks.txt", " leading and trailing ",
                                           "it's \"quoted\" `twice`.txt", "Bücher – ß 日本語.txt",
                                           "-", "-book.txt", "--help", "$HOME;*?[a].txt",
                                           "back\\slash.txt", "new\nline.txt"));

}  // namespace
}  // namespace quillory::booklet
