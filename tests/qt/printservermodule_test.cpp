// SPDX-License-Identifier: GPL-3.0-or-later
// The print server's questions go through a module loaded on the first of them, found beside the
// program; a program without it says which file is missing, and still prints into PDF files. A
// module that others could have put there or changed is never loaded, nor one found from the
// current folder: it would run with all of the user's rights.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "qt/printserver.h"
#include "support/tempfolder.h"

namespace quillory::qt {
namespace {

bool Mapped(std::string_view library) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

TEST(PrintServerModuleTest, LibcupsComesWithTheModuleOnTheFirstQuestion) {
  ASSERT_FALSE(Mapped("/libcups.so"));
  ASSERT_FALSE(Mapped("/quillory/printserver.so"));
  // Where the server is looked for is libcups' answer, never empty.
  EXPECT_FALSE(printserver::Address().empty());
  EXPECT_TRUE(Mapped("/quillory/printserver.so"));
  EXPECT_TRUE(Mapped("/libcups.so"));
}

struct ToolRun {
  int status = -1;
  std::string err;
};

ToolRun RunTool(const std::filesystem::path& tool, const std::vector<std::string>& args,
                const std::filesystem::path& err_file) {
  const pid_t child = fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(tool.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    if (!freopen(err_file.c_str(), "w", stderr)) _exit(126);
    execv(tool.c_str(), argv.data());
    _exit(127);
  }
  ToolRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  std::ifstream in(err_file);
  run.err.assign(std::istreambuf_iterator<char>(in), {});
  return run;
}

TEST(PrintServerModuleTest, WithoutItTheToolSaysWhichFileIsMissingAndStillWritesPdfs) {
  const support::TempFolder folder;
  const std::filesystem::path dir = folder.path();
  // booklet-print alone in a bin folder of its own: no module beside it.
  std::filesystem::create_directories(dir / "bin");
  const std::filesystem::path tool = dir / "bin" / "booklet-print";
  std::filesystem::copy_file(BOOKLET_PRINT, tool);
  std::ofstream(dir / "book.txt") << "Once upon a time\n";

  const ToolRun printed = RunTool(tool, {(dir / "book.txt").string(), "1"}, dir / "err1");
  EXPECT_EQ(printed.status, 1);
  EXPECT_NE(printed.err.find("printserver.so"), std::string::npos) << printed.err;

  const ToolRun pdf = RunTool(
      tool, {(dir / "book.txt").string(), "1", "--pdf", (dir / "page.pdf").string()}, dir / "err2");
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  EXPECT_GT(std::filesystem::file_size(dir / "page.pdf"), 0u);
}

// A copy of the program in X/bin looks for its module in X/lib/quillory: the planted one there
// runs only where nobody but the user and root could have put it there, and is then told as a
// module of another version. Everywhere else the message names the file and why it was not
// loaded, says what can help, and PDF files still print.
TEST(PrintServerModuleTest, AModuleOthersCouldHavePutThereIsNotLoaded) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    void (*arrange)(const fs::path& dir);
    bool runs;         // whether the planted module is loaded
    const char* said;  // in the message, after the module's name
    bool needs_root = false;
  };
  const Case cases[] = {
      {"OnlyTheUsersFolders", [](const fs::path&) {}, true,
       "was not loaded (it belongs to another version of the program)"},
      {"AFolderAllMayWrite", [](const fs::path& dir) { fs::permissions(dir, fs::perms::all); },
       false, "was not loaded (other users may write in its folder DIR)"},
      {"AModuleItsGroupMayWrite",
       [](const fs::path& dir) {
         fs::permissions(dir / "lib/quillory/printserver.so", fs::perms::group_write,
                         fs::perm_options::add);
       },
       false, "was not loaded (other users may change it)"},
      {"AFolderOfAStrangerInASharedOne",
       [](const fs::path& dir) {
         // As in /tmp: anyone may make a folder there, which is then theirs.
         fs::permissions(dir, fs::perms::all | fs::perms::sticky_bit);
         ASSERT_EQ(::chown((dir / "lib").c_str(), 65534, 65534), 0);
       },
       false, "was not loaded (its folder DIR/lib belongs to another user)", true},
      {"NotARegularFile",
       [](const fs::path& dir) {
         fs::remove(dir / "lib/quillory/printserver.so");
         fs::create_directory(dir / "lib/quillory/printserver.so");
       },
       false, "was not loaded (it is not a regular file)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needs_root && ::geteuid() != 0) continue;  // only root can give a folder away
    const support::TempFolder folder;
    const fs::path dir = folder.path();
    fs::create_directories(dir / "bin");
    fs::create_directories(dir / "lib/quillory");
    const fs::path tool = dir / "bin/booklet-print";
    fs::copy_file(BOOKLET_PRINT, tool);
    fs::copy_file(PLANTED_MODULE, dir / "lib/quillory/printserver.so");
    std::ofstream(dir / "book.txt") << "Once upon a time\n";
    const fs::path mark = dir / "mark";
    ::setenv("QUILLORY_PLANTED_MARK", mark.c_str(), 1);
    c.arrange(dir);

    const ToolRun printed = RunTool(tool, {(dir / "book.txt").string(), "1"}, dir / "err1");
    EXPECT_EQ(fs::exists(mark), c.runs);
    EXPECT_EQ(printed.status, 1);
    std::string said = c.said;
    if (const std::size_t at = said.find("DIR"); at != std::string::npos) {
      said.replace(at, 3, dir.string());
    }
    EXPECT_NE(printed.err.find("the program's print server module \"" + dir.string() +
                               "/lib/quillory/printserver.so\" " + said),
              std::string::npos)
        << printed.err;
    EXPECT_NE(printed.err.find("Reinstall the program"), std::string::npos) << printed.err;
    EXPECT_EQ(printed.err.find("print again"), std::string::npos) << printed.err;

    fs::remove(mark);
    const ToolRun pdf =
        RunTool(tool, {(dir / "book.txt").string(), "1", "--pdf", (dir / "page.pdf").string()},
                dir / "err2");
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_FALSE(fs::exists(mark));
    EXPECT_GT(fs::file_size(dir / "page.pdf"), 0u);
    // The folders go back to the user, so that the test's folder can be removed.
    fs::permissions(dir, fs::perms::owner_all);
  }
  ::unsetenv("QUILLORY_PLANTED_MARK");
}

// Where the system does not say where the program is (no /proc, as in some containers), the
// module is not looked for from the current folder: a planted ../lib/quillory/printserver.so
// beside it stays unloaded, and the message names the installed module.
TEST(PrintServerModuleTest, WithoutProcNoModuleIsLoadedFromTheCurrentFolder) {
  namespace fs = std::filesystem;
  const support::TempFolder folder;
  const fs::path dir = folder.path();
  // /proc is hidden in a mount namespace of the tool's own, where the system lets one be made.
  const char* unshare = "/usr/bin/unshare";
  if (::access(unshare, X_OK) != 0 ||
      RunTool(unshare, {"-rm", "true"}, dir / "probe").status != 0) {
    GTEST_SKIP() << "no mount namespace can be made here";
  }
  fs::create_directories(dir / "work");
  fs::create_directories(dir / "lib/quillory");
  fs::copy_file(PLANTED_MODULE, dir / "lib/quillory/printserver.so");
  std::ofstream(dir / "book.txt") << "Once upon a time\n";
  const fs::path mark = dir / "mark";
  ::setenv("QUILLORY_PLANTED_MARK", mark.c_str(), 1);
  const ToolRun run =
      RunTool(unshare,
              {"-rm", "/bin/sh", "-c", "mount -t tmpfs tmpfs /proc && cd \"$0\" && exec \"$@\"",
               (dir / "work").string(), BOOKLET_PRINT, "../book.txt", "1"},
              dir / "err");
  ::unsetenv("QUILLORY_PLANTED_MARK");
  EXPECT_FALSE(fs::exists(mark));
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.err.find("the program's print server module \"/"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(dir.string()), std::string::npos) << run.err;
}

}  // namespace
}  // namespace quillory::qt
