// SPDX-License-Identifier: GPL-3.0-or-later
// Saves that do not finish: a process killed at each moment of a save that matters, and at random
// moments, while it saves, and a disk that fills up part way. After each the file holds its old
// text or its new text whole, and the next save that succeeds leaves nothing beside it.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "qt/savefile.h"
#include "support/childprocess.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

namespace fs = std::filesystem;
using support::FileNames;
using support::ReadFile;
using support::WriteFile;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kTextBytes = 4 << 20;
constexpr int kKills = 40;

// The text of save number `generation`: every line names its generation, so that a file mixed of
// two saves, or cut short, is told from either whole.
std::string Text(int generation, std::size_t size = kTextBytes) {
  const std::string line =
      "Line of save " + std::to_string(generation) + ", the same words over and over again.\r\n";
  std::string text;
  text.reserve(size + line.size());
  while (text.size() < size) text += line;
  text.resize(size);
  return text;
}

std::string Saved(const std::string& text) { return text + "\r\n"; }

unsigned Seed() {
  const char* text = std::getenv("QUILLORY_TEST_SEED");
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : 20240607u;
}

// The save child, started with its standard output and error on pipes; with `stop_at`, it stops
// itself at that moment of the save.
class SaveChild : public support::ChildProcess {
 public:
  SaveChild(const std::vector<std::string>& args, const std::string& stop_at,
            const std::vector<std::string>& environment)
      : ChildProcess(SAVE_CHILD, args, Environment(stop_at, environment)) {}

  // True once the child has read its text and is about to save it.
  bool WaitUntilReady() { return Read(6) == "ready\n"; }

 private:
  static Options Environment(const std::string& stop_at,
                             const std::vector<std::string>& environment) {
    Options options;
    if (!stop_at.empty()) options.environment.push_back("QUILLORY_SAVE_STOP=" + stop_at);
    options.environment.insert(options.environment.end(), environment.begin(), environment.end());
    return options;
  }
};

class InterruptedSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(texts_);
    fs::create_directory(folder_);
    // The saves, the test's own and its children's, keep old texts here.
    ::setenv("XDG_STATE_HOME", state_.c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }

  // Starts a child that saves `text` over the book, waiting until it is about to save; with
  // `environment` ("NAME=value") added to its own.
  std::unique_ptr<SaveChild> StartSave(const std::string& text, const fs::path& target,
                                       const std::string& limit = {},
                                       const std::string& stop_at = {},
                                       const std::vector<std::string>& environment = {}) {
    WriteFile(texts_ / "source", text);
    std::vector<std::string> args = {(texts_ / "source").string(), target.string()};
    if (!limit.empty()) args.push_back(limit);
    auto child = std::make_unique<SaveChild>(args, stop_at, environment);
    EXPECT_TRUE(child->started());
    EXPECT_TRUE(child->WaitUntilReady());
    return child;
  }

  // What the file the save `pid` holds open in the book's folder, other than `book`, holds: the
  // new file of a save that is not yet linked into the folder.
  std::optional<std::string> OpenNewFile(pid_t pid, const fs::path& book) const {
    const fs::path fds = fs::path("/proc") / std::to_string(pid) / "fd";
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(fds, ignored)) {
      const std::string target = fs::read_symlink(entry.path(), ignored).string();
      if (target.starts_with(folder_.string() + "/") && target != book.string()) {
        return ReadFile(entry.path());
      }
    }
    return std::nullopt;
  }

  support::TempFolder temp_;
  const fs::path root_ = temp_.path();
  const fs::path texts_ = root_ / "texts";
  const fs::path folder_ = root_ / "book";
  const fs::path book_ = folder_ / "book.txt";
  const fs::path state_ = root_ / "state";
};

