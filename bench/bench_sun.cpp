// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the sun: one apparent place from a site, and the year's
// outage search for a geostationary satellite and for an inclined one.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <variant>

#include "sun/outages.h"
#include "sun/sun_position.h"

namespace {

using namespace skarvel;
using namespace skarvel::sun;

constexpr double kRadPerDeg = std::numbers::pi / 180;
constexpr double kGeoRadiusKm = 42164.17;                   // geostationary radius
constexpr double kEarthRateRadPerS = 7.292115146706979e-5;  // sidereal rate, IERS
const Site kSite{40.0, 76.5};
const UtcInstant kFrom = UtcInstant::FromCalendar(2026, 8, 8);
const double kBeamwidthDeg = 70 * (299792458.0 / 11.7e9) / 1.2;  // 1.2 m at 11.7 GHz

const SiteFrame& Frame() {
  static const SiteFrame f = std::get<SiteFrame>(MakeSiteFrame(kSite));
  return f;
}

// A satellite fixed over 97 W on the equator: one direction all year.
Vec3 GeostationaryDirection() {
  const double lon = -97.0 * kRadPerDeg;
  const Vec3 p{kGeoRadiusKm * std::cos(lon), kGeoRadiusKm * std::sin(lon), 0};
  return Unit(p - Frame().positionKm);
}

// A circular geosynchronous orbit inclined 3.9 degrees, its node fixed in
// space, so that it draws the daily figure-8 about 95 W.
Vec3 InclinedDirection(const UtcInstant& t) {
  const double s = t.secondsSince(kFrom);
  const double inc = 3.9 * kRadPerDeg;
  const double node = -140.0 * kRadPerDeg - kEarthRateRadPerS * s;  // from Greenwich
  const double u = 45.0 * kRadPerDeg + kEarthRateRadPerS * s;       // from the node
  const Vec3 p{
      kGeoRadiusKm * (std::cos(node) * std::cos(u) - std::sin(node) * std::sin(u) * std::cos(inc)),
      kGeoRadiusKm * (std::sin(node) * std::cos(u) + std::cos(node) * std::sin(u) * std::cos(inc)),
      kGeoRadiusKm * std::sin(u) * std::sin(inc)};
  return Unit(p - Frame().positionKm);
}

void BM_SightSun(benchmark::State& state) {
  UtcInstant t = UtcInstant::FromCalendar(2026, 10, 5, 17);
  for (auto _ : state) {
    benchmark::DoNotOptimize(SightSun(t, Frame()));
    t = t.plusSeconds(1);
  }
}
BENCHMARK(BM_SightSun);

void Search(benchmark::State& state, const SatelliteDirection& sat) {
  OutageSearch q;
  q.site = kSite;
  q.beamwidthDeg = kBeamwidthDeg;
  q.from = kFrom;
  q.days = 365;
  size_t outages = 0;
  for (auto _ : state) {
    const OutageList list = FindOutages(q, sat);
    if (list.status != OutageStatus::kOk) state.SkipWithError(list.message.c_str());
    outages = list.outages.size();
    benchmark::DoNotOptimize(list);
  }
  state.counters["outages"] = static_cast<double>(outages);
}

void BM_OutageSearch365Geostationary(benchmark::State& state) {
  const Vec3 u = GeostationaryDirection();
  long calls = 0;
  Search(state, [&](const UtcInstant&) -> std::variant<Vec3, std::string> {
    ++calls;
    return u;
  });
  state.counters["samples"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OutageSearch365Geostationary)->Unit(benchmark::kMillisecond);

void BM_OutageSearch365Inclined(benchmark::State& state) {
  long calls = 0;
  Search(state, [&](const UtcInstant& t) -> std::variant<Vec3, std::string> {
    ++calls;
    return InclinedDirection(t);
  });
  state.counters["samples"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OutageSearch365Inclined)->Unit(benchmark::kMillisecond);

}  // namespace
