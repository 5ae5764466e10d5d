// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace quillory::bench {

// Text as a book holds it: lines of 0 to `longest` (at most 150) characters, 10% empty, 1%
// page-break markers, 2% comments, each ended by CR LF. The same seed writes the same book.
inline void WriteTextBook(const std::string& path, std::size_t size, unsigned seed,
                          unsigned longest = 120) {
  constexpr std::size_t kChunk = 4 << 20;
  std::ofstream out(path, std::ios::binary);
  std::minstd_rand random(seed);
  static constexpr char kWords[] =
      "Quite an ordinary line of a book, with words and numbers 0123456789 and more words that "
      "go on until the line is long enough to wrap in any editor at all.";
  std::string chunk;
  for (std::size_t written = 0; written < size;) {
    chunk.clear();
    while (chunk.size() < kChunk) {
      const unsigned roll = random() % 100;
      if (roll == 0) {
        chunk += "#NP";
      } else if (roll <= 2) {
        chunk += "# a comment";
      } else if (roll < 90) {
        chunk.append(kWords, random() % (longest + 1));
      }
      chunk += "\r\n";
    }
    const std::size_t n = std::min(chunk.size(), size - written);
    out.write(chunk.data(), static_cast<std::streamsize>(n));
    written += n;
  }
  if (!out.flush()) std::abort();
}

// Random bytes without a CR: one line of `size` bytes, with NULs and LFs inside it.
inline void WriteSingleLineBook(const std::string& path, std::size_t size, unsigned seed) {
  std::ofstream out(path, std::ios::binary);
  std::minstd_rand random(seed);
  std::string chunk(4 << 20, '\0');
  for (std::size_t written = 0; written < size; written += chunk.size()) {
    for (char& c : chunk) {
      c = static_cast<char>(random() % 256);
      if (c == '\r') c = '\0';
    }
    out.write(chunk.data(), static_cast<std::streamsize>(std::min(chunk.size(), size - written)));
  }
  if (!out.flush()) std::abort();
}

}  // namespace quillory::bench
