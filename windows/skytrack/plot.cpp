// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/plot.h"

#include <cmath>
#include <span>
#include <string>
#include <utility>

#include "clock/local_text.h"
#include "clock/time_zone.h"  // InstantOfUnixSeconds
#include "model/plot_series.h"
#include "plot/sun_plot.h"
#include "sky/beam.h"
#include "sky/cap.h"
#include "values/calendar_text.h"
#include "values/fixed_text.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/time_base.h"
#include "windows/skytrack/texts.h"

namespace skarvel::skytrack {

namespace {

SeriesPoint Point(plot::Pt p) { return {p.x, p.y, ""}; }

SeriesLine LineOf(std::string name, LineStyle style, const std::vector<plot::Pt>& points) {
  SeriesLine line{.name = std::move(name), .style = style, .points = {}};
  line.points.reserve(points.size());
  for (const plot::Pt& p : points) line.points.push_back(Point(p));
  return line;
}

}  // namespace

DayPlot DayPlotOf(WindowSet& ws, const sky::TemeSource& source, const sky::SiteFrame& site,
                  UtcInstant utc, const OffsetAt& offsetAt, const sky::DaySky& day, sky::AzEl aim,
                  double radiusDeg, double beamDeg) {
  const sky::TrackExtremes& x = day.extremes;
  const double mean = x.meanAzimuthDeg;
  auto at = [mean](double az, double el) { return plot::Pt{sky::AzimuthNearDeg(az, mean), el}; };
  plot::SkyPlotInput in;
  in.track.reserve(day.track.size());
  for (const sky::SkyPoint& p : day.track)
    in.track.push_back(at(p.look.azimuthDeg, p.look.elevationDeg));
  // Hour marks at each whole local hour of the sidereal day. Every zone's
  // offset is a whole number of quarter hours (Nepal's +0545, Chatham's
  // +1245, Lord Howe's +1030), so each whole local hour falls on a quarter
  // hour of UTC, whatever the offset at that hour: those are looked at.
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
    in.hours.push_back({at(f.point.look.azimuthDeg, f.point.look.elevationDeg), c.hour,
                        std::to_string(c.hour) + "h"});
  }
  in.aim = {at(aim.azimuthDeg, aim.elevationDeg), "aim"};
  in.extremes = {{at(x.highest.azimuthDeg, x.highest.elevationDeg), "highest"},
                 {at(x.lowest.azimuthDeg, x.lowest.elevationDeg), "lowest"},
                 {at(x.easternmost.azimuthDeg, x.easternmost.elevationDeg), "east"},
                 {at(x.westernmost.azimuthDeg, x.westernmost.elevationDeg), "west"}};
  // A dish that forms no beam has no circles to draw, nor a loss to tell.
  const bool beamKnown = std::isfinite(beamDeg) && beamDeg > 0;
  const double threeDbDeg = beamKnown ? sky::OffAxisForLossDeg(3, beamDeg) : 0;
  in.circleRadiusDeg = threeDbDeg;
  const plot_series::PlotSizes sizes =
      plot_series::PlotSizesOf(ws.specOf(WindowId::Sky), ws.specOf(PLOT));
  in.defaultPx = sizes.defaultPx;
  in.smallestPx = sizes.smallestPx;
  in.fontPt = sizes.fontPt;

