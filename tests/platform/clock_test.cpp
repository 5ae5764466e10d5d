// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace quillory::platform {
namespace {

// Hours 0 and 12 both print as 12, so 0:05 gives 12:05 AM and 12:00 gives 12:00 PM. Later hours
// drop 12, as 13:30 gives 01:30 PM, and an hour below ten gets a leading zero.
TEST(ClockTest, FormatsTwelveHourTime) {
  struct Case {
    TimeOfDay time;
    const char* text;
  };
  const Case cases[] = {
      {{0, 0}, "12:00 AM"},  {{0, 5}, "12:05 AM"},   {{9, 7}, "09:07 AM"},   {{11, 59}, "11:59 AM"},
      {{12, 0}, "12:00 PM"}, {{13, 30}, "01:30 PM"}, {{23, 59}, "11:59 PM"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTimeAmPm(c.time), c.text);
}

TEST(ClockTest, SystemClockGivesATimeOfDay) {
  const TimeOfDay now = SystemClock().Now();
  EXPECT_GE(now.hour, 0);
  EXPECT_LE(now.hour, 23);
  EXPECT_GE(now.minute, 0);
  EXPECT_LE(now.minute, 59);
}

}  // namespace
}  // namespace quillory::platform
