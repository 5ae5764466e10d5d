// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/fileerror.h"
#include "platform/readablefile.h"

namespace quillory::booklet {

// Reads a file's blocks ahead of the one taken, in threads of their own, so that the system's
// copy of the next blocks (or the disk's reading of them) runs while one is scanned; where more
// than two processors are free, several copy at once, since copying alone is about as slow as the
// scan. The blocks are taken in their order, as they would be read one after the other; a block
// shorter than `block` is the last. Without readers, Next() reads the block itself.
class ReadAhead {
 public:
  struct Got {
    const char* bytes = nullptr;
    long size = 0;  // -1 when the block could not be read, the reason in `error`
    platform::FileError error;
  };

  ReadAhead(platform::ReadableFile& file, std::size_t block, int readers);
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;
  ~ReadAhead();

  // The next block in the file's order; valid until Done().
  const Got& Next();

  // The block from Next() is scanned: its room may take a later block.
  void Done();

 private:
  struct Free {
    void operator()(char* bytes) const { std::free(bytes); }
  };
  struct Slot {
    std::unique_ptr<char, Free> bytes;
    Got got;
    bool ready = false;
  };

  void Read(std::uint64_t index, Slot& slot);
  void Reader();
  void Stop();

  platform::ReadableFile& file_;
  const std::size_t block_;
  std::vector<Slot> slots_;
  std::vector<std::thread> readers_;
  std::mutex mutex_;
  std::condition_variable read_;  // a block is ready
  std::condition_variable free_;  // a room is free, or the readers are to stop
  std::uint64_t taken_ = 0;       // blocks taken: the block Next() gives
  std::uint64_t next_ = 0;        // the next block for a reader
  std::uint64_t end_ = ~std::uint64_t{0};
  bool stop_ = false;
};

// The readers ahead for a file of `size`: none where it is a few blocks, or where the blocks are
// smaller than a memory page, too small to be worth a hand over; else one a processor, at
// most three, past which the scan is the slower part. Two on two processors were found as fast
// as one, and steadier.
int ReadersFor(std::size_t size, std::size_t block);

}  // namespace quillory::booklet
