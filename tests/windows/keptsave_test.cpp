// SPDX-License-Identifier: GPL-3.0-or-later
// A save written in place that was cut off part way: the next time the book is opened, in the
// editor or the main window, the user is told and offered the text the book held before.

#include "windows/keptsave.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <filesystem>

#include "qt/keptcopy.h"
#include "qt/savefile.h"
#include "support/standins.h"
#include "support/tempfolder.h"
#include "windows/quillorysetup.h"
#include "windows/quillorytextedit.h"

namespace quillory::windows {
namespace {

using support::ReadBytes;
using support::WriteBytes;

enum { kRestore, kKeep, kLater };

// Stands for the program killed while it writes the new text over the old.
struct Killed {};
void KillWhileWriting(platform::SavePoint point) {
  if (point == platform::SavePoint::kInPlacePartial) throw Killed{};
}

class KeptTextTest : public ::testing::Test {
 protected:
  KeptTextTest() {
    ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    // A second name makes the save write in place.
    EXPECT_TRUE(WriteBytes(book_, "the old text of the book\r\n"));
    std::filesystem::create_hard_link(book_.toStdString(), stubs_.Path("second.txt").toStdString());
    platform::SetSavePointHook(KillWhileWriting);
    EXPECT_THROW(
        platform::SaveTextFile(support::LocalPath(book_), "new", platform::LineEnd::kCrLf, nullptr),
        Killed);
    platform::SetSavePointHook(nullptr);
    cut_ = ReadBytes(book_);
  }
  ~KeptTextTest() override { ::unsetenv("XDG_STATE_HOME"); }

  std::size_t KeptCopies() const {
    return QDir(QString::fromStdString(platform::KeptCopyFolder()))
        .entryList({"*.kept"}, QDir::Files)
        .size();
  }

  support::TempFolder state_;
  support::StandInServices stubs_;
  const QString book_ = stubs_.Path("book.txt");
  QByteArray cut_;
};

TEST_F(KeptTextTest, TheEditorOffersTheOldTextBack) {
  ASSERT_EQ(cut_, "new old text of the book\r\n");  // the new text, not yet its line end
  struct Case {
    const char* name;
    int answer;
    QByteArray book;  // after the answer
    std::size_t kept;
  };
  const Case cases[] = {
      {"Restore", kRestore, "the old text of the book\r\n", 0},
      {"KeepAsItIs", kKeep, cut_, 0},
      {"DecideLater", kLater, cut_, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (KeptCopies() == 0) {
      // The case before settled it: the same save is cut again.
      ASSERT_TRUE(WriteBytes(book_, "the old text of the book\r\n"));
      platform::SetSavePointHook(KillWhileWriting);
      EXPECT_THROW(platform::SaveTextFile(support::LocalPath(book_), "new",
                                          platform::LineEnd::kCrLf, nullptr),
                   Killed);
      platform::SetSavePointHook(nullptr);
    }
    stubs_.messages.shown.clear();
    stubs_.messages.asked.clear();
    stubs_.messages.answers = {c.answer};
    QuilloryTextEdit editor(kBookEditor, stubs_.services);
    editor.SetCurrentFile(book_);
    editor.Activate();
    ASSERT_EQ(stubs_.messages.asked.size(), 1u);
    EXPECT_EQ(stubs_.messages.asked.front(),
              (QStringList{"Restore", "Keep As It Is", "Decide Later"}));
    const QString& question = stubs_.messages.shown.front().text;
    EXPECT_TRUE(question.contains(book_)) << question.toStdString();
    EXPECT_TRUE(question.contains("was cut off")) << question.toStdString();
    EXPECT_EQ(ReadBytes(book_), c.book);
    EXPECT_EQ(ReadBytes(stubs_.Path("second.txt")), c.book);
    EXPECT_EQ(editor.findChild<QPlainTextEdit*>("TextDisplay")->toPlainText().toUtf8() + "\r\n",
              c.book);
    EXPECT_EQ(KeptCopies(), c.kept);
    // Asked again only while the user has not decided.
    stubs_.messages.asked.clear();
    editor.Activate();
    EXPECT_EQ(stubs_.messages.asked.size(), c.kept);
  }
}

TEST_F(KeptTextTest, TheMainWindowOffersTheOldTextBack) {
  stubs_.messages.answers = {kRestore};
  QuillorySetup window(stubs_.services);
  window.LoadFile(QFile::encodeName(book_).toStdString());
  ASSERT_EQ(stubs_.messages.asked.size(), 1u);
  EXPECT_EQ(ReadBytes(book_), "the old text of the book\r\n");
  EXPECT_EQ(KeptCopies(), 0u);
}

}  // namespace
}  // namespace quillory::windows
