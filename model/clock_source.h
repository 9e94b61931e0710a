// Where the window set gets its time: a monotonic count of milliseconds that
// drives the timers, and the computer's local date and time for Now.
#pragma once

#include <cstdint>
#include <ctime>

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

// Where the computer's clocks are read: its steady clock in milliseconds and
// its wall clock in seconds since 1970. The tests put in their own.
struct SystemSources {
  std::int64_t (*steadyMs)();
  std::time_t (*wallSeconds)();
};
SystemSources RealSources();

// The computer's own clock.
class SystemClock final : public ClockSource {
 public:
  explicit SystemClock(SystemSources sources = RealSources()) : sources_(sources) {}
  std::int64_t monotonicMs() override { return sources_.steadyMs(); }
  DateSerial localNow() override;

 private:
  SystemSources sources_;
};

// The serial of a local date and time as the C library breaks it down, to
// the whole second (a leap second reads as second 59).
DateSerial SerialOfLocalTime(const std::tm& local);
// The serial of the local date and time at t, in the zone the C library is
// set to (TZ).
DateSerial LocalSerialAt(std::time_t t);
// The serial of the computer's local date and time now, to the whole second.
DateSerial SystemLocalNow();

}  // namespace skarvel