// A save killed at each moment that matters, for a book of one name (saved into a new file that
// replaces it) and one of two hard links (written in place, its old text kept aside meanwhile),
// under a plain name and under names that are not UTF-8. While the save stands still there, the
// files show that it is where it says; once it is killed, a new file leaves the book's old or new
// text whole, and a book written in place part way has its old text offered back, which restores
// it. The next save finishes and leaves nothing beside the book or in the state folder.
TEST_F(InterruptedSaveTest, ASaveKilledAtEachMomentLeavesWhatThatMomentPromises) {
  enum class Book { kOld, kNew, kNewTextFirst };
  struct Moment {
    const char* point;
    int links;
    Book book;              // the book while the save is stopped, and after the kill
    const char* temporary;  // what the new file beside the book holds: "" none, "text", "all"
    const char* kept;       // what the state folder holds: "" nothing, ".part", ".kept"
    bool offered;           // the old text is offered back after the kill
  };
  const Moment moments[] = {
      {"temporary-partial", 1, Book::kOld, "text", "", false},
      {"temporary-written", 1, Book::kOld, "all", "", false},
      {"before-rename", 1, Book::kOld, "all", "", false},
      {"after-rename", 1, Book::kNew, "", "", false},
      {"in-place-claimed", 2, Book::kOld, "", "", false},
      {"in-place-keeping", 2, Book::kOld, "", ".part", false},
      {"in-place-kept", 2, Book::kOld, "", ".kept", false},
      // Written in place, the book is only as far as the write got: the price of keeping its
      // links. The kept copy has the old text.
      {"in-place-partial", 2, Book::kNewTextFirst, "", ".kept", true},
      {"in-place-written", 2, Book::kNew, "", ".kept", false},
      {"in-place-synced", 2, Book::kNew, "", ".kept", false},
  };
  constexpr std::size_t kSize = 100000;
  const fs::path link = folder_ / "link.txt";
  const fs::path kept_folder = state_ / "quillory";
  const auto kept_names = [&] {
    return fs::exists(kept_folder) ? FileNames(kept_folder) : std::vector<std::string>{};
  };
  const struct {
    const char* kind;
    const char* name;
  } books[] = {
      {"plain", "book.txt"}, {"Latin-1", "caf\xE9.txt"}, {"no characters", "\xFF\xFE.txt"}};
  int generation = 0;
  for (const auto& [kind, name] : books) {
    const fs::path book = folder_ / name;
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::string(kind) + " name, " + m.point);
      for (const auto& entry : fs::directory_iterator(folder_)) fs::remove(entry.path());
      // The old text is the longer, so that a part written in place is told from the whole.
      const std::string old_text = Text(++generation, 2 * kSize);
      WriteFile(book, Saved(old_text));
      if (m.links == 2) fs::create_hard_link(book, link);
      std::vector<std::string> names = {name};
      if (m.links == 2) names.push_back("link.txt");
      std::sort(names.begin(), names.end());
      const std::string new_text = Text(++generation, kSize);

      const auto expect_book = [&] {
        const std::string now = ReadFile(book);
        switch (m.book) {
          case Book::kOld:
            EXPECT_TRUE(now == Saved(old_text)) << now.size() << " bytes";
            break;
          case Book::kNew:
            EXPECT_TRUE(now == Saved(new_text)) << now.size() << " bytes";
            break;
          case Book::kNewTextFirst:
            EXPECT_TRUE(now.starts_with(new_text) && now != Saved(new_text) &&
                        now != Saved(old_text))
                << now.size() << " bytes";
            break;
        }
        if (m.links == 2) {
          EXPECT_TRUE(ReadFile(link) == now);
        }
        const std::vector<std::string> kept = kept_names();
        if (*m.kept == '\0') {
          EXPECT_TRUE(kept.empty()) << kept.front();
        } else {
          ASSERT_EQ(kept.size(), 1u);
          EXPECT_TRUE(kept.front().ends_with(m.kept)) << kept.front();
        }
      };
      {
        auto child = StartSave(new_text, book, {}, m.point);
        ASSERT_TRUE(child->WaitUntilStopped()) << "the save never came there: " << child->Errors();
        expect_book();
        std::vector<std::string> beside;
        for (const std::string& name : FileNames(folder_)) {
          if (std::find(names.begin(), names.end(), name) == names.end()) beside.push_back(name);
        }
        if (*m.temporary == '\0') {
          EXPECT_TRUE(beside.empty()) << beside.front();
        } else {
          // Named beside the book, or without a name yet where the system lets a file be made so.
          ASSERT_LE(beside.size(), 1u);
          const std::optional<std::string> held =
              beside.empty() ? OpenNewFile(child->pid(), book) : ReadFile(folder_ / beside.front());
          ASSERT_TRUE(held);
          EXPECT_TRUE(*held == (std::string(m.temporary) == "all" ? Saved(new_text) : new_text))
              << held->size() << " bytes";
        }
        child->Kill();
        EXPECT_TRUE(WIFSIGNALED(child->Wait()));
      }
      expect_book();
      if (m.links == 2) {
        EXPECT_EQ(fs::hard_link_count(book), 2u);
      }

      // When the book is next opened: the old text, if the book holds neither text whole.
      const std::optional<KeptText> offered = FindKeptText(book.string());
      EXPECT_EQ(offered.has_value(), m.offered);
      if (offered) {
        EXPECT_TRUE(offered->text.toStdString() == Saved(old_text)) << offered->text.size();
        platform::FileError error;
        const std::string cut = ReadFile(book);
        std::string replaced;
        ASSERT_EQ(RestoreKeptText(link.string(), *offered, &error, &replaced), SaveStatus::kSaved)
            << error.reason;
        EXPECT_TRUE(ReadFile(book) == Saved(old_text));
        EXPECT_EQ(fs::hard_link_count(book), 2u);
        EXPECT_FALSE(FindKeptText(book.string()));
        // What the restore wrote over is kept, and never offered as a text to put back.
        const std::string kept_cut = ReadFile(replaced);
        EXPECT_TRUE(kept_cut.ends_with("\n\n" + cut)) << kept_cut.size() << " bytes";
        fs::remove(replaced);
      }
      // A kept copy was found no longer needed, or restored, and is gone; one that was not finished
      // waits for the next save.
      EXPECT_EQ(kept_names().empty(), std::string(m.kept) != ".part");

      auto child = StartSave(Text(++generation, kSize), book);
      ASSERT_EQ(child->Wait(), 0) << child->Errors();
      EXPECT_TRUE(ReadFile(book) == Saved(Text(generation, kSize)));
      if (m.links == 2) {
        EXPECT_TRUE(ReadFile(link) == ReadFile(book));
      }
      EXPECT_EQ(FileNames(folder_), names);
      EXPECT_EQ(kept_names(), std::vector<std::string>{});
    }
  }
}

