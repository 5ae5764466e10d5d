// SPDX-License-Identifier: GPL-3.0-or-later
// A save written in place that was cut off part way: the next time the book is opened, in the
// editor or the main window, the user is told and offered the text the book held before.

#include "windows/keptsave.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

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
void KillWhileWriting(qt::SavePoint point) {
  if (point == qt::SavePoint::kInPlacePartial) throw Killed{};
}

class KeptTextTest : public ::testing::Test {
 protected:
  KeptTextTest() {
    ::setenv("XDG_STATE_HOME", state_.path().c_str(), 1);
    // A second name makes the save write in place.
    EXPECT_TRUE(WriteBytes(book_, "the old text of the book\r\n"));
    std::filesystem::create_hard_link(book_.toStdString(), stubs_.Path("second.txt").toStdString());
    CutTheSave();
    cut_ = ReadBytes(book_);
  }

  // A save of "new" over the book, cut off part way.
  void CutTheSave() {
    qt::SetSavePointHook(KillWhileWriting);
    EXPECT_THROW(qt::SaveTextFile(support::LocalPath(book_), "new", qt::LineEnd::kCrLf, nullptr),
                 Killed);
    qt::SetSavePointHook(nullptr);
  }
  ~KeptTextTest() override { ::unsetenv("XDG_STATE_HOME"); }

  std::size_t KeptCopies() const {
    return QDir(QString::fromStdString(qt::KeptCopyFolder()))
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
    QByteArray book;   // after the answer
    std::size_t kept;  // copies in the state folder after it
    bool asked_again;
  };
  // Restore keeps what it wrote over: the text the cut save left.
  const Case cases[] = {
      {"Restore", kRestore, "the old text of the book\r\n", 1, false},
      {"KeepAsItIs", kKeep, cut_, 0, false},
      {"DecideLater", kLater, cut_, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& copy :
         QDir(QString::fromStdString(qt::KeptCopyFolder())).entryList({"*.kept"}, QDir::Files)) {
      QFile::remove(QString::fromStdString(qt::KeptCopyFolder()) + '/' + copy);
    }
    // Each case answers the same save, cut anew.
    ASSERT_TRUE(WriteBytes(book_, "the old text of the book\r\n"));
    CutTheSave();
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
    if (c.answer == kRestore) {
      // Told where what the file held until now is kept.
      ASSERT_EQ(stubs_.messages.shown.size(), 2u);
      const QString& told = stubs_.messages.shown.back().text;
      EXPECT_TRUE(told.contains(QString::fromStdString(qt::KeptCopyFolder())))
          << told.toStdString();
      EXPECT_TRUE(told.contains("30 days")) << told.toStdString();
    }
    // Asked again only while the user has not decided.
    stubs_.messages.asked.clear();
    editor.Activate();
    EXPECT_EQ(stubs_.messages.asked.size(), c.asked_again ? 1u : 0u);
  }
}

TEST_F(KeptTextTest, TheMainWindowOffersTheOldTextBack) {
  stubs_.messages.answers = {kRestore};
  QuillorySetup window(stubs_.services);
  window.LoadFile(QFile::encodeName(book_).toStdString());
  ASSERT_EQ(stubs_.messages.asked.size(), 1u);
  EXPECT_EQ(ReadBytes(book_), "the old text of the book\r\n");
  EXPECT_EQ(KeptCopies(), 1u);  // what the restore wrote over
}