  DayPlot out;
  out.layout = plot::LayOutSkyPlot(in);
  const plot::SkyPlot& sp = out.layout;
  std::vector<SeriesLine>& lines = out.lines;
  lines.push_back(plot_series::FrameLine(sp.frame, "azimuth (deg true)", "elevation (deg)"));
  lines.push_back(plot_series::XTicksLine(sp.x, sp.frame));
  lines.push_back(plot_series::YTicksLine(sp.y, sp.frame));
  lines.push_back(LineOf("track", LineStyle::Line, in.track));
  // The marks named as before, for whoever reads the series; the labels
  // drawn are the placed ones.
  SeriesLine hours{.name = "hours", .style = LineStyle::Marks, .points = {}};
  for (const plot::HourMark& h : in.hours) hours.points.push_back({h.at.x, h.at.y, h.text});
  lines.push_back(std::move(hours));
  std::vector<plot::Pt> circle;
  if (beamKnown)
    for (const sky::AzEl& p : sky::CircleAround(aim, radiusDeg))
      circle.push_back(at(p.azimuthDeg, p.elevationDeg));
  lines.push_back(LineOf("1 dB circle", LineStyle::Line, circle));
  circle.clear();
  if (beamKnown)
    for (const sky::AzEl& p : sky::CircleAround(aim, threeDbDeg))
      circle.push_back(at(p.azimuthDeg, p.elevationDeg));
  lines.push_back(LineOf("3 dB circle", LineStyle::Dashed, circle));
  lines.push_back({.name = "aim",
                   .style = LineStyle::Marks,
                   .points = {{in.aim.at.x, in.aim.at.y, in.aim.text}}});
  SeriesLine extremes{.name = "extremes", .style = LineStyle::Marks, .points = {}};
  for (const plot::NamedPoint& e : in.extremes) extremes.points.push_back({e.at.x, e.at.y, e.text});
  lines.push_back(std::move(extremes));
  if (sp.horizonInView)
    lines.push_back({.name = "horizon",
                     .style = LineStyle::Dashed,
                     .points = {{sp.frame.left, 0, ""}, {sp.frame.right, 0, ""}}});
  lines.push_back(
      plot_series::LabelsLine(std::string(plot_series::kLabelsName), plot::AllLabels(sp)));
  // Each point of the track tells, under the pointer, when and where it is.
  SeriesLine tips{
      .name = std::string(plot_series::kTipsName), .style = LineStyle::Tips, .points = {}};
  tips.points.reserve(day.track.size());
  for (std::size_t i = 0; i < day.track.size(); ++i) {
    const sky::SkyPoint& p = day.track[i];
    const double off = sky::AngleBetweenDeg(aim, {p.look.azimuthDeg, p.look.elevationDeg});
    tips.points.push_back(
        {in.track[i].x, in.track[i].y,
         LocalText(ws, p.utc) + " (" + UtcText(p.utc) + ")\nazimuth " + Deg(p.look.azimuthDeg) +
             " true, elevation " + Deg(p.look.elevationDeg) + "\nloss " +
             (beamKnown ? FixedText(sky::PointingLossDb(off, beamDeg), 2) + " dB from the aim"
                        : std::string("from the aim cannot be computed"))});
  }
  lines.push_back(std::move(tips));
  const sky::SkyPoint& first = day.track.front();
  const plot::Pt now = at(first.look.azimuthDeg, first.look.elevationDeg);
  lines.push_back({.name = "now", .style = LineStyle::Dots, .points = {Point(now)}});
  const plot::PlacedLabel nowLabel = plot::PlaceNowLabel(sp, now);
  lines.push_back(
      plot_series::LabelsLine(std::string(plot_series::kNowLabelName), std::span(&nowLabel, 1)));
  return out;
}

void MoveNowDot(WindowSet& ws, const sky::Look& look, double meanAzimuthDeg,
                const plot::SkyPlot& layout) {
  std::vector<SeriesLine> lines = ws.peek(PLOT).lines;
  const plot::Pt now{sky::AzimuthNearDeg(look.azimuthDeg, meanAzimuthDeg), look.elevationDeg};
  for (SeriesLine& line : lines) {
    if (line.name == "now" && !line.points.empty()) line.points = {Point(now)};
    if (line.name == plot_series::kNowLabelName) {
      const plot::PlacedLabel label = plot::PlaceNowLabel(layout, now);
      line = plot_series::LabelsLine(line.name, std::span(&label, 1));
    }
  }
  if (!lines.empty()) ws.setSeries(PLOT, std::move(lines));
}

std::vector<SeriesLine> SunPlotLines(WindowSet& ws, const sun::Outage& outage,
                                     const std::vector<sun::SunSatelliteAngle>& angles,
                                     double stepS, double halfSpanS) {
  // Across: local hours of the day of the peak; up: degrees.
  const std::int64_t peakS = NearestUnixSecond(outage.peak);
  const CivilTime peakLocal = LocalCivilTime(peakS, LocalStateAt(ws, peakS).utcOffsetS);
  const double peakHours = peakLocal.hour + peakLocal.minute / 60.0 + peakLocal.second / 3600.0;
  plot::SunPlotInput in;
  for (std::size_t i = 0; i < angles.size(); ++i) {
    const double x = peakHours + (static_cast<double>(i) * stepS - halfSpanS) / 3600.0;
    in.angle.push_back({x, angles[i].angleDeg});
    in.threshold.push_back({x, angles[i].thresholdDeg});
  }
  in.peak = in.angle[angles.size() / 2];
  in.peakText = "peak " + LocalText(ws, outage.peak).substr(11);
  in.thresholdText = "threshold " + Deg(outage.thresholdDeg, 2);
  const plot_series::PlotSizes sizes =
      plot_series::PlotSizesOf(ws.specOf(WindowId::Sky), ws.specOf(SUNPLOT));
  in.defaultPx = sizes.defaultPx;
  in.smallestPx = sizes.smallestPx;
  in.fontPt = sizes.fontPt;
  const plot::SunPlot sp = plot::LayOutSunPlot(in);
  const plot::PlacedLabel labels[] = {sp.threshold, sp.peak};
  return {plot_series::FrameLine(sp.frame, "local time", "angle (deg)"),
          plot_series::XTicksLine(sp.x, sp.frame),
          plot_series::YTicksLine(sp.y, sp.frame),
          LineOf("sun-satellite angle", LineStyle::Line, in.angle),
          LineOf("threshold", LineStyle::Dashed, in.threshold),
          LineOf("peak", LineStyle::Dashed, sp.peakLine),
          plot_series::LabelsLine(std::string(plot_series::kLabelsName), labels)};
}

}  // namespace skarvel::skytrack
