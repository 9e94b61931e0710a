// SPDX-License-Identifier: GPL-3.0-or-later
// A local clock set to a given date and time that then runs on in real time:
// the desktop program's clock under --clock.
#pragma once

#include <cstdint>

#include "model/clock_source.h"
#include "values/date_serial.h"

namespace skarvel {

class RunningClock final : public ClockSource {
 public:
  // In the computer's own zone.
  explicit RunningClock(DateSerial startLocal, SystemSources sources = RealSources());
  RunningClock(DateSerial startLocal, ComputerZone zone, SystemSources sources);
  std::int64_t monotonicMs() override { return steady_.monotonicMs(); }
  // The start time plus the whole seconds elapsed since the clock was made,
  // read in the zone, as VirtualClock reads it.
  DateSerial localNow() override;
  std::int64_t utcNowS() override;
  const ComputerZone& computerZone() const override { return local_.computerZone(); }

 private:
  SystemClock steady_;
  VirtualClock local_;
  std::int64_t startMs_;
};

}  // namespace skarvel
