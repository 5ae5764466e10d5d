// SPDX-License-Identifier: GPL-3.0-or-later
// What a save does to the file it replaces: what it refuses to write over, what of the old file it
// keeps (owner, group, mode, attributes, ACL, hard links), and saves where no new file can take the
// old one's place.

#include "qt/savefile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

namespace fs = std::filesystem;
using support::FileNames;
using support::ReadFile;
using support::WriteFile;

constexpr uid_t kNobody = 65534;

struct stat Stat(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

std::string Attribute(const fs::path& path, const char* name) {
  std::string value(256, '\0');
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  return size < 0 ? "<none>" : value.substr(0, static_cast<std::size_t>(size));
}

bool Save(const fs::path& path, const QByteArray& text, platform::FileError* error) {
  return SaveTextFile(path.string(), text, LineEnd::kCrLf, error) == SaveStatus::kSaved;
}

// While it lives the test acts as the user nobody, when it runs as root: root may write where the
// cases need a user who may not.
class Unprivileged {
 public:
  Unprivileged() {
    if (::geteuid() == 0) active_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
  }
  Unprivileged(const Unprivileged&) = delete;
  Unprivileged& operator=(const Unprivileged&) = delete;
  ~Unprivileged() {
    if (active_) {
      EXPECT_EQ(::seteuid(0), 0);
      EXPECT_EQ(::setegid(0), 0);
    }
  }

 private:
  bool active_ = false;
};

class SaveFileTest : public ::testing::Test {
 protected:
  // Others must reach the folders in it when the test acts as nobody.
  void SetUp() override {
    fs::permissions(root_, fs::perms(0755));
    // Saves in place keep the old text here meanwhile, also when the test acts as nobody.
    fs::permissions(state_, fs::perms(0777));
    ::setenv("XDG_STATE_HOME", state_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }

  support::TempFolder folder_;
  const fs::path root_ = folder_.path();
  const fs::path book_ = root_ / "book.txt";
  support::TempFolder state_folder_;
  const fs::path state_ = state_folder_.path();
};

// A pipe or a device is never replaced by a regular file, whether named itself or through a link;
// a folder neither. The device is a null device of the test's own, so that a fault cannot replace
// the system's; making one needs root.
TEST_F(SaveFileTest, RefusesWhatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((root_ / "pipe").c_str(), 0644), 0);
  fs::create_symlink(root_ / "pipe", root_ / "link-to-pipe");
  fs::create_directory(root_ / "folder");
  const bool device = ::mknod((root_ / "null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
  struct Case {
    fs::path path;
    const char* reason;
  };
  std::vector<Case> cases = {
      {root_ / "pipe", "It is a named pipe, not a regular file."},
      {root_ / "link-to-pipe", "It is a named pipe, not a regular file."},
      {root_ / "folder", "It is a folder, not a regular file."},
  };
  if (device) {
    fs::create_symlink(root_ / "null", root_ / "link-to-device");
    cases.push_back({root_ / "null", "It is a device, not a regular file."});
    cases.push_back({root_ / "link-to-device", "It is a device, not a regular file."});
  }
  const std::vector<std::string> names = FileNames(root_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    platform::FileError error;
    EXPECT_FALSE(Save(c.path, "text", &error));
    EXPECT_EQ(error.path, c.path.string());
    EXPECT_EQ(error.reason, c.reason);
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(root_ / "pipe")));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(root_ / "null")));
  }
  EXPECT_EQ(FileNames(root_), names);
  if (!device) GTEST_SKIP() << "devices checked only where a device can be made (root)";
}

