// SPDX-License-Identifier: GPL-3.0-or-later
#include "booklet/readahead.h"

#include <algorithm>
#include <new>
#include <system_error>

#include "platform/processors.h"

namespace quillory::booklet {
namespace {

constexpr std::size_t kPage = 4096;

}  // namespace

ReadAhead::ReadAhead(platform::ReadableFile& file, std::size_t block, int readers)
    : file_(file),
      block_(block),
      slots_(readers == 0 ? 1 : 2 * static_cast<std::size_t>(readers) + 2) {
  const std::size_t room = (block + kPage - 1) / kPage * kPage;
  for (Slot& slot : slots_) {
    // Aligned to a memory page: the system's copy into a buffer that is not was found up to
    // five times slower.
    slot.bytes.reset(static_cast<char*>(std::aligned_alloc(kPage, room)));
    if (!slot.bytes) throw std::bad_alloc();
  }
  try {
    for (int k = 0; k < readers; ++k) readers_.emplace_back([this] { Reader(); });
  } catch (const std::system_error&) {
    Stop();  // no thread to be had: the blocks are read as they are taken
    readers_.clear();
  }
}

ReadAhead::~ReadAhead() { Stop(); }

const ReadAhead::Got& ReadAhead::Next() {
  Slot& slot = slots_[taken_ % slots_.size()];
  if (readers_.empty()) {
    Read(taken_, slot);
  } else {
    std::unique_lock lock(mutex_);
    read_.wait(lock, [&] { return slot.ready; });
  }
  return slot.got;
}

void ReadAhead::Done() {
  if (readers_.empty()) {
    ++taken_;
    return;
  }
  {
    const std::lock_guard lock(mutex_);
    slots_[taken_ % slots_.size()].ready = false;
    ++taken_;
  }
  free_.notify_all();
}

void ReadAhead::Read(std::uint64_t index, Slot& slot) {
  slot.got.bytes = slot.bytes.get();
  slot.got.size = file_.ReadAt(index * block_, slot.bytes.get(), block_, &slot.got.error);
}

void ReadAhead::Reader() {
  std::unique_lock lock(mutex_);
  for (;;) {
    free_.wait(lock, [&] { return stop_ || (next_ < end_ && next_ < taken_ + slots_.size()); });
    if (stop_ || next_ >= end_) return;
    const std::uint64_t index = next_++;
    Slot& slot = slots_[index % slots_.size()];
    lock.unlock();
    Read(index, slot);
    lock.lock();
    // Past a short block there is nothing more to read.
    if (slot.got.size < static_cast<long>(block_)) end_ = std::min(end_, index + 1);
    slot.ready = true;
    read_.notify_one();
  }
}

void ReadAhead::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  free_.notify_all();
  for (std::thread& reader : readers_) {
    if (reader.joinable()) reader.join();
  }
}

int ReadersFor(std::size_t size, std::size_t block) {
  if (size / 4 < block || block < kPage) return 0;
  return std::clamp(platform::UsableProcessors(), 1, 3);
}

}  // namespace quillory::booklet
