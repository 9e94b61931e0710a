// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/plot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "clock/local_text.h"
#include "clock/time_zone.h"  // InstantOfUnixSeconds
#include "sky/beam.h"
#include "sky/cap.h"
#include "windows/layouts/skytrack.h"

namespace skarvel::skytrack {

std::vector<SeriesLine> DayPlotLines(const sky::TemeSource& source, const sky::SiteFrame& site,
                                     UtcInstant utc, const OffsetAt& offsetAt,
                                     const sky::DaySky& day, sky::AzEl aim, double radiusDeg,
                                     double beamDeg) {
  const sky::TrackExtremes& x = day.extremes;
  const double mean = x.meanAzimuthDeg;
  auto at = [mean](double az, double el, std::string label = {}) {
    return SeriesPoint{sky::AzimuthNearDeg(az, mean), el, std::move(label)};
  };
  std::vector<SeriesLine> lines;
  SeriesLine track{.name = "track", .style = LineStyle::Line, .points = {}};
  double lowest = 90;
  for (const sky::SkyPoint& p : day.track) {
    track.points.push_back(at(p.look.azimuthDeg, p.look.elevationDeg));
    lowest = std::min(lowest, p.look.elevationDeg);
  }
  lines.push_back(std::move(track));
  // Hour marks at each whole local hour of the sidereal day. Every zone's
  // offset is a whole number of quarter hours (Nepal's +0545, Chatham's
  // +1245, Lord Howe's +1030), so each whole local hour falls on a quarter
  // hour of UTC, whatever the offset at that hour: those are looked at.
  SeriesLine hours{.name = "hours", .style = LineStyle::Marks, .points = {}};
  constexpr std::int64_t kQuarterHourS = 900;
  const std::int64_t startS = NearestUnixSecond(utc);
  const std::int64_t firstQ =
      (startS >= 0 ? startS / kQuarterHourS : (startS - kQuarterHourS + 1) / kQuarterHourS) + 1;
  for (std::int64_t q = firstQ * kQuarterHourS;
       static_cast<double>(q - startS) < sky::kSiderealDaySeconds; q += kQuarterHourS) {
    const CivilTime c = LocalCivilTime(q, offsetAt(q));
    if (c.minute != 0 || c.second != 0) continue;
    const sky::SkyFix f = sky::SkyAt(source, site, InstantOfUnixSeconds(q));
    if (!f.error.empty()) break;
    hours.points.push_back(
        at(f.point.look.azimuthDeg, f.point.look.elevationDeg, std::to_string(c.hour) + "h"));
  }
  lines.push_back(std::move(hours));
  // A dish that forms no beam has no circles to draw.
  const bool beamKnown = std::isfinite(beamDeg) && beamDeg > 0;
  SeriesLine oneDb{.name = "1 dB circle", .style = LineStyle::Line, .points = {}};
  if (beamKnown)
    for (const sky::AzEl& p : sky::CircleAround(aim, radiusDeg))
      oneDb.points.push_back(at(p.azimuthDeg, p.elevationDeg));
  lines.push_back(std::move(oneDb));
  SeriesLine threeDb{.name = "3 dB circle", .style = LineStyle::Dashed, .points = {}};
  if (beamKnown)
    for (const sky::AzEl& p : sky::CircleAround(aim, sky::OffAxisForLossDeg(3, beamDeg)))
      threeDb.points.push_back(at(p.azimuthDeg, p.elevationDeg));
  lines.push_back(std::move(threeDb));
  lines.push_back({.name = "aim",
                   .style = LineStyle::Marks,
                   .points = {at(aim.azimuthDeg, aim.elevationDeg, "aim")}});
  lines.push_back({.name = "extremes",
                   .style = LineStyle::Marks,
                   .points = {at(x.highest.azimuthDeg, x.highest.elevationDeg, "highest"),
                              at(x.lowest.azimuthDeg, x.lowest.elevationDeg, "lowest"),
                              at(x.easternmost.azimuthDeg, x.easternmost.elevationDeg, "east"),
                              at(x.westernmost.azimuthDeg, x.westernmost.elevationDeg, "west")}});
  if (lowest < 0) {
    double left = 1e9, right = -1e9;
    for (const SeriesPoint& p : lines[0].points) {
      left = std::min(left, p.x);
      right = std::max(right, p.x);
    }
    lines.push_back({.name = "horizon",
                     .style = LineStyle::Dashed,
                     .points = {{left - 1, 0, "horizon"}, {right + 1, 0, ""}}});
  }
  const sky::SkyPoint& first = day.track.front();
  lines.push_back({.name = "now",
                   .style = LineStyle::Dots,
                   .points = {at(first.look.azimuthDeg, first.look.elevationDeg, "now")}});
  return lines;
}

void MoveNowDot(WindowSet& ws, const sky::Look& look, double meanAzimuthDeg) {
  std::vector<SeriesLine> lines = ws.peek(PLOT).lines;
  for (SeriesLine& line : lines)
    if (line.name == "now" && !line.points.empty()) {
      line.points = {
          {sky::AzimuthNearDeg(look.azimuthDeg, meanAzimuthDeg), look.elevationDeg, "now"}};
    }
  if (!lines.empty()) ws.setSeries(PLOT, std::move(lines));
}

}  // namespace skarvel::skytrack
