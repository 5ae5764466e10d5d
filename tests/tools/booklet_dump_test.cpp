// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the booklet-dump program itself: its output is meant to be compared row by row with other
// tools, so the exact bytes, the messages and the exit codes are what is tested.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace {

using quillory::support::TempFolder;

struct DumpRun {
  std::string out;
  std::string err;
  int exit_code = -1;
};

std::string Quote(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class BookletDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every kind of byte: printable, the backslash, controls, DEL, 8-bit, and a lone LF.
    static constexpr char kBytes[] = "a\\b ~\r\n\x01\x1F\x7F\x80\xFF\r#dropped\rx\ny\0z";
    book_ = Write("book.txt", std::string(kBytes, sizeof kBytes - 1));
  }

  std::string Write(const std::string& name, const std::string& bytes) {
    return folder_.Write(name, bytes);
  }

  // Runs the tool with `args`, after the shell commands of `before` (limits, say).
  DumpRun Dump(const std::vector<std::string>& args, const std::string& before = "") {
    const auto err_path = dir_ / "stderr";
    std::string command = before + Quote(BOOKLET_DUMP);
    for (const auto& arg : args) command += " " + Quote(arg);
    command += " 2>" + Quote(err_path.string());
    DumpRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char block[4096];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, pipe)) > 0;)
      run.out.append(block, n);
    const int status = ::pclose(pipe);
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(err_path, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(err), {});
    return run;
  }

  static std::vector<std::string> Lines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  TempFolder folder_;
  const std::filesystem::path dir_ = folder_.path();
  std::string book_;
};

TEST_F(BookletDumpTest, PrintsEveryRowEscaped) {
  const DumpRun run = Dump({book_});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.err, "");
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 143u);
  EXPECT_EQ(lines[0], "Page  1");
  EXPECT_EQ(lines[1], " ");
  EXPECT_EQ(lines[2], "a\\\\b ~");
  EXPECT_EQ(lines[3], "\\x01\\x1F\\x7F\\x80\\xFF");
  EXPECT_EQ(lines[4], "x\\x0Ay\\x00z");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[36], "Page  2");
  EXPECT_EQ(lines[142], "");
  EXPECT_EQ(run.out.back(), '\n');
}

TEST_F(BookletDumpTest, PrintsTheSpreadOfAPage) {
  const DumpRun run = Dump({book_, " 1 "});
  EXPECT_EQ(run.exit_code, 0);
  const auto lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 72u);
  EXPECT_EQ(lines[0], "Page  4");
  EXPECT_EQ(lines[35], "");
  EXPECT_EQ(lines[36], "Page  1");
  EXPECT_EQ(lines[38], "a\\\\b ~");

  // A page outside the booklet: both lists are empty rows.
  EXPECT_EQ(Dump({book_, "abc"}).out, std::string(72, '\n'));
}

TEST_F(BookletDumpTest, PrintsTheSummary) {
  EXPECT_EQ(Dump({"--summary", book_}).out, "pages 4 rows 143\n");
  std::string four_pages;
  for (int i = 0; i < 4 * 34; ++i) four_pages += "line\r\n";
  EXPECT_EQ(Dump({"--summary", Write("long.txt", four_pages)}).out, "pages 8 rows 287\n");
  std::string four_lf_pages;  // lines ended by LF alone
  for (int i = 0; i < 4 * 34; ++i) four_lf_pages += "line\n";
  EXPECT_EQ(Dump({"--summary", Write("long-lf.txt", four_lf_pages)}).out, "pages 8 rows 287\n");
}

// Among them a named pipe without a writer and an endless device: refused at once, not waited on.
TEST_F(BookletDumpTest, UnreadableBookExitsOne) {
  const auto pipe = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const auto& [path, reason] :
       {std::pair{(dir_ / "missing.txt").string(), "No such file or directory"},
        std::pair{dir_.string(), "Is a directory"},
        std::pair{pipe, "Is a named pipe, not a regular file"},
        std::pair{std::string("/dev/zero"), "Is a device, not a regular file"}}) {
    for (const auto& args : {std::vector<std::string>{path}, std::vector<std::string>{path, "1"},
                             std::vector<std::string>{"--summary", path}}) {
      const DumpRun run = Dump(args);
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "booklet-dump: cannot open " + path + ": " + reason + "\n");
    }
  }
}

