// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the SGP4/SDP4 propagator: initialising a geosynchronous
// element set, one propagation a day from the epoch, a day's track of 288
// points, and the first propagation a year on, which integrates the 24-hour
// resonance from the epoch.
#include <benchmark/benchmark.h>

#include <optional>
#include <utility>
#include <variant>

#include "catalogue/element_set.h"
#include "propagation/sgp4.h"

namespace {

using namespace skarvel;

// INTELSAT 902, inclined 6.2 degrees, of 8 August 2026 (CelesTrak's "geo"
// group), and the ISS of 23 July 2026 (its "stations" group).
constexpr const char* kGeo1 =
    "1 26900U 01039A   26220.42774321 -.00000291  00000+0  00000+0 0  9993";
constexpr const char* kGeo2 =
    "2 26900   6.2443  71.1300 0004288  66.2161 283.4660  1.00271738 91215";
constexpr const char* kLeo1 =
    "1 25544U 98067A   26204.83049110  .00009620  00000+0  18169-3 0  9994";
constexpr const char* kLeo2 =
    "2 25544  51.6314 118.7564 0006921 330.4598  29.5998 15.49124476577435";

constexpr double kDayMinutes = 1440.0;
constexpr double kYearMinutes = 365.25 * 1440.0;

std::optional<ElementSet> SetOf(const char* l1, const char* l2) {
  ElementSetParse p = ParseElementSet(l1, l2);
  if (auto* set = std::get_if<ElementSet>(&p)) return std::move(*set);
  return std::nullopt;
}

const ElementSet* Geo() {
  static const std::optional<ElementSet> set = SetOf(kGeo1, kGeo2);
  return set ? &*set : nullptr;
}
const ElementSet* Leo() {
  static const std::optional<ElementSet> set = SetOf(kLeo1, kLeo2);
  return set ? &*set : nullptr;
}

// The model of a set, or why the benchmark cannot run.
const Sgp4* ModelOf(benchmark::State& state, const ElementSet* set, bool deep) {
  if (!set) {
    state.SkipWithError("the element set does not read");
    return nullptr;
  }
  auto init = [](const ElementSet* s) { return s ? Sgp4::Init(*s) : Sgp4Init{Sgp4Error{}}; };
  static const Sgp4Init geo = init(Geo()), leo = init(Leo());
  const Sgp4* m = std::get_if<Sgp4>(set == Geo() ? &geo : &leo);
  if (!m || m->IsDeepSpace() != deep) {
    state.SkipWithError("the element set does not initialise as expected");
    return nullptr;
  }
  return m;
}

bool Propagated(const Sgp4Result& r) { return std::holds_alternative<TemeState>(r); }

void BM_Sgp4InitGeo(benchmark::State& state) {
  if (!ModelOf(state, Geo(), true)) return;
  for (auto _ : state) {
    Sgp4Init m = Sgp4::Init(*Geo());
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_Sgp4InitGeo);

// One propagation a day from the epoch: for the geosynchronous set two
// resonance steps and the rest, for the ISS the near-Earth model.
void OneDay(benchmark::State& state, const ElementSet* set, bool deep) {
  const Sgp4* m = ModelOf(state, set, deep);
  if (!m) return;
  if (!Propagated(m->At(kDayMinutes))) {
    state.SkipWithError("the propagation fails");
    return;
  }
  double t = kDayMinutes;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m->At(t));
    t = t == kDayMinutes ? kDayMinutes + 1e-3 : kDayMinutes;
  }
}
void BM_Sgp4OneDayGeo(benchmark::State& state) { OneDay(state, Geo(), true); }
void BM_Sgp4OneDayLeo(benchmark::State& state) { OneDay(state, Leo(), false); }
BENCHMARK(BM_Sgp4OneDayGeo);
BENCHMARK(BM_Sgp4OneDayLeo);

// A day's track, every 5 minutes, 288 propagations: the epoch's day by
// Sgp4::At, and a day a week after the epoch by a fresh Sgp4Cursor (which
// integrates the week once and then steps on).
void BM_Sgp4Track288EpochDay(benchmark::State& state) {
  const Sgp4* m = ModelOf(state, Geo(), true);
  if (!m) return;
  for (auto _ : state) {
    for (int i = 0; i < 288; ++i) benchmark::DoNotOptimize(m->At(i * 5.0));
  }
  state.SetItemsProcessed(state.iterations() * 288);
}
BENCHMARK(BM_Sgp4Track288EpochDay)->Unit(benchmark::kMicrosecond);

void BM_Sgp4Track288WeekOn(benchmark::State& state) {
  const Sgp4* m = ModelOf(state, Geo(), true);
  if (!m) return;
  for (auto _ : state) {
    Sgp4Cursor cursor(*m);
    for (int i = 0; i < 288; ++i) benchmark::DoNotOptimize(cursor.At(7 * kDayMinutes + i * 5.0));
  }
  state.SetItemsProcessed(state.iterations() * 288);
}
BENCHMARK(BM_Sgp4Track288WeekOn)->Unit(benchmark::kMicrosecond);

// The first propagation a year after the epoch: 730 resonance steps.
void BM_Sgp4FirstAYearOn(benchmark::State& state) {
  const Sgp4* m = ModelOf(state, Geo(), true);
  if (!m) return;
  if (!Propagated(m->At(kYearMinutes))) {
    state.SkipWithError("the propagation fails");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(m->At(kYearMinutes));
}
BENCHMARK(BM_Sgp4FirstAYearOn)->Unit(benchmark::kMicrosecond);

}  // namespace
