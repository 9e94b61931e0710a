// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the sky track's computations: the once-a-minute day (track,
// extremes, re-peak plan, fixed aim) and the once-a-second present figures.
// The position source is a cheap stand-in for the propagator: a circular
// orbit of one sidereal day at 5 degrees inclination, seen from the sample
// site; the counter "source_calls" says how often a day calls it, so that
// the propagator's own time per call can be added.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "sky/beam.h"
#include "sky/day.h"
#include "sky/look.h"
#include "sky/plan.h"
#include "sky/track.h"
#include "values/instant.h"

namespace {

using namespace skarvel;
using namespace skarvel::sky;

const UtcInstant kStart = UtcInstant::FromCalendar(2026, 8, 8, 12, 0, 0);

// A satellite in a circular orbit of radius 42164.17 km, inclined 5 degrees,
// its node at TEME right ascension 75 degrees: DIRECTV 5's figure-8 from the
// sample site, near enough.
TemeSource StandIn(std::int64_t* calls) {
  return [calls](UtcInstant t) {
    ++*calls;
    constexpr double kRadiusKm = 42164.17, kInclination = 5 * M_PI / 180, kNode = 75 * M_PI / 180;
    const double u = 2 * M_PI * t.secondsSince(kStart) / kSiderealDaySeconds + 1.3;
    const double x = kRadiusKm * std::cos(u), y = kRadiusKm * std::sin(u);
    const double yi = y * std::cos(kInclination), z = y * std::sin(kInclination);
    return TemeFix{
        {x * std::cos(kNode) - yi * std::sin(kNode), x * std::sin(kNode) + yi * std::cos(kNode), z},
        {}};
  };
}

const SiteFrame kSite = SiteOnWgs84(40, 76.5);
const double kBeamwidth = BeamwidthDeg(kDefaultDiameterM, kDefaultFrequencyGHz);
const double kOneDb = OffAxisForLossDeg(1, kBeamwidth);

// Budget 3 ms: the day's track, extremes and re-peak plan (and the fixed
// aim) for a 1.2 m dish at 11.7 GHz.
void BM_SkyDay(benchmark::State& state) {
  std::int64_t calls = 0;
  const TemeSource source = StandIn(&calls);
  std::size_t holds = 0;
  for (auto _ : state) {
    const DaySky day = ComputeDay(source, kSite, kStart, kOneDb);
    holds = day.plan.holds.size();
    benchmark::DoNotOptimize(day.fixedAim.hoursWithin);
  }
  state.counters["source_calls"] =
      static_cast<double>(calls) / static_cast<double>(state.iterations());
  state.counters["holds"] = static_cast<double>(holds);
}
BENCHMARK(BM_SkyDay)->Unit(benchmark::kMillisecond);

// Budget 50 us: the once-a-second figures, the look angles, the loss from
// the aim and the skew.
void BM_SkyNow(benchmark::State& state) {
  std::int64_t calls = 0;
  const TemeSource source = StandIn(&calls);
  const AzEl aim{225, 32};
  double second = 0;
  for (auto _ : state) {
    const SkyNow now = NowFrom(source, kSite, kStart.plusSeconds(second), aim, kBeamwidth);
    benchmark::DoNotOptimize(now.lossDb);
    second += 1;
  }
}
BENCHMARK(BM_SkyNow)->Unit(benchmark::kMicrosecond);

// The parts of the day, for where the time goes (on the exact stand-in, as
// ComputeDay's interpolated source is about as quick), and the search for
// the next 1 dB from an aim peaked at the start.
void BM_SkyDayParts(benchmark::State& state) {
  std::int64_t calls = 0;
  const TemeSource source = StandIn(&calls);
  const SkySamples dense = SampleTrack(source, kSite, kStart, kPlanSpanSeconds, kPlanStepSeconds);
  // The aim peaked at the start, as PEAK NOW leaves it.
  const Look& first = dense.points.front().look;
  const AzEl peaked{first.azimuthDeg, first.elevationDeg};
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0:
        benchmark::DoNotOptimize(
            SampleTrack(source, kSite, kStart, kPlanSpanSeconds, kPlanStepSeconds).points.size());
        break;
      case 1:
        benchmark::DoNotOptimize(
            FindExtremes(source, kSite, std::span<const SkyPoint>(dense.points).first(1437))
                .extremes.highest.elevationDeg);
        break;
      case 2:
        benchmark::DoNotOptimize(PlanRepeaks(source, kSite, dense.points, kOneDb).holds.size());
        break;
      case 3: benchmark::DoNotOptimize(BestFixedAim(dense.points, kOneDb).hoursWithin); break;
      case 4:
        benchmark::DoNotOptimize(
            NextReach(source, kSite, dense.points, peaked, kOneDb, kStart).reached);
        break;
    }
  }
  static const char* const kNames[] = {"samples", "extremes", "plan", "fixed_aim", "next_1dB"};
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_SkyDayParts)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
