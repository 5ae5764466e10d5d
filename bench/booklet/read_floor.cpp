// SPDX-License-Identifier: GPL-3.0-or-later
// read_floor [--lf] BOOK: reads BOOK whole into one buffer and prints its count of CR bytes (of LF
// bytes with --lf), the least a load that keeps the text must do; timed as a whole process beside
// `booklet-dump --summary BOOK`. A book of LF lines has no CR to count, so its floor as the
// same work as a CR LF book's is `--lf`.

#include <cstdio>
#include <cstring>

#include "common/readfloor.h"

int main(int argc, char** argv) {
  const bool lf = argc == 3 && std::strcmp(argv[1], "--lf") == 0;
  if (argc != 2 && !lf) {
    std::fputs("usage: read_floor [--lf] BOOK\n", stderr);
    return 2;
  }
  const char* const path = argv[argc - 1];
  const std::int64_t count = quillory::bench::ReadFloor(path, lf ? '\n' : '\r');
  if (count < 0) {
    std::perror(path);
    return 1;
  }
  std::printf("%s %lld\n", lf ? "lfs" : "crs", static_cast<long long>(count));
  return 0;
}
