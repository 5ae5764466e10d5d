// SPDX-License-Identifier: GPL-3.0-or-later
// The tools' output goes where it was asked to go, or they say that it did not: booklet-dump onto
// a full standard output, booklet-print into a PDF file whose name is not UTF-8, and every
// program's answers to --help and --version.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tempfolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using quillory::support::FileNames;
using quillory::support::ReadFile;
using quillory::support::WriteFile;

struct ToolRun {
  int exit_code = -1;
  std::string err;
};

class ToolOutputTest : public ::testing::Test {
 protected:
  // Runs `args` in the test's folder, with standard output into `out`; the arguments go to the
  // program byte for byte.
  ToolRun Start(std::vector<std::string> args, const fs::path& out) {
    const fs::path err = dir_ / ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_addchdir_np(&actions, dir_.c_str());
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ToolRun run;
    if (spawned != 0) return run;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(err);
    fs::remove(err);
    return run;
  }

  // Runs `args` as Start() does, after `before(pid)` has run in the test with the pid the tool is
  // to run under: a stranger who guesses names by the pid has had every chance.
  template <typename Before>
  ToolRun StartAfter(std::vector<std::string> args, const Before& before) {
    const fs::path err = dir_ / ".stderr";
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int go[2];
    if (::pipe(go) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
      char byte = 0;
      ::close(go[1]);
      const int out = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || ::dup2(out, STDERR_FILENO) < 0 || ::chdir(dir_.c_str()) != 0 ||
          ::read(go[0], &byte, 1) != 1) {
        ::_exit(126);
      }
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(go[0]);
    ToolRun run;
    if (pid < 0) {
      ::close(go[1]);
      return run;
    }
    before(pid);
    [[maybe_unused]] const ssize_t sent = ::write(go[1], "g", 1);
    ::close(go[1]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = ReadFile(err);
    fs::remove(err);
    return run;
  }

  quillory::support::TempFolder folder_;
  const fs::path dir_ = folder_.path();
};

// A write that fails is reported, also when the output is a whole number of the tool's buffers, so
// that the last piece to write is empty and only an earlier write failed.
TEST_F(ToolOutputTest, BookletDumpOntoAFullOutputFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const fs::path book = dir_ / "book.txt";
  constexpr std::size_t kBuffer = 1 << 16;
  constexpr std::size_t kLine = 1000;
  // How much a book of one line of `kLine` bytes dumps to; the line counts once.
  WriteFile(book, std::string(kLine, 'x') + "\r\n");
  ASSERT_EQ(Start({BOOKLET_DUMP, book.string()}, dir_ / "dump").exit_code, 0);
  const std::size_t others = fs::file_size(dir_ / "dump") - kLine;
  fs::remove(dir_ / "dump");

  struct Case {
    const char* name;
    std::size_t line;
    std::vector<std::string> options;
  };
  const Case cases[] = {{"WholeBuffer", kBuffer - others, {}},
                        {"PartOfABuffer", kLine, {}},
                        {"Summary", kLine, {"--summary"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(book, std::string(c.line, 'x') + "\r\n");
    std::vector<std::string> args = {BOOKLET_DUMP};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(book.string());
    if (c.options.empty()) {
      ASSERT_EQ(Start(args, dir_ / "dump").exit_code, 0);
      EXPECT_EQ(fs::file_size(dir_ / "dump") % kBuffer == 0, c.line != kLine);
    }
    const ToolRun run = Start(args, "/dev/full");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "booklet-dump: cannot write the output: No space left on device\n");
  }
}

// Output past the file size limit is a write that fails, reported as any other, not the end of
// the tool.
TEST_F(ToolOutputTest, BookletDumpPastTheFileSizeLimitFails) {
  const fs::path book = dir_ / "book.txt";
  std::string text;
  for (int line = 0; line < 100; ++line) text += std::string(100, 'x') + "\r\n";
  WriteFile(book, text);
  // 8 blocks of 512 bytes, as the shell counts them.
  const ToolRun run =
      Start({"/bin/sh", "-c", "ulimit -f 8 && exec \"$0\" \"$@\"", BOOKLET_DUMP, book.string()},
            dir_ / "dump");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "booklet-dump: cannot write the output: File too large\n");
}

// An answer that cannot be written is no answer: --help and --version onto a full standard output
// say so and exit 1.
TEST_F(ToolOutputTest, HelpAndVersionOntoAFullOutputFail) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  for (const char* program : {QUILLORY, BOOKLET_DUMP, BOOKLET_PRINT}) {
    for (const char* option : {"--help", "--version"}) {
      SCOPED_TRACE(std::string(program) + " " + option);
      const ToolRun run = Start({program, option}, "/dev/full");
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
    }
  }
}

