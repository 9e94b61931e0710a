// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window set gets its time: a monotonic count of milliseconds that
// drives the timers, the computer's local date and time for Now, its UTC,
// and the zone its clock runs in.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "clock/time_zone.h"
#include "values/date_serial.h"

namespace skarvel {

// The zone a computer's clock runs in, and why it had to fall back to the C
// library's local time (empty when it did not).
struct ComputerZone {
  TimeZone zone;
  std::string problem;
};

// The zone of this process's computer: its TZ variable, else /etc/localtime.
ComputerZone ComputerZoneOfThisProcess();
// A computer whose clock runs on UTC.
ComputerZone UtcComputerZone();

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  // Milliseconds since some fixed start; never goes back.
  virtual std::int64_t monotonicMs() = 0;
  // The local date and time to the whole second.
  virtual DateSerial localNow() = 0;
  // UTC now, as whole seconds since 1970-01-01 00:00:00 UTC.
  virtual std::int64_t utcNowS() = 0;
  // The zone the local clock runs in.
  virtual const ComputerZone& computerZone() const = 0;
};

// A virtual computer's clock that starts at a given local time and moves
// only when told to; the headless driver and the tests run on it. It keeps
// UTC and reads the local time from it in its zone, so that its local clock
// jumps where a real computer's does (01:59:59 to 03:00:00 when summer time
// starts in New York).
class VirtualClock final : public ClockSource {
 public:
  // A computer on UTC.
  explicit VirtualClock(DateSerial startLocal);
  // A computer in zone.zone. A start in the gap of a change forward is read
  // with the offset before it, one in the fold of a change back as the first
  // of its two instants (TimeZone::fromLocal).
  VirtualClock(DateSerial startLocal, ComputerZone zone);
  // A computer in zone.zone that starts at an instant.
  static VirtualClock AtUtc(std::int64_t startUnixS, ComputerZone zone);

  std::int64_t monotonicMs() override { return elapsedMs_; }
  DateSerial localNow() override;
  std::int64_t utcNowS() override { return startUnixS_ + elapsedMs_ / 1000; }
  const ComputerZone& computerZone() const override { return zone_; }
  void advanceTo(std::int64_t ms) {
    if (ms > elapsedMs_) elapsedMs_ = ms;
  }

 private:
  struct Instant {
    std::int64_t unixS;
  };
  VirtualClock(Instant start, ComputerZone zone);

  ComputerZone zone_;
  std::int64_t startUnixS_;
  std::int64_t elapsedMs_ = 0;
};

// Where the computer's clocks are read: its steady clock in milliseconds and
// its wall clock in seconds since 1970. The tests put in their own.
struct SystemSources {
  std::int64_t (*steadyMs)();
  std::time_t (*wallSeconds)();
};
SystemSources RealSources();

// The computer's own clock, in the computer's own zone as it was when the
// clock was made.
class SystemClock final : public ClockSource {
 public:
  explicit SystemClock(SystemSources sources = RealSources())
      : SystemClock(sources, ComputerZoneOfThisProcess()) {}
  SystemClock(SystemSources sources, ComputerZone zone)
      : sources_(sources), zone_(std::move(zone)) {}
  std::int64_t monotonicMs() override { return sources_.steadyMs(); }
  // As the C library gives it.
  DateSerial localNow() override;
  std::int64_t utcNowS() override { return static_cast<std::int64_t>(sources_.wallSeconds()); }
  const ComputerZone& computerZone() const override { return zone_; }

 private:
  SystemSources sources_;
  ComputerZone zone_;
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
