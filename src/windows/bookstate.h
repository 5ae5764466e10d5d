// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>

#include "booklet/book.h"
#include "booklet/spreadprinter.h"

namespace quillory::windows {

// The main window's state: the book file's path, the book laid out from it, the page in the page
// field and the print settings. The window's controls show it; the commands read it from here.
class BookState {
 public:
  BookState();

  // The book file's path as the system's bytes, exactly as it was opened; empty while no book is
  // loaded. A name that is not valid UTF-8 is kept as it is, so the editor opens the same file.
  const std::string& path() const { return path_; }
  bool HasBook() const { return !path_.empty(); }
  // The path's last part, the book's file name, as bytes.
  std::string FileName() const;
  // The path as the controls show it: bytes that are not UTF-8 appear as replacement characters.
  // Only ever shown, never opened.
  QString ShownPath() const { return Shown(path_); }
  static QString Shown(const std::string& path);

  const booklet::Book& book() const { return book_; }
  // The book read from `path` takes the place of the current one, which goes back in `book`.
  void TakeBook(const std::string& path, booklet::Book& book);
  // The book laid out with no path: the count is 0 and the rows stay as they were.
  void ForgetPath(const booklet::TextFiles& files);

  // The text of the page field, as the user left it.
  const std::string& page() const { return page_; }
  void SetPage(std::string page) { page_ = std::move(page); }

  // The font the rows print in; each return to the main window sets it back to the default.
  const booklet::PrintSettings& print_settings() const { return print_settings_; }
  void ResetPrintSettings();

  // Whether long lines are wrapped into rows of the print font's width on the paper, instead of
  // cut off at the fold and the paper's edge.
  bool wrap_lines() const { return wrap_lines_; }
  void SetWrapLines(bool wrap) { wrap_lines_ = wrap; }
  // The format a book is laid out in: long lines wrapped at `wrap_width` characters when
  // wrap_lines() (a width below 1 wraps nothing).
  booklet::Format LayoutFormat(std::int64_t wrap_width) const;

  // How the sheet is laid out for binding and for the printer chosen: every print takes it, in
  // print_settings(). Kept when the font is set back.
  const booklet::SheetLayout& sheet_layout() const { return print_settings_.layout; }
  void SetSheetLayout(const booklet::SheetLayout& layout) { print_settings_.layout = layout; }

 private:
  std::string path_;
  booklet::Book book_;
  std::string page_ = "1";
  booklet::PrintSettings print_settings_;
  bool wrap_lines_ = false;
};

}  // namespace quillory::windows
