// SPDX-License-Identifier: GPL-3.0-or-later
// The program ended by SIGTERM, SIGINT or SIGHUP, in a child process: an editor's unsaved text is
// kept and offered back when its file is next opened, and a booklet being printed stops at a
// sheet boundary, saying how far it got.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QPlainTextEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "qt/keptcopy.h"
#include "support/childprocess.h"
#include "support/standins.h"
#include "windows/quillorytextedit.h"

namespace quillory {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The ending child, started with `args`, its standard output on a pipe and its standard error
// into `errors`.
class Child : public support::ChildProcess {
 public:
  Child(std::vector<std::string> args, const fs::path& errors)
      : ChildProcess(ENDING_CHILD, std::move(args), ErrorsInto(errors)) {}

 private:
  static Options ErrorsInto(const fs::path& errors) {
    Options options;
    options.errors_file = errors.string();
    return options;
  }
};

class EndingTest : public ::testing::Test {
 protected:
  EndingTest() { ::setenv("XDG_STATE_HOME", (stubs_.folder.path() / "state").c_str(), 1); }
  ~EndingTest() override { ::unsetenv("XDG_STATE_HOME"); }

  support::StandInServices stubs_;
  const QString book_ = stubs_.Path("book.txt");
  const fs::path errors_ = stubs_.folder.path() / "errors";
};

// Typed into the editor, not saved, and the program told to end: the text is in the state folder
// when the program has ended by the signal, and the next editor of the file offers it back.
TEST_F(EndingTest, UnsavedTextIsKeptAndOfferedBack) {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal_number));
    ASSERT_TRUE(support::WriteBytes(book_, "the saved text\r\n"));
    {
      Child child({"edit", support::LocalPath(book_), " and more typed"}, errors_);
      ASSERT_EQ(child.Line(), "ready");
      child.Signal(signal_number);
      const int status = child.Wait();
      ASSERT_TRUE(WIFSIGNALED(status)) << status << " " << support::ReadFile(errors_);
      EXPECT_EQ(WTERMSIG(status), signal_number);
    }
    EXPECT_EQ(support::ReadBytes(book_), "the saved text\r\n");

    stubs_.messages.asked.clear();
    stubs_.messages.shown.clear();
    stubs_.messages.answers = {0};  // Restore
    windows::QuilloryTextEdit editor(windows::kBookEditor, stubs_.services);
    editor.SetCurrentFile(book_);
    editor.Activate();
    ASSERT_EQ(stubs_.messages.asked.size(), 1u);
    EXPECT_THAT(stubs_.messages.shown.front().text.toStdString(),
                HasSubstr("had changes that were not saved"));
    EXPECT_EQ(support::ReadBytes(book_), "the saved text and more typed\r\n");
    EXPECT_EQ(editor.findChild<QPlainTextEdit*>("TextDisplay")->toPlainText(),
              "the saved text and more typed");
    EXPECT_FALSE(qt::FindKeptText(support::LocalPath(book_)));
  }
}

// SIGTERM while the third side of a 20-side booklet is placed: the job ends after the fourth, the
// back of the second sheet, and the document that went holds whole sheets only.
TEST_F(EndingTest, ABookletPrintStopsAtASheetBoundary) {
  QStringList lines;
  for (int page = 1; page <= 40; ++page) lines << QStringLiteral("page %1").arg(page) << "#NP";
  ASSERT_TRUE(support::WriteBook(book_, lines));
  Child child({"print", support::LocalPath(book_), std::to_string(SIGTERM), "3"}, errors_);
  EXPECT_EQ(child.Line(), "4 sides, ended");
  const int status = child.Wait();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_THAT(support::ReadFile(errors_),
              HasSubstr("ended by a signal while printing \"book.txt, booklet\": the first 4 of "
                        "its 22 sheet sides (booklet sides 1 to 4) went to the printer"));
}

}  // namespace
}  // namespace quillory
