// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's clock. Timer1 reads the local clock and derives UTC from
// the whole-hour offset, or with a zone reads UTC and adds the zone's exact
// offset, and shows both in every form the windows use; Timer2 follows with
// the day number, the Julian date and the year-day number of the UTC that
// the last Timer1 tick left. "Calc Sidereal Time" turns the setter's
// UTC date and time into Greenwich sidereal time.
#include "windows/time/clocks.h"

#include <optional>
#include <string>
#include <string_view>

#include "clock/clock_reading.h"
#include "clock/setter.h"
#include "model/field_io.h"
#include "model/marks.h"
#include "pointing/site.h"
#include "values/calendar.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/format.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/shared/time_base.h"
#include "windows/shared/topics.h"
#include "windows/time/setter.h"
#include "windows/time/state.h"

namespace skarvel {

namespace {

constexpr std::string_view kTooLarge = "too large a number to compute with";

// Whether Format can lay out value as a date serial.
bool CanFormat(double value) { return SerialInRange(value); }

// Stores value laid out by a date pattern; a value that no date pattern can
// show marks the field instead.
void StoreFormatted(WindowSet& ws, ControlRef field, double value, std::string_view pattern) {
  if (CanFormat(value)) {
    StoreText(ws, field, Format(value, pattern));
  } else {
    ws.markProblem(field, kCannotCompute);
  }
}

}  // namespace

void clocks(WindowSet& ws, TimeVars& t, std::int64_t utcS) {
  const TimeBase& base = TimeBaseOf(ws);
  const ClockReading r =
      base.zone ? clocksAt(utcS, base.zoneState.utcOffsetS) : clocks(ws.now(), t.utcofs);
  t.loctod = r.loctod;
  t.utctod = r.utctod;
  t.utcser = r.utcser;
  t.locday = r.locday;
  t.utcday = r.utcday;
  StoreNumber(ws, kivtime::Text1, r.utcser);
  // Outside the calendar's years the date fields read the nearest end of it,
  // so no sidereal time can be had.
  if (!CanFormat(r.utcser)) {
    for (ControlRef field : {kivtime::ust, kivtime::lst}) ws.markProblem(field, kCannotCompute);
    return;
  }
  StoreFormatted(ws, kivtime::ust, r.gstHours / 24, "hh-mm-ss");

  // Local sidereal time, never from a longitude that is no place
  // (model/marks.h).
  ReadInRange(ws, kivtime::longi, -kMaxWestLongitudeDeg, kMaxWestLongitudeDeg, kWestLongitudeRange);
  if (Blocked(ws, kivtime::lst, {kivtime::longi})) return;
  StoreFormatted(ws, kivtime::lst, LocalSiderealFraction(r.gstHours, ws.valOf(kivtime::longi)),
                 "hh-m-ss");
}

namespace kivtime {

void Timer1_Timer(WindowSet& ws) {
  TimeVars& t = kivtime::Vars(ws);
  const std::int64_t utcS = ws.utcNowS();
  t.utcofs = ShowOffsetInUse(ws, utcS);
  clocks(ws, t, utcS);

  StoreFormatted(ws, loctim, t.loctod, "hh-nn-ss");
  StoreFormatted(ws, utctim, t.utctod, "hh-nn-ss");
  StoreFormatted(ws, locdt, t.locday, "mm-dd-yyyy");
  StoreFormatted(ws, utcdt, t.utcday, "mm-dd-yyyy");
  StoreFormatted(ws, dy, t.utcser, "y");
  StoreFormatted(ws, kivtletk3::Text2, t.utcser, "MM DD YY/HH NN SS");
  if (CanFormat(t.utcser)) {
    StoreText(ws, kivtle::kivcurtim,
              Format(t.utctod, "HH:NN:SS ") + Format(t.utcser, "MM/DD/YY") + " GMT");
  } else {
    ws.markProblem(kivtle::kivcurtim, kCannotCompute);
  }
  StoreFormatted(ws, kivtle::kivlocurtim, t.loctod, "hh-nn-ss");
  ws.tell(Topic::Tick);
}

void Timer2_Timer(WindowSet& ws) {
  TimeVars& t = kivtime::Vars(ws);
  if (CanFormat(t.utcser)) {
    t.daynum = julday(t.utcser, 0, 0, 0);
    StoreNumber(ws, djda, t.daynum);
    const double fraction = t.utcser - Int(t.utcser);
    StoreNumber(ws, jda, (t.daynum + 2415020) + fraction);
    // The two-digit year as "yy" shows it, read back as a number.
    const double yy = SplitSerial(t.utcser).year % 100;
    StoreNumber(ws, jdb, (fraction + yy * 1000) + ws.valOf(dy));
    StoreNumber(ws, kivtletk3::curtim, ws.valOf(jdb));
  } else {
    // julday reads a serial outside the calendar's years as year 0.
    for (ControlRef field : {djda, jda, jdb, kivtletk3::curtim})
      ws.markProblem(field, kCannotCompute);
  }
  // From the first tick on: the clock fields once a second, these every five.
  ws.setInterval(Timer2, 5000);
  ws.setInterval(Timer1, 1000);
}

void Command2_Click(WindowSet& ws) {
  // Only a real UTC date and time; otherwise the fields and the results say
  // why, and the results keep their texts.
  const std::optional<SetterUtc> utc = CheckSetter(ws);
  if (!utc) return;
  const auto [yr, mo, dd, hh, mi, ss] = *utc;
  StoreNumber(ws, Text4, dd, kTooLarge);
  StoreNumber(ws, Text5, mo, kTooLarge);
  StoreNumber(ws, Text6, yr, kTooLarge);
  StoreNumber(ws, Text7, hh, kTooLarge);
  StoreNumber(ws, Text8, mi, kTooLarge);
  StoreNumber(ws, Text9, ss, kTooLarge);

  // The setter is taken as UTC; the time is shown from 0 to below 24 hours.
  const double g = WithinOneDay(gstim(yr, mo, dd, hh, mi, ss));
  StoreNumber(ws, Text3, Int(g));
  StoreNumber(ws, Text10, Int((g - Int(g)) * 60.0));
  StoreNumber(ws, Text11, ((g - Int(g)) * 60.0 - ws.valOf(Text10)) * 60.0);
}

}  // namespace kivtime

}  // namespace skarvel
