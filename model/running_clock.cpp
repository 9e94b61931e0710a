#include "model/running_clock.h"

namespace skarvel {

RunningClock::RunningClock(DateSerial startLocal, SystemSources sources)
    : steady_(sources), local_(startLocal), startMs_(steady_.monotonicMs()) {}

DateSerial RunningClock::localNow() {
  local_.advanceTo(steady_.monotonicMs() - startMs_);
  return local_.localNow();
}

}  // namespace skarvel
