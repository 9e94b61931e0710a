// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's plot as the clock runs: the present position's dot
// and label move every second, the label placed clear of every other label
// and mark whenever there is room for it, and the rest of the plot stays as
// the day laid it out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/plot_series.h"
#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"

namespace skarvel {
namespace {

TEST(SkyWindowPlot, ThePresentLabelFollowsItsDotClearOfTheRest) {
  test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST"));
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  h.ws.start();
  h.ws.userScroll(kivtle::VScroll1, 3);  // GALAXY 3C, inclined 3.9 degrees
  h.wait(2);
  h.ws.userClick(kivtle::gosky);
  h.wait(1);
  const plot_series::PlotSizes sizes =
      plot_series::PlotSizesOf(skytrack::kWindow, skytrack::kControls[skytrack::PLOT.index]);
  int placed = 0, looked = 0, still = 0;
  // Every ten minutes over four hours, and a second later.
  for (int step = 0; step < 24; ++step) {
    h.wait(600);
    const std::vector<SeriesLine> before = h.ws.peek(skytrack::PLOT).lines;
    h.wait(1);
    const std::vector<SeriesLine>& lines = h.ws.peek(skytrack::PLOT).lines;
    ASSERT_EQ(lines.size(), before.size());
    ASSERT_GT(lines.size(), 4u);
    // The day's lines are made anew once a minute; within it, only the
    // present dot and its label, the last two lines, move.
    if (lines[3] == before[3]) {
      ++still;
      for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        EXPECT_EQ(lines[i], before[i]) << lines[i].name;
      EXPECT_NE(lines[lines.size() - 2], before[before.size() - 2]);
    }
    const SeriesLine& dot = lines[lines.size() - 2];
    const SeriesLine& label = lines.back();
    ASSERT_EQ(dot.name, "now");
    ASSERT_EQ(label.name, plot_series::kNowLabelName);
    ASSERT_EQ(dot.points.size(), 1u);
    ++looked;
    if (label.points.empty()) continue;
    ++placed;
    ASSERT_EQ(label.points.size(), 1u);
    EXPECT_EQ(label.points[0].x, dot.points[0].x);
    EXPECT_EQ(label.points[0].y, dot.points[0].y);
    EXPECT_TRUE(label.points[0].label.ends_with(" now")) << label.points[0].label;
    EXPECT_EQ(plot_series::SeriesProblems(lines, sizes.smallestPx, sizes.fontPt, true),
              std::vector<std::string>{})
        << step;
  }
  EXPECT_GT(still, 12);
  EXPECT_GE(2 * placed, looked) << placed << " of " << looked;
}

}  // namespace
}  // namespace skarvel
