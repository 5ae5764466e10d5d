/*
 * Reads the local time to the minute and formats times on a twelve-hour clock.
 */
#include <QTime>
#include <cstdio>

#include "platform/clock.h"

namespace quillory::platform {

TimeOfDay SystemClock::Now() const {
  const QTime now = QTime::currentTime();
  return {now.hour(), now.minute()};
}

std::string FormatTimeAmPm(TimeOfDay time) {
  // Hours 0 and 12 both leave remainder 0 and show as 12, so 0:05 gives "12:05 AM".
  const int hour12 = time.hour % 12 == 0 ? 12 : time.hour % 12;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d %s", hour12, time.minute,
                time.hour < 12 ? "AM" : "PM");
  return text;
}

}  // namespace quillory::platform
