// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/bookstate.h"

#include <filesystem>
#include <utility>

namespace quillory::windows {

// Holds the open book with its path and print settings, replacing book and path together and
// working out from them the names and the format that the commands read.
BookState::BookState() { ResetPrintSettings(); }

std::string BookState::FileName() const { return std::filesystem::path(path_).filename().native(); }

QString BookState::Shown(const std::string& path) {
  return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

void BookState::TakeBook(const std::string& path, booklet::Book& book) {
  std::swap(book_, book);
  path_ = path;
}

void BookState::ForgetPath(const booklet::TextFiles& files) {
  booklet::LoadFile(book_, std::string(), files);
  path_.clear();
}

void BookState::ResetPrintSettings() {
  // The new value is built in full, with the old layout in it, before it is assigned, so only the
  // font goes back.
  print_settings_ = {booklet::kDefaultPrintFontName, booklet::kDefaultPrintFontSize,
                     print_settings_.layout};
}

booklet::Format BookState::LayoutFormat(std::int64_t wrap_width) const {
  booklet::Format format;
  if (wrap_lines_ && wrap_width > 0) format.wrap_width = wrap_width;
  return format;
}

}  // namespace quillory::windows
