// SPDX-License-Identifier: GPL-3.0-or-later
// A local time written from its own instant: the date and time of day that
// the zone's clock shows at that instant, with the offset and abbreviation
// in force then ("2027-02-17 14:17:34 EST" in New York, where the same day's
// July reads EDT). The second written is the one the UTC text of the same
// instant shows, so that a local and a UTC time side by side never disagree.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "clock/time_zone.h"
#include "values/date_serial.h"
#include "values/instant.h"

namespace skarvel {

// The whole POSIX second an instant is shown as: the nearest one, rounded as
// ToCalendar(t, 0) rounds the instant's time of day (and so as every UTC text
// made from ToCalendar, values/calendar_text.h's UtcText above all, does). Clamped to
// kEarliestUnixS..kLatestUnixS; a NaN gives kEarliestUnixS.
//
// Rounding once, here, and adding the offset to the whole second is what
// keeps the local second equal to the UTC one: rounding the instant moved by
// the offset as a fraction of a day instead (t.plusSeconds(37800)) loses the
// last bits of the fraction, and an instant within a nanosecond of a half
// second can then round the other way ("10:14:37 +1030" beside
// "23:44:38 UTC").
std::int64_t NearestUnixSecond(const UtcInstant& t);

// The local civil date and time of POSIX second unixS on a clock that runs
// utcOffsetS ahead of UTC (dayOfYear included).
CivilTime LocalCivilTime(std::int64_t unixS, std::int32_t utcOffsetS);

// The offset's digits as the zone database writes a zone that has no letters:
// "+0200", "-0330", "+0545", "+1245", and the seconds when there are some
// ("-045602").
std::string OffsetDigits(std::int32_t utcOffsetS);

// "YYYY-MM-DD HH:MM:SS ABBR": the local time of second unixS in state (the
// zone's state at that second), and the state's abbreviation; an empty one
// gives OffsetDigits.
std::string LocalTimeText(std::int64_t unixS, const ZoneState& state);

// The local time of an instant in a zone (a zone of the database, a POSIX
// rule, or the computer's own zone), with the zone's offset and abbreviation
// at that instant.
std::string LocalTimeText(const UtcInstant& t, const TimeZone& zone);

// A clock that runs a fixed offset ahead of UTC all year (the whole hours of
// a defaults file or of the time window's offset bar) and the label the user
// gave it. A label that names nothing (empty, blank, or the word "system",
// which names the computer's zone rather than this offset) gives
// OffsetDigits.
ZoneState FixedOffsetState(std::int32_t utcOffsetS, std::string_view label);
std::string LocalTimeText(const UtcInstant& t, std::int32_t utcOffsetS, std::string_view label);

}  // namespace skarvel
