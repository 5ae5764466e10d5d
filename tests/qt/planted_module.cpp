// SPDX-License-Identifier: GPL-3.0-or-later
// A module that is not the program's, put where the program might look for its own: loaded, its
// constructor leaves a mark in the file that QUILLORY_PLANTED_MARK names. It hands out no table.
#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor)) void LeaveTheMark() {
  const char* mark = std::getenv("QUILLORY_PLANTED_MARK");
  if (!mark) return;
  if (std::FILE* file = std::fopen(mark, "w")) {
    std::fputs("the planted module ran\n", file);
    std::fclose(file);
  }
}

}  // namespace