// The PDF file gets the name given, byte for byte, in a folder named so as well; nothing else is
// left beside it, and a folder that is not there is reported.
TEST_F(ToolOutputTest, BookletPrintUsesThePdfNameAsGiven) {
  WriteFile(dir_ / "book.txt", "first row\r\n");
  fs::create_directory(dir_ / "f\xe9");
  struct Case {
    std::string pdf;
    int exit_code;
    const char* message;
  };
  const Case cases[] = {{"out\xe9.pdf", 0, ""},
                        {"f\xe9/out\xe9.pdf", 0, ""},
                        {"missing\xe9/out.pdf", 1, "the folder of the PDF file"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pdf);
    const ToolRun run = Start({BOOKLET_PRINT, "book.txt", "1", "--pdf", c.pdf}, dir_ / ".stdout");
    fs::remove(dir_ / ".stdout");
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    if (c.exit_code == 0) {
      EXPECT_EQ(ReadFile(dir_ / c.pdf).substr(0, 5), "%PDF-");
    }
  }
  EXPECT_EQ(FileNames(dir_), (std::vector<std::string>{"book.txt", "f\xe9", "out\xe9.pdf"}));
  EXPECT_EQ(FileNames(dir_ / "f\xe9"), std::vector<std::string>{"out\xe9.pdf"});
}

// The PDF file is made without following a link, under no name a stranger could guess, whatever
// the name given: a link put in the folder under the name of an earlier temporary file (which
// the tool's pid gave) stays a link and its file keeps its bytes. A link at the name given itself
// is refused for every name, as Print to File refuses it, and nothing is written through it.
TEST_F(ToolOutputTest, BookletPrintWritesThroughNoLink) {
  WriteFile(dir_ / "book.txt", "first row\r\n");
  for (const std::string pdf : {"out.pdf", "out\xe9.pdf"}) {
    SCOPED_TRACE(pdf);
    WriteFile(dir_ / "victim-file.txt", "the user's own text\n");
    std::string planted;
    const ToolRun run = StartAfter({BOOKLET_PRINT, "book.txt", "1", "--pdf", pdf}, [&](pid_t pid) {
      planted = ".booklet-print-" + std::to_string(pid) + ".pdf";
      fs::create_symlink("victim-file.txt", dir_ / planted);
    });
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(ReadFile(dir_ / "victim-file.txt"), "the user's own text\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / planted)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir_ / pdf)));
    EXPECT_EQ(ReadFile(dir_ / pdf).substr(0, 5), "%PDF-");
    fs::remove(dir_ / planted);
    fs::remove(dir_ / pdf);

    fs::create_symlink("victim-file.txt", dir_ / pdf);
    const ToolRun refused = Start({BOOKLET_PRINT, "book.txt", "1", "--pdf", pdf}, "/dev/null");
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_NE(refused.err.find("would take the place of what is there (It is a symbolic link to "
                               "victim-file.txt)"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadFile(dir_ / "victim-file.txt"), "the user's own text\n");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ / pdf)));
    fs::remove(dir_ / pdf);
  }
  EXPECT_EQ(FileNames(dir_), (std::vector<std::string>{"book.txt", "victim-file.txt"}));
}

}  // namespace
