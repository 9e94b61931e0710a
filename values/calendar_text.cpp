// SPDX-License-Identifier: GPL-3.0-or-later
#include "values/calendar_text.h"

#include <cstdio>

namespace skarvel {

std::string CalendarText(const UtcInstant& t, TextTo to) {
  const UtcCalendar c = ToCalendar(t, 0);
  char text[48];
  if (to == TextTo::kMinute) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, static_cast<int>(c.second));
  }
  return text;
}

std::string UtcText(const UtcInstant& t, TextTo to) { return CalendarText(t, to) + " UTC"; }

}  // namespace skarvel
