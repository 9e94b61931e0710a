// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track's plot laid out (its frame, ticks and labels), which the sky
// track window adds to the day's figures, and the present position's label,
// which it places every second: GALAXY 3C of the samples, from their site.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "plot/sky_plot.h"
#include "propagation/sgp4.h"
#include "sky/beam.h"
#include "sky/day.h"
#include "sky/look.h"

namespace skarvel::plot {
namespace {

// The plot's input as the window gives it, made once.
const SkyPlotInput& Input() {
  static const SkyPlotInput input = [] {
    std::ifstream file(std::string(SKARVEL_SAMPLES) + "/tvro.tle", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    std::size_t at = 0;
    while (at + 2 < lines.size() && lines[at].rfind("GALAXY 3C", 0) != 0) at += 3;
    auto cursor = std::make_shared<Sgp4Cursor>(std::get<Sgp4>(
        Sgp4::Init(std::get<ElementSet>(ParseElementSet(lines[at + 1], lines[at + 2])))));
    const sky::TemeSource source = [cursor](UtcInstant t) {
      const Sgp4Result r = cursor->At(t);
      if (const auto* e = std::get_if<Sgp4Error>(&r)) return sky::TemeFix{{}, e->message()};
      return sky::TemeFix{std::get<TemeState>(r).positionKm, {}};
    };
    const sky::SiteFrame site = sky::SiteOnWgs84(40, 76.5);
    const UtcInstant start = UtcInstant::FromCalendar(2026, 8, 9, 1, 0, 0);
    const double beam = sky::BeamwidthDeg(1.2, 11.7);
    const sky::DaySky day = sky::ComputeDay(source, site, start, sky::OffAxisForLossDeg(1, beam));
    const double mean = day.extremes.meanAzimuthDeg;
    auto pt = [mean](double az, double el) { return Pt{sky::AzimuthNearDeg(az, mean), el}; };
    SkyPlotInput in;
    for (const sky::SkyPoint& p : day.track)
      in.track.push_back(pt(p.look.azimuthDeg, p.look.elevationDeg));
    for (int h = 1; h < 24; ++h) {
      const sky::SkyFix f = sky::SkyAt(source, site, start.plusSeconds(3600.0 * h));
      in.hours.push_back({pt(f.point.look.azimuthDeg, f.point.look.elevationDeg), (21 + h) % 24,
                          std::to_string((21 + h) % 24) + "h"});
    }
    in.aim = {in.track.front(), "aim"};
    const sky::TrackExtremes& x = day.extremes;
    in.extremes = {{pt(x.highest.azimuthDeg, x.highest.elevationDeg), "highest"},
                   {pt(x.lowest.azimuthDeg, x.lowest.elevationDeg), "lowest"},
                   {pt(x.easternmost.azimuthDeg, x.easternmost.elevationDeg), "east"},
                   {pt(x.westernmost.azimuthDeg, x.westernmost.elevationDeg), "west"}};
    in.circleRadiusDeg = sky::OffAxisForLossDeg(3, beam);
    in.defaultPx = {440, 400};
    in.smallestPx = {320, 340};
    in.fontPt = 8;
    return in;
  }();
  return input;
}

// Within the day's budget (3 ms, docs/PERFORMANCE.md) beside the day's
// figures.
void BM_SkyPlotLayout(benchmark::State& state) {
  const SkyPlotInput& in = Input();
  std::size_t placed = 0;
  for (auto _ : state) {
    const SkyPlot plot = LayOutSkyPlot(in);
    placed = 0;
    for (const PlacedLabel& h : plot.hours) placed += h.placement.has_value();
    benchmark::DoNotOptimize(plot.frame);
  }
  state.counters["hours_placed"] = static_cast<double>(placed);
}
BENCHMARK(BM_SkyPlotLayout)->Unit(benchmark::kMicrosecond);

// Within the once-a-second budget (50 us) beside the present figures: the
// present position's label, at each point of the track in turn.
void BM_SkyPlotNowLabel(benchmark::State& state) {
  const SkyPlotInput& in = Input();
  const SkyPlot plot = LayOutSkyPlot(in);
  std::size_t i = 0;
  for (auto _ : state) {
    const PlacedLabel label = PlaceNowLabel(plot, in.track[i]);
    benchmark::DoNotOptimize(label.placement);
    i = (i + 1) % in.track.size();
  }
}
BENCHMARK(BM_SkyPlotNowLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skarvel::plot
