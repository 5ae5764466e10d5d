// SPDX-License-Identifier: GPL-3.0-or-later
// The state folder of the kept copies is read as a stranger might have left it: only regular
// files of this user's are read, and only their headers until one is offered; the folder is kept
// to this user; what a copy may cost is bounded, and copies that no file matches go in time.

#include "qt/keptcopy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDateTime>
#include <filesystem>
#include <string>

#include "qt/savefile.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

namespace fs = std::filesystem;
using support::ReadFile;
using support::WriteFile;
using ::testing::HasSubstr;

class KeptCopyTest : public ::testing::Test {
 protected:
  KeptCopyTest() {
    ::setenv("XDG_STATE_HOME", state_.c_str(), 1);
    WriteFile(book_, "the book\r\n");
  }
  ~KeptCopyTest() override { ::unsetenv("XDG_STATE_HOME"); }

  // A copy of `kind` for `path`, its header's "begun" moved `days` back.
  std::string Keep(const fs::path& path, const QByteArray& text, KeptKind kind = KeptKind::kUnsaved,
                   int days = 0) {
    std::string copy, reason;
    EXPECT_TRUE(KeepText(kind, path.string(), text, &copy, &reason)) << reason;
    if (days != 0) {
      std::string bytes = ReadFile(copy);
      const std::size_t at = bytes.find("\nbegun ") + 7;
      const std::size_t end = bytes.find('\n', at);
      bytes.replace(
          at, end - at,
          QDateTime::currentDateTimeUtc().addDays(-days).toString(Qt::ISODate).toStdString());
      WriteFile(copy, bytes);
    }
    return copy;
  }

  support::TempFolder temp_;
  const fs::path state_ = temp_.path() / "state";
  const fs::path folder_ = state_ / "quillory";
  const fs::path book_ = temp_.path() / "book.txt";
};

// What a stranger may leave in the folder, each under a copy's name beside a true copy of the
// book: it is read past, said on standard error, and the book's own copy is offered still.
TEST_F(KeptCopyTest, WhatIsNoCopyOfThisUsersIsLeftAlone) {
  const std::string own = Keep(book_, "the unsaved text\r\n");
  // A copy forged for the book, as another user would leave it.
  const std::string forged = folder_ / "save-1-forged.kept";
  WriteFile(forged, ReadFile(own).replace(ReadFile(own).find("unsaved text"), 12, "forged text!"));
  const bool as_root = ::geteuid() == 0;
  if (as_root) {
    ASSERT_EQ(::chown(forged.c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(::mkfifo((folder_ / "save-2-fifo.kept").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder_ / "save-3-zero.kept");
  fs::create_symlink(own, folder_ / "save-4-link.kept");
  // A stale copy of 1 GiB, mostly a hole.
  const fs::path huge = folder_ / "save-5-huge.kept";
  WriteFile(huge, ReadFile(own));
  fs::resize_file(huge, std::uintmax_t{1} << 30);
  WriteFile(folder_ / "save-6-junk.kept", "not a copy at all");

  ::testing::internal::CaptureStderr();
  const std::optional<KeptText> kept = FindKeptText(book_.string());
  const std::string said = ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->copy, own);
  EXPECT_EQ(kept->text, "the unsaved text\r\n");
  EXPECT_EQ(kept->kind, KeptKind::kUnsaved);
  struct Said {
    const char* copy;
    const char* why;
  };
  for (const Said& s : {Said{"save-2-fifo.kept", "it is a named pipe, not a regular file"},
                        Said{"save-3-zero.kept", "it is a symbolic link"},
                        Said{"save-4-link.kept", "it is a symbolic link"},
                        Said{"save-5-huge.kept", "it is larger than the 64 MiB a kept copy may be"},
                        Said{"save-6-junk.kept", "it does not begin as a copy Quillory keeps"}}) {
    EXPECT_THAT(said,
                HasSubstr((folder_ / s.copy).string() + " is not read as a kept copy: " + s.why));
  }
  if (as_root) {
    EXPECT_THAT(
        said,
        HasSubstr("save-1-forged.kept is not read as a kept copy: it belongs to another user"));
  }
  // Nothing of it was removed: none of it is the program's to remove.
  for (const char* name : {"save-2-fifo.kept", "save-3-zero.kept", "save-5-huge.kept"}) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(folder_ / name))) << name;
  }
}

// The folder is this user's alone: made so, made so again when it was opened to others, and not
// trusted at all when it is a link or another user's.
TEST_F(KeptCopyTest, TheFolderIsKeptToThisUser) {
  Keep(book_, "text\r\n");
  EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms::owner_all);
  fs::permissions(folder_, fs::perms::all);
  EXPECT_TRUE(FindKeptText(book_.string()));
  EXPECT_EQ(fs::status(folder_).permissions() & fs::perms::all, fs::perms::owner_all);

  // A link in the folder's place, to a folder that holds a copy for the book.
  fs::rename(folder_, temp_.path() / "elsewhere");
  fs::create_directory_symlink(temp_.path() / "elsewhere", folder_);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(FindKeptText(book_.string()));
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("a symbolic link"));
  std::string copy, reason;
  EXPECT_FALSE(KeepText(KeptKind::kUnsaved, book_.string(), "text", &copy, &reason));
  EXPECT_THAT(reason, HasSubstr("Remove it, and Quillory makes the folder anew."));
}

// A copy may be so large and the folder hold so many: beyond that a save in place is refused with
// the reason, before anything is written.
TEST_F(KeptCopyTest, WhatACopyMayCostIsBounded) {
  std::string copy, reason;
  const QByteArray too_large(static_cast<qsizetype>(kMostKeptBytes + 1), 'x');
  EXPECT_FALSE(KeepText(KeptKind::kUnsaved, book_.string(), too_large, &copy, &reason));
  EXPECT_THAT(reason, HasSubstr("larger than the 64 MiB a kept copy may be"));

  for (int i = 0; i < kMostCopies; ++i) Keep(temp_.path() / ("other" + std::to_string(i)), "t");
  fs::create_hard_link(book_, temp_.path() / "second.txt");  // written in place
  platform::FileError error;
  EXPECT_EQ(SaveTextFile(book_.string(), "new", LineEnd::kCrLf, &error), SaveStatus::kUnchanged);
  EXPECT_THAT(error.reason, HasSubstr("already holds 100 kept copies"));
  EXPECT_EQ(ReadFile(book_), "the book\r\n");
}

// A copy stays while the file it was made from is there; one that no file matches any more, and
// one of a text a restore wrote over, go once their time is past, and not before.
TEST_F(KeptCopyTest, CopiesThatNoFileMatchesGoAfterTheirTime) {
  const fs::path gone = temp_.path() / "gone.txt";
  struct Case {
    const char* name;
    fs::path file;
    KeptKind kind;
    int days;
    bool stays;
  };
  const Case cases[] = {
      {"matched, old", book_, KeptKind::kUnsaved, kKeptDays + 5, true},
      {"no file, recent", gone, KeptKind::kUnsaved, kKeptDays - 1, true},
      {"no file, old", gone, KeptKind::kUnsaved, kKeptDays + 1, false},
      {"replaced, recent", book_, KeptKind::kReplaced, kKeptDays - 1, true},
      {"replaced, old", book_, KeptKind::kReplaced, kKeptDays + 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(gone, "was here\r\n");
    const std::string copy = Keep(c.file, "kept\r\n", c.kind, c.days);
    fs::remove(gone);
    FindKeptText(book_.string());
    EXPECT_EQ(fs::exists(copy), c.stays);
    fs::remove(copy);
  }
}

}  // namespace
}  // namespace quillory::qt
