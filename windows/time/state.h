// SPDX-License-Identifier: GPL-3.0-or-later
// Window-level variables of the time window, kept between timer ticks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clock/time_zone.h"
#include "model/window_set.h"
#include "windows/layouts/window_id.h"

namespace skarvel {

// Where the UTC offset in use comes from.
enum class OffsetSource : std::uint8_t {
  StartValue,  // HScroll1's start value: defaults.txt gave none
  File,        // the number of defaults.txt, in whole hours
  Zone,        // the zone of defaults.txt, exactly
  Bar,         // HScroll1 as the user moved it, in whole hours
};

struct TimeVars {
  double utcofs = 0;  // UTC offset in hours: local time minus UTC
  double loctod = 0;  // local time of day, day fraction
  double locday = 0;  // local date, whole-day serial
  double utcser = 0;  // current UTC as a serial
  double utctod = 0;  // UTC time of day, day fraction
  double utcday = 0;  // UTC date, whole-day serial
  double daynum = 0;  // day number of the UTC date (Julian date less 2415020)

  // The offset in use (windows/time/offset.h).
  OffsetSource offsetSource = OffsetSource::StartValue;
  std::optional<TimeZone> zone;   // the zone of defaults.txt, until the user moves HScroll1
  ZoneState zoneState;            // its state as of the last look
  bool labelFollowsZone = false;  // the zone label shows zoneState.abbreviation
  bool zoneSetsBar = false;       // HScroll1 is being set by the zone, not by the user
  std::string zoneRecord;         // the first record of defaults.txt that named the zone
  // The check of the offset in use against the computer's zone: the
  // computer's offset when it last ran, and deltim's mark while the
  // difference it found lasts.
  std::optional<std::int32_t> checkedComputerOffsetS;
  std::string offsetMark;
};

namespace kivtime {
// The time window's variables; touches the window.
inline TimeVars& Vars(WindowSet& ws) { return VarsOf<TimeVars>(ws, WindowId::Time); }
}  // namespace kivtime

}  // namespace skarvel
