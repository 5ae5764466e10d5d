// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/readablefile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/tempfolder.h"

namespace quillory::platform {
namespace {

class ReadableFileTest : public ::testing::Test {
 protected:
  support::TempFolder folder_;
  const std::filesystem::path dir_ = folder_.path();
};

std::string ReadAll(ReadableFile& file) {
  std::string bytes;
  char block[7];
  for (long n; (n = file.Read(block, sizeof block, nullptr)) > 0;) bytes.append(block, n);
  return bytes;
}

// Anything but a regular file is refused at once, with a reason that names what it is: reading a
// pipe would wait for a writer, and a device has no end.
TEST_F(ReadableFileTest, RefusesWhatIsNotARegularFile) {
  const auto pipe = (dir_ / "pipe").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const auto link = (dir_ / "link to zero").string();
  std::filesystem::create_symlink("/dev/zero", link);
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {{pipe, "Is a named pipe, not a regular file"},
                        {"/dev/zero", "Is a device, not a regular file"},
                        {"/dev/urandom", "Is a device, not a regular file"},
                        {link, "Is a device, not a regular file"},
                        {dir_.string(), "Is a directory"}};
  for (const Case& c : cases) {
    FileError error;
    EXPECT_FALSE(ReadableFile::Open(c.path, &error)) << c.path;
    EXPECT_EQ(error.path, c.path);
    EXPECT_EQ(error.reason, c.reason);
  }
  // A link to a regular file is that file.
  const auto target = folder_.Write("target.txt", "text\nmore than one block\n");
  const auto text_link = (dir_ / "link to text").string();
  std::filesystem::create_symlink(target, text_link);
  FileError error;
  auto file = ReadableFile::Open(text_link, &error);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->Size(), 25u);
  EXPECT_EQ(ReadAll(*file), "text\nmore than one block\n");
}

TEST_F(ReadableFileTest, FailuresCarryThePathAndTheSystemsReason) {
  const auto missing = (dir_ / "missing.txt").string();
  const auto folder = dir_.string();
  struct Case {
    std::string path;
    std::string reason;
  };
  std::vector<Case> cases{{missing, "No such file or directory"}, {folder, "Is a directory"}};
  if (::geteuid() != 0) {  // root reads every file whatever its mode
    const auto locked = folder_.Write("locked.txt", "x");
    ::chmod(locked.c_str(), 0);
    cases.push_back({locked, "Permission denied"});
  }
  for (const Case& c : cases) {
    FileError error;
    EXPECT_FALSE(ReadableFile::Open(c.path, &error)) << c.path;
    EXPECT_EQ(error.path, c.path);
    EXPECT_EQ(error.reason, c.reason);
  }
}

// A second reading at chosen places, wherever the first has come, and whether the file is still
// the one that was opened: the same length and time of the last change.
TEST_F(ReadableFileTest, ReadsAtAnOffsetAndTellsWhetherTheFileChanged) {
  const std::filesystem::path path = dir_ / "book.txt";
  support::WriteFile(path, "0123456789");
  const auto file = ReadableFile::Open(path.string(), nullptr);
  ASSERT_TRUE(file);
  EXPECT_EQ(ReadAll(*file), "0123456789");
  char bytes[8] = {};
  EXPECT_EQ(file->ReadAt(3, bytes, 4, nullptr), 4);
  EXPECT_EQ(std::string(bytes, 4), "3456");
  EXPECT_EQ(file->ReadAt(8, bytes, 8, nullptr), 2);  // short only at the end
  EXPECT_EQ(std::string(bytes, 2), "89");
  EXPECT_TRUE(file->Unchanged());

  // Rewritten with as many bytes: only the time of the change tells.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
  support::WriteFile(path, "abcdefghij");
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_FALSE(file->Unchanged());
}

}  // namespace
}  // namespace quillory::platform
