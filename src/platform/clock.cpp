// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace quillory::platform {

// Reads the local time of day and writes a time on the 12-hour clock, keeping no state between
// calls.
TimeOfDay SystemClock::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min};
}

std::string FormatTimeAmPm(TimeOfDay time) {
  // Hours 0 and 12 both show as 12, and 13 shows as 01.
  const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d %s", hour12, time.minute,
                time.hour < 12 ? "AM" : "PM");
  return text;
}

}  // namespace quillory::platform
