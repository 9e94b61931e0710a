#include "model/clock_source.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace skarvel {

VirtualClock::VirtualClock(DateSerial startLocal) {
  const double day = std::floor(startLocal);
  startDay_ = static_cast<std::int64_t>(day);
  startSecond_ = static_cast<std::int64_t>(std::llround((startLocal - day) * 86400.0));
}

DateSerial VirtualClock::localNow() {
  const std::int64_t seconds = startSecond_ + elapsedMs_ / 1000;
  const std::int64_t day = startDay_ + seconds / 86400;
  return static_cast<double>(day) + static_cast<double>(seconds % 86400) / 86400.0;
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
