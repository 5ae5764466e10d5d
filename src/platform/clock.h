// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quillory::platform {

struct TimeOfDay {
  int hour = 0;  // 0 to 23
  int minute = 0;
};

// The clock, a seam so that tests can fix the time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() const = 0;
};

// The system's local time of day.
class SystemClock final : public Clock {
 public:
  TimeOfDay Now() const override;
};

// "hh:mm AM/PM": the hour on the 12-hour clock in two digits, the minutes in two, a blank, then AM
// or PM in English whatever the locale.
std::string FormatTimeAmPm(TimeOfDay time);

}  // namespace quillory::platform
