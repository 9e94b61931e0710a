// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/clock_source.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cmath>
#include <ctime>
#include <utility>

namespace skarvel {

ComputerZone ComputerZoneOfThisProcess() {
  ZoneLookup found = LoadSystemZone(ZoneEnvironment::OfThisProcess());
  // LoadSystemZone always gives a zone: the C library's local time when no
  // other can be had.
  assert(found.zone.has_value());
  return {std::move(*found.zone), std::move(found.problem)};
}

ComputerZone UtcComputerZone() {
  PosixZoneRule utc;
  utc.standardAbbreviation = "UTC";
  return {TimeZone::FromRule(utc, "UTC"), ""};
}

VirtualClock::VirtualClock(DateSerial startLocal) : VirtualClock(startLocal, UtcComputerZone()) {}

VirtualClock::VirtualClock(DateSerial startLocal, ComputerZone zone)
    : VirtualClock(Instant{zone.zone.fromLocal(LocalSecondsOf(startLocal)).unixS},
                   std::move(zone)) {}

VirtualClock::VirtualClock(Instant start, ComputerZone zone)
    : zone_(std::move(zone)), startUnixS_(start.unixS) {}

VirtualClock VirtualClock::AtUtc(std::int64_t startUnixS, ComputerZone zone) {
  return VirtualClock(Instant{startUnixS}, std::move(zone));
}

DateSerial VirtualClock::localNow() {
  const std::int64_t utc = utcNowS();
  return SerialOfLocalSeconds(utc + zone_.zone.at(utc).utcOffsetS);
}

namespace {

std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::time_t WallSeconds() { return std::time(nullptr); }

}  // namespace

SystemSources RealSources() { return {SteadyMs, WallSeconds}; }

DateSerial SystemClock::localNow() { return LocalSerialAt(sources_.wallSeconds()); }

DateSerial SerialOfLocalTime(const std::tm& local) {
  // Days from 30 December 1899 to the local date, then the time of day.
  using namespace std::chrono;
  const sys_days date = year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday;
  const sys_days origin = year{1899} / December / 30;
  const double days = static_cast<double>((date - origin).count());
  const int second = local.tm_hour * 3600 + local.tm_min * 60 + std::min(local.tm_sec, 59);
  return days + second / 86400.0;
}

DateSerial LocalSerialAt(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return SerialOfLocalTime(local);
}

DateSerial SystemLocalNow() { return LocalSerialAt(std::time(nullptr)); }

}  // namespace skarvel
