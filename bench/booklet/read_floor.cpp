// SPDX-License-Identifier: GPL-3.0-or-later
// read_floor [--lf] [--no-advice] BOOK: reads BOOK whole into one buffer and prints its count of
// CR bytes (of LF bytes with --lf), the least a load that keeps the text must do; timed as a whole
// process beside `booklet-dump --summary BOOK`. A book of LF lines has no CR to count, so its floor
// as the same work as a CR LF book's is `--lf`. With --no-advice the buffer stays on small pages,
// to weigh the huge-page advice back to back and after a pause.

#include <cstdio>
#include <cstring>

#include "common/readfloor.h"

int main(int argc, char** argv) {
  bool lf = false;
  bool advise = true;
  int arg = 1;
  for (; arg < argc - 1; ++arg) {
    if (std::strcmp(argv[arg], "--lf") == 0) {
      lf = true;
    } else if (std::strcmp(argv[arg], "--no-advice") == 0) {
      advise = false;
    } else {
      break;
    }
  }
  if (arg != argc - 1) {
    std::fputs("usage: read_floor [--lf] [--no-advice] BOOK\n", stderr);
    return 2;
  }
  const char* const path = argv[arg];
  const std::int64_t count = quillory::bench::ReadFloor(path, lf ? '\n' : '\r', advise);
  if (count < 0) {
    std::perror(path);
    return 1;
  }
  std::printf("%s %lld\n", lf ? "lfs" : "crs", static_cast<long long>(count));
  return 0;
}