// Where a new file cannot be named later (without /proc, as in some containers), it is named
// beside the book from the start, after the book's own bytes, and marked: a save killed then leaves
// it there, and the next save, named so too, removes it.
TEST_F(InterruptedSaveTest, WithoutProcTheNewFileIsNamedBesideTheBookUntilTheRename) {
  const std::string name = "caf\xE9.txt";
  const fs::path book = folder_ / name;
  const std::string old_text = Saved(Text(1, 1000));
  WriteFile(book, old_text);
  const std::vector<std::string> without_proc = {"QUILLORY_SAVE_WITHOUT_PROC=1"};
  {
    auto child = StartSave(Text(2, 100000), book, {}, "temporary-written", without_proc);
    if (!child->WaitUntilStopped()) {
      const int status = child->Wait();
      if (WIFEXITED(status) && WEXITSTATUS(status) == 3) GTEST_SKIP() << child->Errors();
      FAIL() << "the save never came there: " << child->Errors();
    }
    std::vector<std::string> beside = FileNames(folder_);
    std::erase(beside, name);
    ASSERT_EQ(beside.size(), 1u);
    EXPECT_TRUE(beside.front().starts_with(name + '.') && beside.front().size() == name.size() + 7)
        << beside.front();
    EXPECT_TRUE(ReadFile(folder_ / beside.front()) == Saved(Text(2, 100000)));
    EXPECT_GE(::getxattr((folder_ / beside.front()).c_str(), "user.quillory.unsaved", nullptr, 0),
              0);
    EXPECT_TRUE(ReadFile(book) == old_text);
    child->Kill();
    EXPECT_TRUE(WIFSIGNALED(child->Wait()));
  }
  auto child = StartSave(Text(3, 100000), book, {}, {}, without_proc);
  ASSERT_EQ(child->Wait(), 0) << child->Errors();
  EXPECT_TRUE(ReadFile(book) == Saved(Text(3, 100000)));
  EXPECT_EQ(FileNames(folder_), std::vector<std::string>{name});
}