// Decide Later keeps the copy through the saves that follow, whether they write the book in place
// or replace it with a new file: the next time the book is opened it is offered again, by the
// book's name once the book is another file.
TEST_F(KeptTextTest, DecideLaterKeepsTheCopyThroughTheSavesThatFollow) {
  for (const bool replaced : {false, true}) {
    SCOPED_TRACE(replaced ? "the save replaces the book" : "the save writes in place");
    if (replaced) {
      ASSERT_TRUE(WriteBytes(book_, "the old text of the book\r\n"));
      CutTheSave();
      // One name left: the next save replaces the book with a new file.
      ASSERT_TRUE(QFile::remove(stubs_.Path("second.txt")));
    }
    stubs_.messages.asked.clear();
    stubs_.messages.shown.clear();
    stubs_.messages.answers = {kLater, kLater};
    QuilloryTextEdit editor(kBookEditor, stubs_.services);
    editor.SetCurrentFile(book_);
    editor.Activate();
    ASSERT_EQ(stubs_.messages.asked.size(), 1u);
    auto* text = editor.findChild<QPlainTextEdit*>("TextDisplay");
    text->setPlainText("typed after Decide Later");
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(ReadBytes(book_), "typed after Decide Later\r\n");
    EXPECT_EQ(KeptCopies(), 1u);

    QuilloryTextEdit again(kBookEditor, stubs_.services);
    again.SetCurrentFile(book_);
    again.Activate();
    ASSERT_EQ(stubs_.messages.asked.size(), 2u);
    const QString& question = stubs_.messages.shown.back().text;
    EXPECT_EQ(question.contains("it was replaced or written anew since"), replaced)
        << question.toStdString();
    const std::optional<qt::KeptText> kept = qt::FindKeptText(support::LocalPath(book_));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text, "the old text of the book\r\n");
    EXPECT_EQ(kept->same_file, !replaced);
    qt::DropKeptText(*kept);
  }
}

// A book deleted after its save was cut, and a new one made under its name on the same inode, as
// ext4 does: the copy is not taken for a cut save of the new book, and Restore keeps the new
// book's text before it writes the old one.
TEST_F(KeptTextTest, ACopyIsNotTakenForTheSaveOfAnotherFileOnTheSameInode) {
  ASSERT_EQ(KeptCopies(), 1u);
  const QString folder = QString::fromStdString(qt::KeptCopyFolder());
  const QString copy = folder + '/' + QDir(folder).entryList({"*.kept"}, QDir::Files).front();
  ASSERT_TRUE(QFile::remove(book_) && QFile::remove(stubs_.Path("second.txt")));
  ASSERT_TRUE(WriteBytes(book_, "an unrelated new book\r\n"));
  // The new book takes the old one's inode: the copy's header is given it.
  struct stat now {};
  ASSERT_EQ(::stat(support::LocalPath(book_).c_str(), &now), 0);
  QByteArray bytes = ReadBytes(copy);
  QList<QByteArray> lines = bytes.left(bytes.indexOf("\n\n")).split('\n');
  for (QByteArray& line : lines) {
    if (line.startsWith("inode ")) line = "inode " + QByteArray::number(qulonglong(now.st_ino));
    if (line.startsWith("device ")) line = "device " + QByteArray::number(qulonglong(now.st_dev));
  }
  ASSERT_TRUE(WriteBytes(copy, lines.join('\n') + bytes.mid(bytes.indexOf("\n\n"))));

  stubs_.messages.answers = {kRestore};
  QuilloryTextEdit editor(kBookEditor, stubs_.services);
  editor.SetCurrentFile(book_);
  editor.Activate();
  ASSERT_EQ(stubs_.messages.asked.size(), 1u);
  const QString& question = stubs_.messages.shown.front().text;
  EXPECT_FALSE(question.contains("may hold only part")) << question.toStdString();
  EXPECT_TRUE(question.contains("it was replaced or written anew since")) << question.toStdString();
  EXPECT_EQ(ReadBytes(book_), "the old text of the book\r\n");
  // The new book's text is kept, in the copy the message names.
  ASSERT_EQ(stubs_.messages.shown.size(), 2u);
  const QString told = stubs_.messages.shown.back().text;
  const qsizetype at = told.indexOf(folder + "/save-");
  ASSERT_GE(at, 0) << told.toStdString();
  const QString replaced = told.mid(at, told.indexOf(".kept", at) + 5 - at);
  EXPECT_TRUE(ReadBytes(replaced).endsWith("\n\nan unrelated new book\r\n"));
}

}  // namespace
}  // namespace quillory::windows
