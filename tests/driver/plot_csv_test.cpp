// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's plots as the driver prints them (csv sky.PLOT, csv
// sky.SUNPLOT), read back into series: for the inclined satellites of the
// samples and the catalogue fixtures and a station-kept one, no label
// covers another or a mark or leaves the frame at any size of the plot from
// its smallest up, the axes' numbers span the track, the hours, the aim and
// the extremes are labelled, and every point of the track has its tool tip.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/plot_series.h"
#include "support/run_binary.h"
#include "support/scratch_dir.h"
#include "windows/layouts/skytrack.h"

namespace skarvel {
namespace {

using Row = std::vector<std::string>;

// RFC 4180 fields, each record ending in a line feed; a record that is no
// such line (a print line) is one field.
std::vector<Row> ParseCsv(std::string_view text) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool inQuotes = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        inQuotes = false;
      }
    } else if (c == ',' || c == '\n') {
      row.push_back(field);
      field.clear();
      if (c == '\n') rows.push_back(std::move(row)), row.clear();
    } else if (c == '"' && field.empty()) {
      inQuotes = true;
    } else {
      field += c;
    }
  }
  return rows;
}

// How each line of the plots is drawn, by its name (model/plot_series.h).
LineStyle StyleOf(const std::string& name) {
  static const std::map<std::string, LineStyle> styles = {
      {"frame", LineStyle::Frame},      {"xticks", LineStyle::XTicks},
      {"yticks", LineStyle::YTicks},    {"labels", LineStyle::Labels},
      {"now label", LineStyle::Labels}, {"tips", LineStyle::Tips},
      {"hours", LineStyle::Marks},      {"aim", LineStyle::Marks},
      {"extremes", LineStyle::Marks},   {"now", LineStyle::Dots}};
  const auto found = styles.find(name);
  return found == styles.end() ? LineStyle::Line : found->second;
}

// The series csv printed, one after the other: each begins at its header.
std::vector<std::vector<SeriesLine>> SeriesOf(const std::string& out) {
  std::vector<std::vector<SeriesLine>> all;
  for (const Row& row : ParseCsv(out)) {
    if (row == Row{"series", "x", "y", "label"}) {
      all.emplace_back();
      continue;
    }
    if (all.empty() || row.size() != 4) continue;
    std::vector<SeriesLine>& lines = all.back();
    if (lines.empty() || lines.back().name != row[0])
      lines.push_back({.name = row[0], .style = StyleOf(row[0]), .points = {}});
    lines.back().points.push_back({std::stod(row[1]), std::stod(row[2]), row[3]});
  }
  return all;
}

const SeriesLine* Named(const std::vector<SeriesLine>& lines, std::string_view name) {
  for (const SeriesLine& l : lines)
    if (l.name == name) return &l;
  return nullptr;
}

struct Case {
  const char* name;
  const char* file;  // copied as tvro.tle
  int entry;         // KIVTLE.VScroll1
  bool stationKept;
};