TEST_F(InterruptedSaveTest, AKilledSaveLeavesTheOldOrTheNewTextWhole) {
  const unsigned seed = Seed();
  std::cout << "seed " << seed << " (set QUILLORY_TEST_SEED to replay)\n";
  std::mt19937 random(seed);

  int generation = 0;
  WriteFile(book_, Saved(Text(generation)));

  // How long a whole save takes here, so that the kills fall across all of it.
  std::chrono::microseconds save_time;
  {
    auto child = StartSave(Text(++generation), book_);
    const auto started = Clock::now();
    ASSERT_EQ(child->Wait(), 0) << child->Errors();
    save_time = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - started);
  }
  ASSERT_EQ(ReadFile(book_), Saved(Text(generation)));

  int kept_old = 0, took_new = 0, finished = 0, left_behind = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    const int old_generation = generation;
    const std::chrono::microseconds delay(
        std::uniform_int_distribution<long>(0, save_time.count() * 5 / 4)(random));
    {
      auto child = StartSave(Text(old_generation + 1), book_);
      std::this_thread::sleep_for(delay);
      child->Kill();
      const int status = child->Wait();
      if (WIFEXITED(status)) {
        ASSERT_EQ(WEXITSTATUS(status), 0) << child->Errors();
        ++finished;
      }
    }
    if (FileNames(folder_).size() > 1) ++left_behind;  // for the next save to remove
    const std::string after = ReadFile(book_);
    if (after == Saved(Text(old_generation + 1))) {
      generation = old_generation + 1;
      ++took_new;
    } else {
      ASSERT_TRUE(after == Saved(Text(old_generation)))
          << "neither the old text nor the new one: " << after.size() << " bytes";
      ++kept_old;
    }

    // The next save goes through and cleans up after the one killed.
    auto child = StartSave(Text(++generation), book_);
    ASSERT_EQ(child->Wait(), 0) << child->Errors();
    ASSERT_TRUE(ReadFile(book_) == Saved(Text(generation)));
    ASSERT_EQ(FileNames(folder_), std::vector<std::string>{"book.txt"});
  }
  std::cout << kKills << " saves killed after 0 to " << save_time.count() * 5 / 4
            << " us: " << kept_old << " left the old text, " << took_new - finished
            << " the new one, " << finished << " had finished; " << left_behind
            << " left a temporary file\n";
  RecordProperty("kept_old", kept_old);
  RecordProperty("took_new", took_new);
}

