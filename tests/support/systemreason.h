// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The system's own words for an errno value in the locale that the environment names (LC_ALL,
// LC_MESSAGES, LANG), as the program and the processes a test starts say them once Qt has set
// that locale: a test compares a reason given with these, never with the English ones, so that
// it passes in any locale the suite is run in.

#include <locale.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace quillory::support {

inline std::string SystemReason(int error) {
  locale_t locale = ::newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
  // A locale that is not installed leaves the program in the C locale too.
  if (locale == static_cast<locale_t>(nullptr)) {
    locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  }
  std::string reason = ::strerror_l(error, locale);
  ::freelocale(locale);
  return reason;
}

}  // namespace quillory::support
