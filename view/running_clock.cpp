#include "view/running_clock.h"

namespace skarvel::view {

RunningClock::RunningClock(DateSerial startLocal)
    : local_(startLocal), startMs_(steady_.monotonicMs()) {}

DateSerial RunningClock::localNow() {
  local_.advanceTo(steady_.monotonicMs() - startMs_);
  return local_.localNow();
}

}  // namespace skarvel::view