// A save that runs out of room is reported as failed and leaves the old file as it was: on a file
// system that fills up, and for a process whose files may not grow past a limit.
TEST_F(InterruptedSaveTest, ASaveOntoAFullDiskFailsAndKeepsTheOldFile) {
  struct Disk {
    const char* name;
    bool small_file_system;  // a tmpfs of 1 MB, made when the system lets the test mount it
    const char* limit;       // otherwise a file size limit for the saving process
  };
  const Disk disks[] = {{"FileSizeLimit", false, "65536"}, {"SmallFileSystem", true, ""}};
  for (const Disk& disk : disks) {
    SCOPED_TRACE(disk.name);
    fs::path folder = folder_;
    bool mounted = false;
    if (disk.small_file_system) {
      folder = root_ / "small";
      fs::create_directory(folder);
      mounted = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
      if (!mounted) {
        std::cout << "no tmpfs could be mounted here (" << std::strerror(errno)
                  << "); the file size limit stands in for it\n";
        continue;
      }
    }
    const fs::path book = folder / "book.txt";
    const std::string old = Saved(Text(1, 20000));
    WriteFile(book, old);

    auto child = StartSave(Text(2, 2 << 20), book, disk.limit);
    const int status = child->Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string errors = child->Errors();
    EXPECT_NE(errors.find(book.string()), std::string::npos) << errors;
    EXPECT_TRUE(ReadFile(book) == old);
    EXPECT_EQ(FileNames(folder), std::vector<std::string>{"book.txt"});

    if (mounted) ::umount2(folder.c_str(), MNT_DETACH);
  }
}

// A tmpfs of its own, where the system lets the test mount one, that can be filled up to a given
// number of free pages.
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& folder) : folder_(folder) {
    fs::create_directory(folder);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=512k") == 0;
    if (!mounted_) why_ = std::strerror(errno);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  static std::size_t PageSize() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

  // Fills the disk with one file until `pages` pages are left free; false when that failed.
  bool LeaveFree(std::size_t pages) {
    const fs::path filler = folder_ / "filler";
    std::FILE* file = std::fopen(filler.c_str(), "wb");
    if (!file) return false;
    std::setvbuf(file, nullptr, _IONBF, 0);
    const std::string block(PageSize(), 'f');
    std::size_t filled = 0;
    while (std::fwrite(block.data(), 1, block.size(), file) == block.size()) filled += block.size();
    std::fclose(file);
    if (filled < pages * PageSize()) return false;
    fs::resize_file(filler, filled - pages * PageSize());
    struct statvfs disk {};
    return ::statvfs(folder_.c_str(), &disk) == 0 &&
           disk.f_bavail * disk.f_bsize == pages * PageSize();
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
  std::string why_;
};

// Saves of every size from one byte up, onto a disk with no room or a little too little, for a book
// with one name (replaced by a new file) and one with a second hard link (written in place). Small
// saves matter most: they sit in a write buffer until the end. A save fails unless it fits, and a
// failed save leaves the old file as it was, with nothing beside it.
TEST_F(InterruptedSaveTest, ASaveOfAnySizeFailsUnlessItFitsAndKeepsTheOldFile) {
  const std::size_t sizes[] = {1, 100, 4096, 16380, 16384, 65536};
  const std::string old = Saved(Text(1, 10));
  const std::size_t page = SmallDisk::PageSize();
  const auto pages = [&](std::size_t bytes) { return (bytes + page - 1) / page; };

  struct Case {
    std::size_t size;
    int links;
  };
  std::vector<Case> cases;
  for (const int links : {1, 2}) {
    for (const std::size_t size : sizes) cases.push_back({size, links});
  }

  const auto expect_kept = [&](const fs::path& folder, int links, std::vector<std::string> others) {
    const fs::path book = folder / "book.txt";
    EXPECT_TRUE(ReadFile(book) == old);
    EXPECT_EQ(fs::hard_link_count(book), static_cast<std::uintmax_t>(links));
    others.push_back("book.txt");
    if (links == 2) others.push_back("link.txt");
    std::sort(others.begin(), others.end());
    EXPECT_EQ(FileNames(folder), others);
  };
  const auto make_book = [&](const fs::path& folder, int links) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove(entry.path());
    WriteFile(folder / "book.txt", old);
    if (links == 2) fs::create_hard_link(folder / "book.txt", folder / "link.txt");
  };

  // A process whose files may not grow so far: no room at all, or one byte too little.
  for (const Case& c : cases) {
    const std::size_t saved = c.size + 2;
    for (const std::size_t limit : {std::size_t{0}, saved - 1}) {
      SCOPED_TRACE("file size limit " + std::to_string(limit) + ", " + std::to_string(c.size) +
                   " bytes, " + std::to_string(c.links) + " links");
      make_book(folder_, c.links);
      auto child = StartSave(Text(2, c.size), book_, std::to_string(limit));
      const int status = child->Wait();
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), 1);
      const std::string errors = child->Errors();
      EXPECT_NE(errors.find(book_.string() + ": File too large"), std::string::npos) << errors;
      expect_kept(folder_, c.links, {});
    }
  }

  // A file system that is full but for no page or a page too few.
  SmallDisk disk(root_ / "small");
  if (!disk.mounted()) {
    GTEST_SKIP() << "no tmpfs could be mounted here (" << disk.why()
                 << "); the file size limit stood in for it";
  }
  const fs::path folder = root_ / "small";
  const fs::path book = folder / "book.txt";
  for (const Case& c : cases) {
    const std::size_t needed_new = pages(c.size + 2);
    // A new file needs room for all of its text, a rewrite in place only for what the old lacks.
    const std::size_t needed = c.links == 1 ? needed_new : needed_new - pages(old.size());
    std::vector<std::size_t> frees = {0};
    if (needed_new > 1) frees.push_back(needed_new - 1);
    for (const std::size_t free : frees) {
      SCOPED_TRACE("tmpfs with " + std::to_string(free) + " pages free, " + std::to_string(c.size) +
                   " bytes, " + std::to_string(c.links) + " links");
      make_book(folder, c.links);
      ASSERT_TRUE(disk.LeaveFree(free));
      platform::FileError error;
      const std::string text = Text(2, c.size);
      const bool saved =
          SaveTextFile(book.string(), QByteArray(text.data(), static_cast<qsizetype>(text.size())),
                       LineEnd::kCrLf, &error) == SaveStatus::kSaved;
      if (free >= needed) {
        EXPECT_TRUE(saved) << error.reason;
        EXPECT_TRUE(ReadFile(book) == Saved(text));
        EXPECT_EQ(fs::hard_link_count(book), static_cast<std::uintmax_t>(c.links));
      } else {
        EXPECT_FALSE(saved);
        EXPECT_EQ(error.path, book.string());
        EXPECT_EQ(error.reason, "No space left on device");
        expect_kept(folder, c.links, {"filler"});
      }
      if (c.links == 2) {
        EXPECT_TRUE(ReadFile(folder / "link.txt") == ReadFile(book));
      }
    }
  }
}