// A symbolic link stays a link, and its target takes the text, in another folder as well; a link
// to a file not there yet makes that file.
TEST_F(SaveFileTest, SavesThroughASymbolicLinkAndKeepsIt) {
  for (const bool target_there : {true, false}) {
    SCOPED_TRACE(target_there ? "target there" : "no target yet");
    fs::remove_all(root_ / "elsewhere");
    fs::remove(book_);
    fs::create_directory(root_ / "elsewhere");
    if (target_there) WriteFile(root_ / "elsewhere" / "target.txt", "old\r\n");
    fs::create_symlink("elsewhere/target.txt", book_);
    platform::FileError error;
    ASSERT_TRUE(Save(book_, "new", &error)) << error.reason;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(book_)));
    EXPECT_EQ(fs::read_symlink(book_), "elsewhere/target.txt");
    EXPECT_EQ(ReadFile(root_ / "elsewhere" / "target.txt"), "new\r\n");
    EXPECT_EQ(FileNames(root_ / "elsewhere"), std::vector<std::string>{"target.txt"});
  }
}

// A book of one name is replaced by a new file that carries what the old one had: its mode, its
// attributes, its ACL and, when root saves another user's file, its owner and group.
TEST_F(SaveFileTest, ANewFileKeepsModeAttributesAclAndOwner) {
  WriteFile(book_, "old\r\n");
  fs::permissions(book_, fs::perms(0640));
  const bool attributes = ::setxattr(book_.c_str(), "user.note", "kept", 4, 0) == 0;
  // The ACL in the kernel's form: user::rw- user:4242:r-- group::r-- mask::r-- other::---.
  struct AclEntry {
    std::uint16_t tag, perm;
    std::uint32_t id;
  };
  const std::uint32_t version = 2;
  const AclEntry entries[] = {
      {0x01, 6, ~0u}, {0x02, 4, 4242}, {0x04, 4, ~0u}, {0x10, 4, ~0u}, {0x20, 0, ~0u}};
  std::string acl(reinterpret_cast<const char*>(&version), sizeof version);
  acl.append(reinterpret_cast<const char*>(entries), sizeof entries);
  const bool acls =
      ::setxattr(book_.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(book_.c_str(), kNobody, kNobody), 0);
  }
  const struct stat before = Stat(book_);
  const std::string acl_before = Attribute(book_, "system.posix_acl_access");

  platform::FileError error;
  ASSERT_TRUE(Save(book_, "new", &error)) << error.reason;
  EXPECT_EQ(ReadFile(book_), "new\r\n");
  const struct stat after = Stat(book_);
  EXPECT_NE(after.st_ino, before.st_ino) << "a file of one name is replaced in one rename";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  if (attributes) {
    EXPECT_EQ(Attribute(book_, "user.note"), "kept");
  }
  if (acls) {
    EXPECT_EQ(Attribute(book_, "system.posix_acl_access"), acl_before);
  }
  EXPECT_EQ(FileNames(root_), std::vector<std::string>{"book.txt"});
  if (!attributes || !acls || !root) {
    GTEST_SKIP() << "checked only in part: " << (attributes ? "" : "no user attributes, ")
                 << (acls ? "" : "no ACLs, ") << (root ? "" : "not root, so no other owner");
  }
}

// Where no new file can take the old one's place the old file is written in place and stays the
// same file: one with a second hard link, one in a folder that takes no new file, and one whose
// owner this user cannot give to a new file.
TEST_F(SaveFileTest, WritesInPlaceWhereNoNewFileCanReplaceTheOld) {
  struct Case {
    const char* name;
    fs::perms folder_mode;
    bool second_link;
    bool other_owner;  // needs root to set up
  };
  const Case cases[] = {{"HardLinks", fs::perms(0755), true, false},
                        {"ReadOnlyFolder", fs::perms(0555), false, false},
                        {"AnotherUsersFile", fs::perms(0777), false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.other_owner && ::geteuid() != 0) {
      std::cout << c.name << " skipped: only root can give a file to another user\n";
      continue;
    }
    const fs::path folder = root_ / c.name;
    const fs::path book = folder / "book.txt";
    fs::create_directory(folder);
    WriteFile(book, "the old text, longer than the new\r\n");
    fs::permissions(book, fs::perms(0666));
    if (c.second_link) fs::create_hard_link(book, folder / "link.txt");
    if (c.other_owner) {
      ASSERT_EQ(::chown(book.c_str(), 4242, 4242), 0);
    }
    fs::permissions(folder, c.folder_mode);
    const struct stat before = Stat(book);

    platform::FileError error;
    bool saved = false;
    {
      const Unprivileged as_nobody;
      saved = Save(book, "new", &error);
    }
    ASSERT_TRUE(saved) << error.reason;
    EXPECT_EQ(ReadFile(book), "new\r\n");
    const struct stat after = Stat(book);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, before.st_nlink);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    if (c.second_link) {
      EXPECT_EQ(ReadFile(folder / "link.txt"), "new\r\n");
    }
    EXPECT_EQ(FileNames(folder).size(), c.second_link ? 2u : 1u);
    // The copy of the old text went once the new text was on the disk.
    EXPECT_EQ(FileNames(state_ / "quillory"), std::vector<std::string>{});
  }
}