// A book larger than the memory the tool may have: a message and exit 1, not an abort.
TEST_F(BookletDumpTest, BookTooLargeForMemoryExitsOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory needs an address space without a limit";
#endif
  const auto sparse = Write("sparse.txt", "");
  std::filesystem::resize_file(sparse, std::uintmax_t{8} << 30);
  const DumpRun run = Dump({"--summary", sparse}, "ulimit -v 1000000; exec ");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "booklet-dump: cannot open " + sparse +
                         ": The book is too large for this machine's memory (8.6 GB)\n");
}

TEST_F(BookletDumpTest, WrapsLongLinesAtTheWidthGiven) {
  const auto path = Write("long-line.txt", "first\r\nthe quick brown fox jumps\r\n");
  for (const auto& args : {std::vector<std::string>{"--wrap", "10", path},
                           std::vector<std::string>{path, "--wrap=10"}}) {
    const DumpRun run = Dump(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 143u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 7),
              (std::vector<std::string>{"first", "the quick", "brown fox", "jumps", ""}));
  }
  const auto spread = Lines(Dump({path, "1", "--wrap", "9"}).out);
  ASSERT_EQ(spread.size(), 72u);
  EXPECT_EQ(spread[39], "the quick");
  // 200 rows of one character make six pages, padded to eight.
  const auto wide = Write("wide.txt", "f\r\n" + std::string(200, 'x') + "\r\n");
  EXPECT_EQ(Dump({"--summary", "--wrap", "1", wide}).out, "pages 8 rows 287\n");

  for (const auto& [args, why] :
       {std::pair{std::vector<std::string>{"--wrap", "0", path}, "--wrap takes a whole number"},
        std::pair{std::vector<std::string>{"--wrap=-3", path}, "--wrap takes a whole number"},
        std::pair{std::vector<std::string>{"--wrap", "ten", path}, "--wrap takes a whole number"},
        std::pair{std::vector<std::string>{path, "--wrap"}, "--wrap needs the width W"},
        std::pair{std::vector<std::string>{"--wrap=2", "--wrap=3", path}, "--wrap given twice"}}) {
    const DumpRun run = Dump(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with(std::string("booklet-dump: ") + why)) << run.err;
  }
}

// --header WORD opens each page with the word given, as the program does in the user's language;
// without it the header stays "Page  N".
TEST_F(BookletDumpTest, HeaderWordIsTheOneGiven) {
  for (const auto& args : {std::vector<std::string>{"--header", "Seite", book_, "1"},
                           std::vector<std::string>{book_, "1", "--header=Seite"}}) {
    const DumpRun run = Dump(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[0], "Seite  4");
    EXPECT_EQ(lines[36], "Seite  1");
  }
  EXPECT_EQ(Lines(Dump({book_, "1"}).out)[36], "Page  1");
  for (const auto& args :
       {std::vector<std::string>{book_, "--header"}, std::vector<std::string>{"--header=", book_},
        std::vector<std::string>{"--header", "a\nb", book_},
        std::vector<std::string>{"--header=A", "--header=B", book_}}) {
    const DumpRun run = Dump(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_TRUE(run.err.starts_with("booklet-dump: --header")) << run.err;
  }
}

TEST_F(BookletDumpTest, WrongArgumentsExitTwoWithUsage) {
  for (const auto& args :
       {std::vector<std::string>{}, std::vector<std::string>{"--summary"},
        std::vector<std::string>{"--summary", book_, "1"},
        std::vector<std::string>{book_, "1", "2"}, std::vector<std::string>{"--pages", book_},
        std::vector<std::string>{""}, std::vector<std::string>{"--summary", ""},
        std::vector<std::string>{"--", book_, "1", "2"}}) {
    const DumpRun run = Dump(args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: booklet-dump")) << run.err;
  }
}

// "--" ends the options: what follows it is a BOOK or a PAGE, whatever it looks like.
TEST_F(BookletDumpTest, DoubleDashEndsTheOptions) {
  const std::string named = Write("--summary", "only\r\n");
  EXPECT_EQ(Dump({"--summary", book_}).out, Dump({book_, "--summary"}).out);
  const DumpRun dashed = Dump({"--", "--summary"}, "cd " + Quote(dir_.string()) + " && ");
  EXPECT_EQ(dashed.exit_code, 0) << dashed.err;
  EXPECT_EQ(Lines(dashed.out).at(2), "only");
  EXPECT_EQ(Dump({"--summary", "--", named}).out, "pages 4 rows 143\n");
  // A single dash is no option: a page outside the booklet shows its two empty lists.
  const DumpRun outside = Dump({book_, "-1"});
  EXPECT_EQ(outside.exit_code, 0);
  EXPECT_EQ(outside.out, std::string(72, '\n'));
}

}  // namespace
