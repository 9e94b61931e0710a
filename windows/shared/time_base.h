// SPDX-License-Identifier: GPL-3.0-or-later
// The time base every window computes from: the UTC offset in use (the whole
// hours of defaults.txt or of the time window's HScroll1, or a zone of the
// system's zone database followed exactly through summer time), the zone
// label, and the present UTC; with the check of the offset against the zone
// the computer's clock runs in. The time base shows itself in the fields
// that hold it: the time window's HScroll1 and deltim, the main window's
// Text9.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clock/time_zone.h"
#include "model/window_set.h"
#include "values/instant.h"

namespace skarvel {

// Where the UTC offset in use comes from.
enum class OffsetSource : std::uint8_t {
  StartValue,  // HScroll1's start value: defaults.txt gave none
  File,        // the number of defaults.txt, in whole hours
  Zone,        // the zone of defaults.txt, exactly
  Bar,         // HScroll1 as the user moved it, in whole hours
};

struct TimeBase {
  OffsetSource offsetSource = OffsetSource::StartValue;
  std::optional<TimeZone> zone;   // the zone of defaults.txt, until the user moves HScroll1
  ZoneState zoneState;            // its state as of the last look
  bool labelFollowsZone = false;  // the zone label shows zoneState.abbreviation
  bool zoneSetsBar = false;       // HScroll1 is being set by the zone, not by the user
  std::string zoneRecord;         // the first record of defaults.txt that named the zone
  std::string zonenm;             // the local time-zone label
  // The check of the offset in use against the computer's zone: the
  // computer's offset when it last ran, and deltim's mark while the
  // difference it found lasts.
  std::optional<std::int32_t> checkedComputerOffsetS;
  std::string offsetMark;
};

// The shared time base (windows/shared/state.h).
TimeBase& TimeBaseOf(WindowSet& ws);

// The UTC offset in use, hours, local time minus UTC: a zone's exact offset
// (+5.5 for Asia/Kolkata), else HScroll1's whole hours. Every computation
// that turns UTC into local time reads it.
double UtcOffsetHours(WindowSet& ws);

// The present UTC as the time window's clock reads it, also before that
// window's first tick: with a zone, the computer's UTC; with whole hours,
// the local clock less them. Every window that computes from the present
// instant reads it, and only it.
UtcInstant PresentUtc(WindowSet& ws);

// The zone's state at POSIX second unixS, for a local time of that instant:
// with a zone, its own offset and abbreviation then (summer time or not);
// with whole hours, those hours and the zone label (FixedOffsetState of
// clock/local_text.h, which gives the offset's digits for a label that
// names nothing). Every local time a window writes of another instant than
// now takes it.
ZoneState LocalStateAt(WindowSet& ws, std::int64_t unixS);

// Whether a zone of defaults.txt sets the offset: from the start until the
// user moves HScroll1.
bool FollowsZone(WindowSet& ws);

// defaults.txt gave the offset as a number, which HScroll1 now holds.
void OffsetFromFile(WindowSet& ws);

// defaults.txt gave a zone: from now on the offset is the zone's, read at
// every tick of the time window's clock; HScroll1 shows it in whole hours as
// a number of the file would be rounded, deltim exactly. The time window is
// loaded first.
void UseZone(WindowSet& ws, TimeZone zone);

// With a zone, the zone label (the main window's Text9 and the label of the
// crossing times) shows the zone's abbreviation, which follows summer time.
void LabelFollowsZone(WindowSet& ws);

// The check of the offset in use against the offset of the computer's zone,
// which runs at start-up, whenever the user moves HScroll1, and whenever the
// computer's offset changes (summer time starts or ends). When they differ
// the user is told once,
// and deltim carries the same text as its problem mark until the offset in
// use or the computer's offset changes. A zone's offset is not checked: its
// UTC is the computer's own.
void CheckOffset(WindowSet& ws);

// The user moved HScroll1, or the file's number landed on it: unless the zone
// set it, the zone is left behind and the offset is the bar's whole hours
// until the program starts again; after start-up's check, the bar's hours
// are checked at once (CheckOffset).
void OffsetBarChanged(WindowSet& ws);

// At each tick of the time window's clock, before the clocks: follows the
// zone to the instant utcS, runs the check and writes deltim with its mark.
// Gives the offset the clocks take, hours: with whole hours as deltim's text
// reads back, as it always has; a zone's exactly.
double ShowOffsetInUse(WindowSet& ws, std::int64_t utcS);

// The check's message: what the offset in use is and where it comes from,
// the computer's offset, and how far apart they are.
std::string OffsetCheckMessage(OffsetSource source, std::int32_t inUseS, const std::string& label,
                               std::int32_t computerS);

// A length of time in words: "1 hour", "5 hours 30 minutes", "45 minutes".
std::string DurationText(std::int64_t seconds);

}  // namespace skarvel
