// SPDX-License-Identifier: GPL-3.0-or-later
// The program's answer to signals, in a child process: a signal to end that comes during a save
// ends the program only once the save has finished, and a write past the file size limit is a
// failure the program reports, not its end.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/childprocess.h"
#include "support/systemreason.h"
#include "support/tempfolder.h"

namespace {

namespace fs = std::filesystem;
using quillory::support::ReadFile;
using quillory::support::WriteFile;
using ::testing::HasSubstr;

struct ChildRun {
  int status = -1;
  std::string errors;
};

// Runs the signal child with `args`, its standard error into a file of the folder.
ChildRun RunChild(const fs::path& folder, std::vector<std::string> args) {
  const fs::path errors = folder / "errors";
  quillory::support::ChildProcess::Options options;
  options.errors_file = errors.string();
  options.output_pipe = false;
  quillory::support::ChildProcess child(SIGNAL_CHILD, std::move(args), std::move(options));
  ChildRun run;
  run.status = child.Wait();
  if (run.status < 0) return run;
  run.errors = ReadFile(errors);
  return run;
}

std::string NewText() {
  std::string text;
  while (text.size() < 100000) text += "The new text, saved whole or not at all.\r\n";
  text.resize(100000);
  return text + "\r\n";
}

class ProgramSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override { ::setenv("XDG_STATE_HOME", (root_ / "state").c_str(), 1); }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }

  quillory::support::TempFolder folder_;
  const fs::path root_ = folder_.path();
  const fs::path book_ = root_ / "book.txt";
};

// The signal comes once the save has begun, into a new file or in place (a book of two names);
// the save finishes, and then the signal ends the program as its own action would.
TEST_F(ProgramSignalsTest, ASignalToEndWaitsForTheSaveToFinish) {
  for (const int links : {1, 2}) {
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
      SCOPED_TRACE(std::string(strsignal(signal_number)) + ", " + std::to_string(links) + " links");
      fs::remove(root_ / "link.txt");
      WriteFile(book_, "the old text\r\n");
      if (links == 2) fs::create_hard_link(book_, root_ / "link.txt");
      const ChildRun run = RunChild(root_, {"end", std::to_string(signal_number), book_.string()});
      ASSERT_TRUE(WIFSIGNALED(run.status)) << run.status << " " << run.errors;
      EXPECT_EQ(WTERMSIG(run.status), signal_number);
      EXPECT_THAT(run.errors, ::testing::Not(HasSubstr("save:")));
      EXPECT_TRUE(ReadFile(book_) == NewText()) << ReadFile(book_).size() << " bytes";
      EXPECT_EQ(fs::hard_link_count(book_), static_cast<std::uintmax_t>(links));
    }
  }
}

// Files limited in size: the save and the PDF fail with the reason and the program goes on; the
// book keeps its text and no PDF is left.
TEST_F(ProgramSignalsTest, AWritePastTheFileSizeLimitFailsAndIsReported) {
  WriteFile(book_, "the old text\r\n");
  const ChildRun run = RunChild(root_, {"limit", book_.string(), (root_ / "out.pdf").string()});
  ASSERT_TRUE(WIFEXITED(run.status)) << "ended by signal " << WTERMSIG(run.status);
  EXPECT_EQ(WEXITSTATUS(run.status), 0) << run.errors;
  EXPECT_THAT(run.errors, HasSubstr("save: " + quillory::support::SystemReason(EFBIG)));
  EXPECT_THAT(run.errors, HasSubstr("pdf: " + quillory::support::SystemReason(EFBIG)));
  EXPECT_EQ(ReadFile(book_), "the old text\r\n");
  EXPECT_FALSE(fs::exists(root_ / "out.pdf"));
}

}  // namespace