TEST(DriverRun, TheSkyTracksPlotsPrintTheirAxesAndLabelsClearOfEachOther) {
  const Case cases[] = {
      {"GALAXY 3C", SKARVEL_SAMPLES "/tvro.tle", 3, false},
      {"DIRECTV 5", SKARVEL_SAMPLES "/tvro.tle", 2, false},
      {"UFO 4", SKARVEL_FIXTURES "/catalogue/geo10.tle", 7, false},
      {"TDRS 3", SKARVEL_FIXTURES "/catalogue/geo10.tle", 1, false},
      {"ECHOSTAR 19", SKARVEL_SAMPLES "/tvro.tle", 34, true},
  };
  const plot_series::PlotSizes sky =
      plot_series::PlotSizesOf(skytrack::kWindow, skytrack::kControls[skytrack::PLOT.index]);
  const plot_series::PlotSizes sun =
      plot_series::PlotSizesOf(skytrack::kWindow, skytrack::kControls[skytrack::SUNPLOT.index]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchDir dir;
    dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
    dir.copy(c.file, "tvro.tle");
    const test::RunResult r = test::RunSkarvel("--headless --clock '2026-08-08 21:00:00'",
                                               "value KIVTLE.VScroll1 " + std::to_string(c.entry) +
                                                   "\nwait 2\nclick KIVTLE.gosky\nwait 1\nprint "
                                                   "sky.NAME\ncsv sky.PLOT\ncsv sky.SUNPLOT\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.out.starts_with(std::string("sky.NAME=") + c.name)) << r.out.substr(0, 80);
    const std::vector<std::vector<SeriesLine>> series = SeriesOf(r.out);
    ASSERT_EQ(series.size(), 2u);
    const std::vector<SeriesLine>& plot = series[0];

    EXPECT_EQ(plot_series::SeriesProblems(plot, sky.smallestPx, sky.fontPt, true),
              std::vector<std::string>{});
    const std::optional<plot::Frame> frame = plot_series::FrameOf(plot);
    ASSERT_TRUE(frame);
    const SeriesLine* track = Named(plot, "track");
    const SeriesLine* xticks = Named(plot, "xticks");
    const SeriesLine* yticks = Named(plot, "yticks");
    const SeriesLine* labels = Named(plot, "labels");
    const SeriesLine* tips = Named(plot, "tips");
    // (The present position's label, "now label", is left out where there
    // is no room beside its dot: its line may have no points.)
    ASSERT_TRUE(track && xticks && yticks && labels && tips);
    // The track within the frame, and the numbers across it, no whole step
    // left at either end; an azimuth's number reads it round the turn.
    double left = 1e9, right = -1e9, low = 1e9, high = -1e9;
    for (const SeriesPoint& p : track->points) {
      EXPECT_TRUE(frame->contains({p.x, p.y})) << p.x << ", " << p.y;
      left = std::min(left, p.x), right = std::max(right, p.x);
      low = std::min(low, p.y), high = std::max(high, p.y);
    }
    ASSERT_GE(xticks->points.size(), 2u);
    ASSERT_GE(yticks->points.size(), 2u);
    const double xStep = xticks->points[1].x - xticks->points[0].x;
    const double yStep = yticks->points[1].y - yticks->points[0].y;
    EXPECT_LT(xticks->points.front().x, left + xStep);
    EXPECT_GT(xticks->points.back().x, right - xStep);
    EXPECT_LT(yticks->points.front().y, low + yStep);
    EXPECT_GT(yticks->points.back().y, high - yStep);
    for (const SeriesPoint& t : xticks->points)
      EXPECT_NEAR(std::stod(t.label), std::fmod(t.x + 720, 360), 1e-9) << t.label;
    for (const SeriesPoint& t : yticks->points) EXPECT_NEAR(std::stod(t.label), t.y, 1e-9);
    // Steps as fine as the track: hundredths of a degree for a station-kept
    // satellite.
    EXPECT_EQ(yStep < 0.1, c.stationKept) << yStep;
    // The aim, the extremes and most hours labelled.
    int hours = 0;
    bool aim = false, highest = false;
    for (const SeriesPoint& p : labels->points) {
      const std::optional<plot_series::ParsedLabel> l = plot_series::ParsePlacedText(p.label);
      ASSERT_TRUE(l) << p.label;
      hours += l->text.ends_with("h") && l->text.size() <= 3;
      aim = aim || l->text == "aim";
      highest = highest || l->text.starts_with("highest");
    }
    EXPECT_TRUE(aim);
    EXPECT_TRUE(highest);
    EXPECT_GE(hours, 8);
    // A tip at each point of the track.
    ASSERT_EQ(tips->points.size(), track->points.size());
    for (std::size_t i = 0; i < tips->points.size(); ++i) {
      EXPECT_EQ(tips->points[i].x, track->points[i].x);
      const std::string& tip = tips->points[i].label;
      EXPECT_TRUE(tip.find(" UTC)") != std::string::npos &&
                  tip.find("azimuth ") != std::string::npos &&
                  tip.find("elevation ") != std::string::npos &&
                  tip.find(" dB from the aim") != std::string::npos)
          << tip;
    }

    // The sun plot, when an outage is ahead: its time axis, its labels.
    const std::vector<SeriesLine>& sunPlot = series[1];
    if (sunPlot.empty()) continue;
    EXPECT_EQ(plot_series::SeriesProblems(sunPlot, sun.smallestPx, sun.fontPt, false),
              std::vector<std::string>{});
    const SeriesLine* times = Named(sunPlot, "xticks");
    const SeriesLine* sunLabels = Named(sunPlot, "labels");
    ASSERT_TRUE(times && sunLabels);
    EXPECT_GE(times->points.size(), 4u);
    for (const SeriesPoint& t : times->points) EXPECT_EQ(t.label.size(), 5u) << t.label;
    ASSERT_EQ(sunLabels->points.size(), 2u);
    EXPECT_NE(sunLabels->points[0].label.find(" threshold "), std::string::npos);
    EXPECT_NE(sunLabels->points[1].label.find(" peak "), std::string::npos);
  }
}

}  // namespace
}  // namespace skarvel
