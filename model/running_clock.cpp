// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/running_clock.h"

#include <utility>

namespace skarvel {

RunningClock::RunningClock(DateSerial startLocal, SystemSources sources)
    : RunningClock(startLocal, ComputerZoneOfThisProcess(), sources) {}

RunningClock::RunningClock(DateSerial startLocal, ComputerZone zone, SystemSources sources)
    : steady_(sources, UtcComputerZone()),
      local_(startLocal, std::move(zone)),
      startMs_(steady_.monotonicMs()) {}

DateSerial RunningClock::localNow() {
  local_.advanceTo(steady_.monotonicMs() - startMs_);
  return local_.localNow();
}

std::int64_t RunningClock::utcNowS() {
  local_.advanceTo(steady_.monotonicMs() - startMs_);
  return local_.utcNowS();
}

}  // namespace skarvel
