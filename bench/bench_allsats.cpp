// SPDX-License-Identifier: GPL-3.0-or-later
// The ALL SATELLITES table for a full catalogue: 299 entries (the 38 sample
// satellites over and over), each propagated, looked at from the sample
// site, given its magnetic azimuth, skew and motor angle, and set out as
// cells. MakeTable is what each refresh runs; SatellitesOf, the models made
// once per catalogue read, is measured apart.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "windows/allsats/table.h"

namespace {

using namespace skarvel;

std::array<CatalogueEntry, kCatalogueSize> FullCatalogue() {
  std::ifstream in(std::string(SKARVEL_SAMPLES) + "/tvro.tle");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::array<CatalogueEntry, kCatalogueSize> out;
  const std::size_t records = lines.size() / 3;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t r = i % records;
    CatalogueEntry& e = out[i];
    e.name = lines[3 * r];
    e.line1 = lines[3 * r + 1];
    e.line2 = lines[3 * r + 2];
    ElementSetParse parse = ParseElementSet(e.line1, e.line2);
    if (auto* set = std::get_if<ElementSet>(&parse)) e.set = *set;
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

void BM_AllSatsModels299(benchmark::State& state) {
  const std::array<CatalogueEntry, kCatalogueSize> catalogue = FullCatalogue();
  for (auto _ : state) benchmark::DoNotOptimize(allsats::SatellitesOf(catalogue));
}
BENCHMARK(BM_AllSatsModels299)->Unit(benchmark::kMicrosecond);

}  // namespace
