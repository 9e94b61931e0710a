// Where the window set gets its time: a monotonic count of milliseconds that
// drives the timers, and the computer's local date and time for Now.
#pragma once

#include <cstdint>

#include "values/date_serial.h"

namespace skarvel {

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Milliseconds since some fixed start; never goes back.
  virtual std::int64_t monotonicMs() = 0;
  // The local date and time to the whole second.
  virtual DateSerial localNow() = 0;
};

// A virtual local clock that starts at a given local time and moves only when
// told to; the headless driver and the tests run on it.
class VirtualClock final : public ClockSource {
 public:
  explicit VirtualClock(DateSerial startLocal);
  std::int64_t monotonicMs() override { return elapsedMs_; }
  DateSerial localNow() override;
  void advanceTo(std::int64_t ms) { if (ms > elapsedMs_) elapsedMs_ = ms; }

 private:
  std::int64_t startDay_;     // whole days of the start serial
  std::int64_t startSecond_;  // its second of the day
  std::int64_t elapsedMs_ = 0;
};

// The computer's own clock.
class SystemClock final : public ClockSource {
 public:
  std::int64_t monotonicMs() override;
  DateSerial localNow() override;
};

// The serial of the computer's local date and time now, to the whole second.
DateSerial SystemLocalNow();

}  // namespace skarvel
