// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace quillory::booklet {

// Sizes as the program shows them, in its messages and its progress: a megabyte is 10^6 bytes
// and a gigabyte 10^9, as the desktop's file managers show the size of a file.
inline constexpr double kBytesPerMegabyte = 1e6;
inline constexpr double kBytesPerGigabyte = 1e9;

// `bytes` with one decimal, in megabytes below a gigabyte: "33.6 MB", "8.6 GB".
std::string ShownSize(std::uint64_t bytes);

// Why a book could not be loaded when the memory for it could not be had, with its size where it
// is known (not 0).
std::string OutOfMemoryReason(std::uint64_t book_bytes);

}  // namespace quillory::booklet