// A name is the system's bytes, which need not be UTF-8: the save writes that very file, whether
// it makes it, replaces it or writes it in place, and leaves no other file beside it; the marked
// leftover of an earlier save that was cut off goes.
TEST_F(SaveFileTest, WritesTheFileOfItsOwnNameWhateverItsBytes) {
  const struct {
    const char* kind;
    const char* name;
  } names[] = {
      {"plain", "book.txt"}, {"Latin-1", "caf\xE9.txt"}, {"no characters", "\xFF\xFE.txt"}};
  enum class Before { kNoFile, kOneName, kTwoLinks };
  const struct {
    const char* kind;
    Before before;
  } befores[] = {{"new file", Before::kNoFile},
                 {"replaced", Before::kOneName},
                 {"in place", Before::kTwoLinks}};
  bool marked = true;
  int number = 0;
  for (const auto& [name_kind, name] : names) {
    for (const auto& [kind, before] : befores) {
      SCOPED_TRACE(std::string(name_kind) + " name, " + kind);
      const fs::path folder = root_ / std::to_string(++number);
      fs::create_directory(folder);
      const fs::path book = folder / name;
      std::vector<std::string> expected = {name};
      if (before != Before::kNoFile) WriteFile(book, "the old text\r\n");
      if (before == Before::kTwoLinks) {
        fs::create_hard_link(book, folder / "link.txt");
        expected.push_back("link.txt");
      }
      const fs::path leftover = folder / (std::string(name) + ".Xy12Zq");
      WriteFile(leftover, "the new text of a save cut off");
      marked = marked && ::setxattr(leftover.c_str(), "user.quillory.unsaved", "", 0, 0) == 0;
      if (!marked) expected.push_back(leftover.filename().string());
      std::sort(expected.begin(), expected.end());

      platform::FileError error;
      ASSERT_TRUE(Save(book, "new", &error)) << error.reason;
      EXPECT_EQ(FileNames(folder), expected);
      EXPECT_EQ(ReadFile(book), "new\r\n");
      if (before == Before::kNoFile) {
        // A new file has the mode any program's new file has here.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        EXPECT_EQ(Stat(book).st_mode & 07777, 0666 & ~mask);
      }
      if (before == Before::kTwoLinks) {
        EXPECT_EQ(ReadFile(folder / "link.txt"), "new\r\n");
      }
    }
  }
  if (!marked) GTEST_SKIP() << "no user attributes here, so leftovers keep no mark and stay";
}

// A file that this user may not write is not replaced, though its folder would allow it.
TEST_F(SaveFileTest, RefusesAFileThisUserMayNotWrite) {
  fs::permissions(root_, fs::perms(0777));
  WriteFile(book_, "old\r\n");
  fs::permissions(book_, fs::perms(0444));
  platform::FileError error;
  bool saved = false;
  {
    const Unprivileged as_nobody;
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    saved = Save(book_, "new", &error);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(error.reason, "Permission denied");
  EXPECT_EQ(ReadFile(book_), "old\r\n");
  EXPECT_EQ(FileNames(root_), std::vector<std::string>{"book.txt"});
}

}  // namespace
}  // namespace quillory::qt
