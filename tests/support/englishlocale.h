// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For a test that reads the program's English words, times and numbers as such: the default locale
// is US English while it lives, whatever locale the suite runs in, and as it was after.

#include <QLocale>

namespace quillory::support {

class EnglishLocale {
 public:
  EnglishLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  EnglishLocale(const EnglishLocale&) = delete;
  EnglishLocale& operator=(const EnglishLocale&) = delete;
  ~EnglishLocale() { QLocale::setDefault(before_); }

 private:
  QLocale before_;
};

}  // namespace quillory::support
