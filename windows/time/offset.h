// SPDX-License-Identifier: GPL-3.0-or-later
// The UTC offset in use: the whole hours of defaults.txt or of HScroll1, or a
// zone of the system's zone database followed exactly through summer time;
// and the check of that offset against the zone the computer's clock runs in.
#pragma once

#include <cstdint>
#include <string>

#include "clock/time_zone.h"
#include "model/window_set.h"
#include "values/instant.h"
#include "windows/time/state.h"

namespace skarvel::kivtime {

// The UTC offset in use, hours, local time minus UTC: a zone's exact offset
// (+5.5 for Asia/Kolkata), else HScroll1's whole hours. Every computation
// that turns UTC into local time reads it.
double UtcOffsetHours(WindowSet& ws);

// The present UTC as the time window's clock reads it: the local clock less
// the offset in use (exact with a zone), also before that window's first
// tick. Every window that computes from the present instant reads it.
UtcInstant PresentUtc(WindowSet& ws);

// Whether a zone of defaults.txt sets the offset: from the start until the
// user moves HScroll1.
bool FollowsZone(WindowSet& ws);

// defaults.txt gave the offset as a number, which HScroll1 now holds.
void OffsetFromFile(WindowSet& ws);

// defaults.txt gave a zone: from now on the offset is the zone's, read at
// every Timer1 tick; HScroll1 shows it in whole hours as a number of the
// file would be rounded, deltim exactly.
void UseZone(WindowSet& ws, TimeZone zone);

// With a zone, the zone label (the main window's Text9 and the label of the
// crossing times) shows the zone's abbreviation, which follows summer time.
void LabelFollowsZone(WindowSet& ws);

// The check of the offset in use against the offset of the computer's zone,
// which runs at start-up and then whenever the computer's offset changes
// (summer time starts or ends). When they differ the user is told once,
// and deltim carries the same text as its problem mark until the offset in
// use or the computer's offset changes. A zone's offset is not checked: its
// UTC is the computer's own.
void CheckOffset(WindowSet& ws);

// The user moved HScroll1, or the file's number landed on it: unless the zone
// set it, the zone is left behind and the offset is the bar's whole hours
// until the program starts again.
void OffsetBarChanged(WindowSet& ws);

// At each Timer1 tick, before the clocks: follows the zone to the instant
// utcS, runs the check, writes deltim with its mark and sets t.utcofs.
void ShowOffsetInUse(WindowSet& ws, TimeVars& t, std::int64_t utcS);

// The check's message: what the offset in use is and where it comes from,
// the computer's offset, and how far apart they are.
std::string OffsetCheckMessage(OffsetSource source, std::int32_t inUseS, const std::string& label,
                               std::int32_t computerS);

// A length of time in words: "1 hour", "5 hours 30 minutes", "45 minutes".
std::string DurationText(std::int64_t seconds);

}  // namespace skarvel::kivtime
