// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/plot_series.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skarvel::plot_series {
namespace {

const plot::Frame kFrame{200, 30, 210, 40};

std::vector<SeriesLine> Lines(std::vector<plot::PlacedLabel> labels) {
  plot::AxisTicks x{2, {{202, "202"}, {204, "204"}, {206, "206"}, {208, "208"}, {210, "210"}}};
  plot::AxisTicks y{2, {{30, "30"}, {32, "32"}, {34, "34"}, {36, "36"}, {38, "38"}, {40, "40"}}};
  return {FrameLine(kFrame, "azimuth (deg true)", "elevation (deg)"),
          XTicksLine(x, kFrame),
          YTicksLine(y, kFrame),
          {.name = "hours", .style = LineStyle::Marks, .points = {{205, 35, ""}, {208, 38, ""}}},
          LabelsLine("labels", labels)};
}

plot::PlacedLabel Label(plot::Pt at, const char* text, plot::Side side) {
  return {at, text, plot::TextSizePx(text, 8), plot::Placement{side, 1}, {}};
}

TEST(PlotSeries, PutsTheFrameTicksAndPlacedLabelsIntoLines) {
  const std::vector<SeriesLine> lines =
      Lines({Label({205, 35}, "12h", plot::Side::E), {{208, 38}, "13h", {}, std::nullopt, "x"}});
  EXPECT_EQ(
      lines[0],
      (SeriesLine{.name = "frame",
                  .style = LineStyle::Frame,
                  .points = {{200, 30, "azimuth (deg true)"}, {210, 40, "elevation (deg)"}}}));
  EXPECT_EQ(lines[1].name, "xticks");
  EXPECT_EQ(lines[1].style, LineStyle::XTicks);
  EXPECT_EQ(lines[1].points.front(), (SeriesPoint{202, 30, "202"}));
  EXPECT_EQ(lines[2].name, "yticks");
  EXPECT_EQ(lines[2].style, LineStyle::YTicks);
  EXPECT_EQ(lines[2].points.back(), (SeriesPoint{200, 40, "40"}));
  // The label left out is not in the line.
  EXPECT_EQ(
      lines[4],
      (SeriesLine{.name = "labels", .style = LineStyle::Labels, .points = {{205, 35, "E1 12h"}}}));
  EXPECT_EQ(FrameOf(lines), kFrame);
  EXPECT_FALSE(FrameOf({lines[1]}).has_value());
}

TEST(PlotSeries, ReadsAPlacedLabelsTextBack) {
  for (const plot::Placement& p : plot::AllPlacements()) {
    const std::string text = PlacedText(p, "peak 23:45:00 EDT");
    const std::optional<ParsedLabel> back = ParsePlacedText(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->placement, p);
    EXPECT_EQ(back->text, "peak 23:45:00 EDT");
  }
  EXPECT_EQ(ParsePlacedText("NE2 "), (std::optional<ParsedLabel>{{{plot::Side::NE, 2}, ""}}));
  for (const char* bad : {"", "E1", "12h", "Q1 12h", "E9 12h", "now"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParsePlacedText(bad).has_value());
  }
}

TEST(PlotSeries, FindsWhatIsWrongWithASeriesAsTheDriverPrintsIt) {
  const plot::SizePx smallest{330, 315};
  const struct {
    const char* name;
    std::vector<SeriesLine> lines;
    std::vector<std::string> problems;
  } cases[] = {
      {"clear",
       Lines({Label({205, 35}, "12h", plot::Side::E), Label({208, 38}, "13h", plot::Side::W)}),
       {}},
      {"two on one point, one side",
       Lines({Label({205, 35}, "12h", plot::Side::E), Label({205, 35}, "0h", plot::Side::E)}),
       {"12h covers 0h"}},
      {"over a mark", Lines({Label({207.4, 38}, "12h", plot::Side::E)}), {"12h covers a mark"}},
      {"out of the frame",
       Lines({Label({209.9, 35}, "12h", plot::Side::E)}),
       {"12h lies outside the plot"}},
      {"no frame", {Lines({})[3]}, {"the series has no frame"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SeriesProblems(c.lines, smallest, 8, true), c.problems);
  }
  std::vector<SeriesLine> bad = Lines({});
  bad[4].points.push_back({205, 35, "12h"});
  EXPECT_EQ(SeriesProblems(bad, smallest, 8, true),
            (std::vector<std::string>{"\"12h\" of labels is no placed label"}));
}

TEST(PlotSeries, GivesAPlotsSizesAtItsWindowsLayoutSizeAndSmallest) {
  ControlSpec plot{.name = "PLOT",
                   .kind = Kind::Series,
                   .left = 5640,
                   .top = 120,
                   .width = 6600,
                   .height = 6300,
                   .fontPt = 8,
                   .equalAxes = true,
                   .follow = {.right = 0.5, .bottom = 1}};
  WindowSpec window{.id = WindowId{},
                    .name = "sky",
                    .caption = "SKY TRACK",
                    .left = 0,
                    .top = 0,
                    .width = 18600,
                    .height = 10800,
                    .back = std::nullopt,
                    .controls = {}};
  // Not resizable: its one size.
  PlotSizes sizes = PlotSizesOf(window, plot);
  EXPECT_EQ(sizes.defaultPx, (plot::SizePx{440, 420}));
  EXPECT_EQ(sizes.smallestPx, (plot::SizePx{440, 420}));
  EXPECT_EQ(sizes.fontPt, 8);
  // 3000 twips narrower and 1500 lower at its smallest: half of the one,
  // all of the other.
  window.resizable = true, window.minWidth = 15600, window.minHeight = 9300;
  sizes = PlotSizesOf(window, plot);
  EXPECT_EQ(sizes.defaultPx, (plot::SizePx{440, 420}));
  EXPECT_EQ(sizes.smallestPx, (plot::SizePx{340, 320}));
}

}  // namespace
}  // namespace skarvel::plot_series
