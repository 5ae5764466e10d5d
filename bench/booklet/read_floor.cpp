// SPDX-License-Identifier: GPL-3.0-or-later
// read_floor BOOK: reads BOOK whole into one buffer and prints its count of CR bytes, the least a
// load that keeps the text must do; timed as a whole process beside `booklet-dump --summary BOOK`.

#include <cstdio>

#include "common/readfloor.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: read_floor BOOK\n", stderr);
    return 2;
  }
  const std::int64_t crs = quillory::bench::ReadFloor(argv[1]);
  if (crs < 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::printf("crs %lld\n", static_cast<long long>(crs));
  return 0;
}
