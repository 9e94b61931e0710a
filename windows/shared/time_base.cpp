// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/time_base.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "clock/local_text.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/shared/state.h"

namespace skarvel {

using kivtime::deltim, kivtime::HScroll1;

namespace {

// HScroll1 set to the zone's offset in whole hours, without leaving the zone.
// A rule may give up to 24:59:59 hours, beyond the bar's 24: the bar then
// stands at its end, and deltim shows the offset.
void SetBarFromZone(WindowSet& ws, TimeBase& t) {
  const std::optional<std::int32_t> hours = WholeNumber(OffsetHours(t.zoneState.utcOffsetS));
  if (!hours) return;
  const ControlSpec& bar = ws.specOf(HScroll1);
  t.zoneSetsBar = true;
  ws.setValue(HScroll1, std::clamp(*hours, bar.min, bar.max));
  t.zoneSetsBar = false;
}

void ShowLabel(WindowSet& ws, TimeBase& t) {
  if (!t.labelFollowsZone) return;
  t.zonenm = t.zoneState.abbreviation;
  ws.setText(kivtle::Text9, t.zoneState.abbreviation);
}

// The zone's state at utcS in every field that shows it.
void FollowZone(WindowSet& ws, TimeBase& t, std::int64_t utcS) {
  const ZoneState state = t.zone->at(utcS);
  if (state == t.zoneState) return;
  t.zoneState = state;
  SetBarFromZone(ws, t);
  ws.setText(deltim, NumText(OffsetHours(state.utcOffsetS)));
  ShowLabel(ws, t);
}

// The mark goes with the difference the check found.
void DropMark(WindowSet& ws, TimeBase& t) {
  t.offsetMark.clear();
  ws.clearProblem(deltim);
}

}  // namespace

double UtcOffsetHours(WindowSet& ws) {
  TimeBase& t = TimeBaseOf(ws);
  return t.zone ? OffsetHours(t.zoneState.utcOffsetS) : ws.value(HScroll1);
}

UtcInstant PresentUtc(WindowSet& ws) {
  // A zone's UTC is the computer's own, as the time window's clock reads it:
  // the computer's local clock less the named zone's offset would be off by
  // the difference between that zone and the computer's.
  if (TimeBaseOf(ws).zone) return InstantOfUnixSeconds(ws.utcNowS());
  return UtcInstant::FromSerial(ws.now() - UtcOffsetHours(ws) / 24.0);
}

ZoneState LocalStateAt(WindowSet& ws, std::int64_t unixS) {
  const TimeBase& t = TimeBaseOf(ws);
  if (t.zone) return t.zone->at(unixS);
  return FixedOffsetState(ws.value(HScroll1) * 3600, t.zonenm);
}

bool FollowsZone(WindowSet& ws) { return TimeBaseOf(ws).zone.has_value(); }

void OffsetFromFile(WindowSet& ws) { TimeBaseOf(ws).offsetSource = OffsetSource::File; }

void UseZone(WindowSet& ws, TimeZone zone) {
  // The time window is loaded, and its load handler run, before the zone
  // takes the offset over, as a number of the file would find it.
  static_cast<void>(ws.value(HScroll1));
  TimeBase& t = TimeBaseOf(ws);
  t.zone = std::move(zone);
  t.offsetSource = OffsetSource::Zone;
  t.zoneState = t.zone->at(ws.utcNowS());
  DropMark(ws, t);
  SetBarFromZone(ws, t);
  ws.setText(deltim, NumText(OffsetHours(t.zoneState.utcOffsetS)));
}

void LabelFollowsZone(WindowSet& ws) {
  TimeBase& t = TimeBaseOf(ws);
  if (!t.zone) return;
  t.labelFollowsZone = true;
  ShowLabel(ws, t);
}

void OffsetBarChanged(WindowSet& ws) {
  TimeBase& t = TimeBaseOf(ws);
  if (t.zoneSetsBar) return;
  t.zone.reset();
  t.labelFollowsZone = false;
  t.offsetSource = OffsetSource::Bar;
  DropMark(ws, t);
  // The user's hours are checked at once, as the file's were at start-up.
  // The file's number lands on the bar before that first check, which says
  // what is to be said of it.
  if (!t.checkedComputerOffsetS) return;
  t.checkedComputerOffsetS.reset();
  CheckOffset(ws);
}

void CheckOffset(WindowSet& ws) {
  TimeBase& t = TimeBaseOf(ws);
  const std::int32_t computerS = ws.computerZone().zone.at(ws.utcNowS()).utcOffsetS;
  if (t.checkedComputerOffsetS == computerS) return;
  t.checkedComputerOffsetS = computerS;
  if (t.zone) return;
  const std::int32_t inUseS = ws.value(HScroll1) * 3600;
  if (inUseS == computerS) {
    DropMark(ws, t);
    return;
  }
  t.offsetMark = OffsetCheckMessage(t.offsetSource, inUseS, t.zonenm, computerS);
  ws.markProblem(deltim, t.offsetMark);
  ws.message(t.offsetMark);
}

double ShowOffsetInUse(WindowSet& ws, std::int64_t utcS) {
  TimeBase& t = TimeBaseOf(ws);
  if (t.zone) FollowZone(ws, t, utcS);
  CheckOffset(ws);
  const double hours = UtcOffsetHours(ws);
  ws.setText(deltim, NumText(hours));
  ws.markProblem(deltim, t.offsetMark);
  // With whole hours the clocks read the offset back from deltim's text, as
  // they always have; a zone's offset is taken as it is.
  return t.zone ? hours : ws.valOf(deltim);
}

std::string DurationText(std::int64_t seconds) {
  seconds = std::llabs(seconds);
  const std::int64_t parts[] = {seconds / 3600, seconds / 60 % 60, seconds % 60};
  const char* names[] = {"hour", "minute", "second"};
  std::string out;
  for (int i = 0; i < 3; ++i) {
    if (parts[i] == 0) continue;
    if (!out.empty()) out += ' ';
    out += std::to_string(parts[i]) + " " + names[i] + (parts[i] == 1 ? "" : "s");
  }
  return out;
}

std::string OffsetCheckMessage(OffsetSource source, std::int32_t inUseS, const std::string& label,
                               std::int32_t computerS) {
  const std::string inUse = UtcOffsetText(inUseS);
  std::string out;
  bool fromFile = false;
  switch (source) {
    case OffsetSource::File:
      // A label of "system" names no zone while the file gives hours.
      out = "defaults.txt gives " + inUse +
            (label.empty() || IsSystemZoneWord(label) ? "" : " (" + label + ")");
      fromFile = true;
      break;
    case OffsetSource::Bar: out = "The time window's offset bar gives " + inUse; break;
    default:
      out = "defaults.txt gives no UTC offset, so the start value " + inUse + " is in use";
      break;
  }
  out += ", but this computer's clock runs at " + UtcOffsetText(computerS) +
         " now: UTC, sidereal times and every time-based result are " +
         DurationText(std::int64_t{inUseS} - computerS) +
         " off. Put \"system\" as the first record" + (fromFile ? "" : " of defaults.txt") +
         " to follow this computer's zone.";
  return out;
}

}  // namespace skarvel
