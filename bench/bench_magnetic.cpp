// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the compass and motor figures of the satellite list: one
// World Magnetic Model evaluation at the site (the list needs one a minute)
// and the motor angles of 299 satellites.
#include <benchmark/benchmark.h>

#include "magnetic/wmm.h"
#include "pointing/motor.h"

namespace {

// The sample site, 40 N 76.5 W, at height 0 in mid-2026.
void BM_WmmField(benchmark::State& state) {
  skarvel::magnetic::GeodeticSite site{40.0, -76.5, 0.0};
  double year = 2026.5;
  for (auto _ : state) {
    benchmark::DoNotOptimize(skarvel::magnetic::WmmField(site, year));
    year += 1e-9;
  }
}
BENCHMARK(BM_WmmField);

// 299 satellites spread over the geostationary arc, from the sample site.
void BM_MotorAngle299(benchmark::State& state) {
  for (auto _ : state) {
    for (int i = 0; i < 299; ++i) {
      benchmark::DoNotOptimize(skarvel::motor::MotorAngleFor(40.0, 76.5, -180.0 + i * 1.2));
    }
  }
}
BENCHMARK(BM_MotorAngle299)->Unit(benchmark::kMicrosecond);

}  // namespace
