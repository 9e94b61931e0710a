// SPDX-License-Identifier: GPL-3.0-or-later
// A window set on a virtual clock in a scratch current directory, for tests
// that drive the real three windows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "clock/time_zone.h"
#include "model/clock_source.h"
#include "model/window_set.h"
#include "support/scratch_dir.h"
#include "values/date_serial.h"
#include "windows/main/state.h"
#include "windows/registry/registry.h"
#include "windows/time/state.h"

namespace skarvel::test {

// Collects the messages the model gives the user.
class MessageLog final : public ModelObserver {
 public:
  void message(std::string_view text) override { messages.emplace_back(text); }
  std::vector<std::string> messages;
};

// Whether a message is the check of the UTC offset in use against the
// computer's zone, which the tests of the defaults reader's own messages
// leave to the tests of the check.
inline bool IsOffsetCheck(std::string_view message) {
  return message.find("this computer's clock runs at") != std::string_view::npos;
}

// A zone that keeps one offset all year, as a computer set to it has it.
inline ComputerZone FixedZone(std::int32_t utcOffsetS, std::string abbreviation) {
  PosixZoneRule rule;
  rule.standardAbbreviation = std::move(abbreviation);
  rule.standardOffsetS = utcOffsetS;
  return {TimeZone::FromRule(rule, "fixed " + UtcOffsetText(utcOffsetS)), ""};
}

// The computer the tests run on unless they say otherwise: its clock runs at
// UTC-4, the windows' start value and the offset most tests' files give.
inline ComputerZone DefaultTestZone() { return FixedZone(-4 * 3600, "EDT"); }

class Harness {
 public:
  // The local clock starts at the given local date and time, in the zone.
  explicit Harness(DateSerial startLocal = MakeSerial(1995, 10, 7, 9, 5, 9),
                   ComputerZone zone = DefaultTestZone())
      : clock(startLocal, std::move(zone)), ws(Registry(), clock, &log) {}

  // Advances the virtual clock, running every tick due on the way.
  void wait(double seconds) {
    RunVirtual(ws, clock, static_cast<std::int64_t>(seconds * 1000.0 + 0.5));
  }

  ScratchDir dir;  // made the current directory first, before anything reads it
  VirtualClock clock;
  MessageLog log;
  WindowSet ws;
};

}  // namespace skarvel::test
