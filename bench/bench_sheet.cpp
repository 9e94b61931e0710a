// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the installer's sheet: a day's shadow times, and the sheet
// laid out and written as a PDF in memory with a plan of 25 holds.
#include <benchmark/benchmark.h>

#include <string>
#include <variant>

#include "sheet/sheet.h"
#include "sun/shadow.h"
#include "sun/sun_position.h"

namespace {

using namespace skarvel;

const sun::SiteFrame& Frame() {
  static const sun::SiteFrame f = std::get<sun::SiteFrame>(sun::MakeSiteFrame({40.0, 76.5}));
  return f;
}

// The local day of 2026-08-08 at UTC-4, for a satellite to the south-west.
void BM_ShadowTimesOfADay(benchmark::State& state) {
  const sun::DaySpan day = sun::LocalDayOf(UtcInstant::FromCalendar(2026, 8, 9, 1), -4);
  for (auto _ : state)
    benchmark::DoNotOptimize(sun::FindShadowTimes(Frame(), 227.8, day.start, day.end));
}
BENCHMARK(BM_ShadowTimesOfADay)->Unit(benchmark::kMillisecond);

sheet::SheetContent Content() {
  sheet::SheetContent c;
  c.madeAt = "2026-08-08 21:00:00 EDT (2026-08-09 01:00:00 UTC)";
  c.program = "Skarvel 1.02";
  c.site = "40.0000\xC2\xB0 N, 76.5000\xC2\xB0 W";
  c.satellite = "DIRECTV 5 (TEMPO 1)";
  c.catalogueNumber = "27426";
  c.epoch = "2026-08-07 16:52:17 UTC";
  c.age = "element set 1.3 days old";
  c.trueAzimuth = "227.80\xC2\xB0";
  c.compassAzimuth = "238.95\xC2\xB0";
  c.declination = "-11.15\xC2\xB0";
  c.magneticModel = "World Magnetic Model 2025";
  c.elevation = "34.83\xC2\xB0";
  c.offsetReading = "12.53\xC2\xB0 on the scale (offset 22.30\xC2\xB0): the face tilts up";
  c.skew = "34.62\xC2\xB0";
  c.skewDeg = 34.62;
  c.motor = "37.510\xC2\xB0 west, E0 31 6E D2 58";
  c.range = "38184.6 km";
  c.beamwidth = "1.495\xC2\xB0, 1 dB at 0.431\xC2\xB0 off the axis";
  c.clearance = {{"Distance (m)", "Distance (ft)", "Height (m)", "Height (ft)"},
                 {{"1", "3.3", "0.51", "1.7"},
                  {"2", "6.6", "1.02", "3.3"},
                  {"5", "16.4", "2.54", "8.3"},
                  {"10", "32.8", "5.09", "16.7"},
                  {"20", "65.6", "10.18", "33.4"},
                  {"50", "164.0", "25.45", "83.5"}}};
  c.inclined = true;
  c.extremes = {"highest: 229.79\xC2\xB0 az, 36.86\xC2\xB0 el at 17:14:19 EDT",
                "lowest: 222.59\xC2\xB0 az, 27.72\xC2\xB0 el at 05:02:45 EDT"};
  c.plan.titles = {"From (local)",  "From (UTC)",      "Until (UTC)",
                   "Azimuth (deg)", "Elevation (deg)", "Worst loss (dB)"};
  for (int i = 0; i < 25; ++i)
    c.plan.rows.push_back({"2026-08-08 21:00:02 EDT", "2026-08-09 01:00:02 UTC",
                           "2026-08-09 01:40:17 UTC", "227.517", "34.470", "0.999"});
  c.outages.titles = {"Start (local)", "Peak (local)",         "End (local)",
                      "Peak (UTC)",    "Smallest angle (deg)", "Duration"};
  for (int i = 0; i < 6; ++i)
    c.outages.rows.push_back({"2026-09-22 15:25:59 EDT", "2026-09-22 15:27:58 EDT",
                              "2026-09-22 15:29:57 EDT", "2026-09-22 19:27:58 UTC", "0.882",
                              "3 min 58 s"});
  c.shadows = {
      {"Time (local)", "Time (UTC)", "Sun's elevation (deg)", "A rod's shadow points"},
      {{"2026-08-08 14:47:28 EDT", "2026-08-08 18:47:28 UTC", "58.20", "away from the satellite"}}};
  return c;
}

void BM_RenderSheet(benchmark::State& state) {
  const sheet::SheetContent c = Content();
  for (auto _ : state) benchmark::DoNotOptimize(sheet::RenderSheet(c, sheet::Paper::kLetter));
}
BENCHMARK(BM_RenderSheet)->Unit(benchmark::kMillisecond);

}  // namespace
