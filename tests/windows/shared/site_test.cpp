// SPDX-License-Identifier: GPL-3.0-or-later
// One site for every window: while the main window refuses the site's text,
// every figure of the true sky in every window is marked with why and none
// is computed from a guess; moving the scroll bar back to a site brings them
// all back. The texts are typed as the driver types them
// ("text KIVTLE.lones TEXT").
#include "windows/shared/site.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/driver.h"
#include "support/harness.h"
#include "windows/layouts/allsats.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/refresh.h"

namespace skarvel {
namespace {

const std::string kSamples = SKARVEL_SAMPLES;

// ALL SATELLITES' columns that are computed from the site, and its marks.
constexpr std::size_t kSiteColumns[] = {3, 4, 5, 8, 9, 10};  // azimuth ... motor command
constexpr std::size_t kLongitudeColumn = 2, kMarksColumn = 11;

// The samples at the golden run's clock, with SKY TRACK and ALL SATELLITES
// open and their figures made.
struct Open : test::Harness {
  Open() : test::Harness(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST")) {
    dir.copy(kSamples + "/defaults.txt", "defaults.txt");
    dir.copy(kSamples + "/tvro.tle", "tvro.tle");
    ws.start();
    run("click KIVTLE.gosky\nclick KIVTLE.goallsats\nwait 2\n");
  }
  void run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    ASSERT_EQ(driver::RunScript(ws, clock, in, out, err), 0) << err.str();
  }
  std::vector<ControlRef> skyFigures() const {
    std::vector<ControlRef> all;
    for (auto group : {std::span<const ControlRef>(skytrack::kNowFigures),
                       std::span<const ControlRef>(skytrack::kDayFigures),
                       std::span<const ControlRef>(skytrack::kOutageFigures)})
      all.insert(all.end(), group.begin(), group.end());
    return all;
  }
};

struct RefusedCase {
  const char* typed;  // the field and its text, as the driver types them
  const char* mark;
};

// The texts that ALL SATELLITES once computed from a site of its own making.
// clang-format off
const RefusedCase kCases[] = {
    {"lones abc", "cannot be computed: the site's longitude is not a number"},
    {"lones nan", "cannot be computed: the site's longitude is not a number"},
    {"lones 12abc", "cannot be computed: the site's longitude is not a number"},
    {"lones 95.5x", "cannot be computed: the site's longitude is not a number"},
    {"lones 86.5nan", "cannot be computed: the site's longitude is not a number"},
    {"lones -200", "cannot be computed: the site's longitude must be from -180 to 180 degrees"},
    {"lones 1e308", "cannot be computed: the site's longitude must be from -180 to 180 degrees"},
    {"lates 33.3x", "cannot be computed: the site's latitude is not a number"},
    {"lates 95", "cannot be computed: the site's latitude must be from -90 to 90 degrees"},
};
// clang-format on

TEST(OneSite, ARefusedSiteMarksEveryTrueSkyFigureOfEveryWindowAndComputesNone) {
  for (const RefusedCase& c : kCases) {
    SCOPED_TRACE(c.typed);
    Open h;
    const std::vector<ControlRef> sky = h.skyFigures();
    std::vector<std::string> before;
    for (ControlRef f : sky) before.push_back(h.ws.peek(f).text);
    ASSERT_EQ(h.ws.peek(skytrack::NOWAZ).problem, "");

    h.run("text KIVTLE." + std::string(c.typed) + "\nwait 61\n");

    // SKY TRACK: every figure marked and kept as it was, the plan, the
    // outages and the compass among them; nothing computed since.
    for (std::size_t i = 0; i < sky.size(); ++i) {
      SCOPED_TRACE(h.ws.controlName(sky[i]));
      EXPECT_EQ(h.ws.peek(sky[i]).problem, c.mark);
      EXPECT_EQ(h.ws.peek(sky[i]).text, before[i]);
    }
    const skytrack::TrackRows track = skytrack::TrackFor(h.ws, 1, 60);
    EXPECT_TRUE(track.rows.empty());
    EXPECT_EQ(track.error, std::string(c.mark).substr(std::string("cannot be computed: ").size()));

    // ALL SATELLITES: the summary and every row marked, no direction from
    // the site computed; the longitude, which needs no site, still is.
    EXPECT_EQ(h.ws.peek(allsats::summary).problem, c.mark);
    EXPECT_TRUE(
        h.ws.peek(allsats::summary)
            .text.ends_with("UTC; no directions: " +
                            std::string(c.mark).substr(std::string("cannot be computed: ").size())))
        << h.ws.peek(allsats::summary).text;
    const std::vector<TableRow>& rows = h.ws.peek(allsats::List).rows;
    ASSERT_EQ(rows.size(), 38u);
    for (const TableRow& row : rows) {
      SCOPED_TRACE(row[0].text);
      for (std::size_t column : kSiteColumns) EXPECT_EQ(row[column].text, "");
      EXPECT_NE(row[kMarksColumn].text.find(c.mark), std::string::npos) << row[kMarksColumn].text;
      EXPECT_TRUE(row[kLongitudeColumn].key.has_value());
    }

    // The main window: its pointing names the site field's own problem.
    for (ControlRef f : {kivtle::azim, kivtle::elev, kivtle::decadj})
      EXPECT_TRUE(h.ws.peek(f).problem.starts_with("cannot be computed: site "))
          << h.ws.peek(f).problem;
  }
}

TEST(OneSite, TheScrollBarBackBringsEveryFigureBack) {
  for (const char* bar : {"lonessc 764", "latessc 401"}) {
    SCOPED_TRACE(bar);
    Open h;
    const std::string field = std::string(bar).starts_with("lon") ? "lones" : "lates";
    h.run("text KIVTLE." + field + " abc\nwait 2\n");
    ASSERT_FALSE(h.ws.peek(skytrack::NOWAZ).problem.empty());
    // ALL SATELLITES heard of it at once, well before its minute is up.
    ASSERT_FALSE(h.ws.peek(allsats::summary).problem.empty());
    h.run("value KIVTLE." + std::string(bar) + "\n");
    // ALL SATELLITES hears of the site at once.
    EXPECT_EQ(h.ws.peek(allsats::summary).problem, "");
    EXPECT_NE(h.ws.peek(allsats::summary).text.find(" from "), std::string::npos);
    for (const TableRow& row : h.ws.peek(allsats::List).rows)
      EXPECT_EQ(row[kMarksColumn].text.find("cannot be computed"), std::string::npos)
          << row[0].text;
    // SKY TRACK and the main window at their next tick.
    h.run("wait 2\n");
    for (ControlRef f : h.skyFigures()) EXPECT_EQ(h.ws.peek(f).problem, "") << h.ws.controlName(f);
    EXPECT_TRUE(h.ws.peek(skytrack::NOWAZ).text.starts_with("AZIMUTH NOW = "));
    EXPECT_FALSE(skytrack::TrackFor(h.ws, 1, 60).rows.empty());
    for (ControlRef f : {kivtle::azim, kivtle::elev, kivtle::decadj})
      EXPECT_EQ(h.ws.peek(f).problem, "") << h.ws.controlName(f);
  }
}

// The site every window takes is the one the fields give, read once when
// their text changes, to every digit the text holds.
TEST(OneSite, IsReadWhenTheTextChangesAndKeptWhileRefused) {
  Open h;
  h.run("text KIVTLE.lones 97.125\n");
  EXPECT_TRUE(SiteOf(h.ws).ok());
  EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, 97.125);
  // A hemisphere letter is the site's too.
  h.run("text KIVTLE.lones 97.125E\n");
  EXPECT_TRUE(SiteOf(h.ws).ok());
  EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, -97.125);
  h.run("text KIVTLE.lones 97.125W\n");
  EXPECT_TRUE(SiteOf(h.ws).ok());
  EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, 97.125);
  h.run("text KIVTLE.lones 97.125x\n");
  EXPECT_FALSE(SiteOf(h.ws).ok());
  EXPECT_EQ(SiteOf(h.ws).refused, "the site's longitude is not a number");
  EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, 97.125);  // the last accepted
  EXPECT_EQ(SiteMark(h.ws), "cannot be computed: the site's longitude is not a number");
  // SAVE TRACK does not save a track the site no longer gives.
  EXPECT_EQ(skytrack::SaveTrack(h.ws, "track.csv", Overwrite::Refuse),
            "SAVE TRACK: the track cannot be computed: the site's longitude is not a number.");
}

}  // namespace
}  // namespace skarvel
