// SPDX-License-Identifier: GPL-3.0-or-later
// The print server's questions go through a module loaded on the first of them, found beside the
// program; a program without it says which file is missing, and still prints into PDF files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "qt/printserver.h"
#include "support/tempfolder.h"

namespace quillory::platform {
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

}  // namespace
}  // namespace quillory::platform