// A leftover of a killed save carries a mark; the next save removes it, and nothing that merely
// looks like one.
TEST_F(InterruptedSaveTest, TheNextSaveRemovesMarkedLeftoversOnly) {
  const char kMark[] = "user.quillory.unsaved";
  const auto make = [&](const char* name, bool marked) {
    WriteFile(folder_ / name, "bytes");
    return !marked || ::setxattr((folder_ / name).c_str(), kMark, "", 0, 0) == 0;
  };
  ASSERT_TRUE(make("book.txt", false));
  if (!make("book.txt.Xy12Zq", true)) GTEST_SKIP() << "no user attributes on this file system";
  ASSERT_TRUE(make("book.txt.backup", false));
  ASSERT_TRUE(make("other.txt.Ab34Cd", true));
  ASSERT_TRUE(make("book.txt.Ab34Cd.old", true));

  platform::FileError error;
  ASSERT_EQ(SaveTextFile(book_.string(), "new", LineEnd::kCrLf, &error), SaveStatus::kSaved)
      << error.reason;

  EXPECT_EQ(FileNames(folder_), (std::vector<std::string>{"book.txt", "book.txt.Ab34Cd.old",
                                                          "book.txt.backup", "other.txt.Ab34Cd"}));
  EXPECT_EQ(ReadFile(book_), "new\r\n");
  // The saved file itself keeps no mark.
  EXPECT_LT(::getxattr(book_.c_str(), kMark, nullptr, 0), 0);
  EXPECT_EQ(errno, ENODATA);
}

}  // namespace
}  // namespace quillory::qt
