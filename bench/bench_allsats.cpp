// SPDX-License-Identifier: GPL-3.0-or-later
// The ALL SATELLITES table for a full catalogue: 299 entries (the 38 sample
// satellites over and over), each propagated, looked at from the sample
// site, given its magnetic azimuth, skew and motor angle, and set out as
// cells. MakeTable is what each refresh runs; MakeEntry, each entry's parse
// and propagator model made once per catalogue read, is measured apart.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "windows/allsats/table.h"
#include "windows/shared/catalogue.h"

namespace {

using namespace skarvel;

// The sample file's lines, read once.
const std::vector<std::string>& SampleLines() {
  static const std::vector<std::string> lines = [] {
    std::ifstream in(std::string(SKARVEL_SAMPLES) + "/tvro.tle");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(line);
    }
    return out;
  }();
  return lines;
}

std::array<CatalogueEntry, kCatalogueSize> FullCatalogue() {
  const std::vector<std::string>& lines = SampleLines();
  std::array<CatalogueEntry, kCatalogueSize> out;
  const std::size_t records = lines.size() / 3;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t r = i % records;
    out[i] = MakeEntry(lines[3 * r], lines[3 * r + 1], lines[3 * r + 2]);
  }
  return out;
}

const UtcInstant kNow = UtcInstant::FromCalendar(2026, 8, 9, 1, 0, 0);
constexpr allsats::Site kSite{40.0, 76.5};

void BM_AllSatsTable299(benchmark::State& state) {
  const std::vector<allsats::Satellite> satellites = allsats::SatellitesOf(FullCatalogue());
  for (auto _ : state) {
    allsats::Table table = allsats::MakeTable(satellites, kSite, kNow, "");
    benchmark::DoNotOptimize(table);
  }
  state.counters["rows"] = static_cast<double>(satellites.size());
}
BENCHMARK(BM_AllSatsTable299)->Unit(benchmark::kMicrosecond);

// The parse and the model of every entry, as a read of a full catalogue
// makes them.
void BM_AllSatsModels299(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FullCatalogue());
}
BENCHMARK(BM_AllSatsModels299)->Unit(benchmark::kMicrosecond);

}  // namespace
