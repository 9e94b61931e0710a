// SPDX-License-Identifier: GPL-3.0-or-later
// The same checks of an element set in every window: an inclination an
// orbit cannot have (200 or -5 degrees) is marked in the main window as SKY
// TRACK and ALL SATELLITES refuse it, and an epoch more than a year ahead of
// the clock is marked wherever the age is shown, as a stale one is.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/element_set.h"
#include "catalogue/health.h"
#include "support/harness.h"
#include "windows/layouts/allsats.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/track.h"

namespace skarvel {
namespace {

// AMC-6 of the samples, with columns `from` (1-based) on of line `n` put in
// place, and the checksum made to agree.
std::string Amc6With(int n, std::size_t from, std::string_view columns) {
  std::string lines[2] = {"1 26580U 00067A   26220.48216117  .00000084  00000+0  00000+0 0  9996",
                          "2 26580   0.2804  83.9510 0004045  56.5474 215.0237  1.00273017 94416"};
  std::string& line = lines[n - 1];
  line.replace(from - 1, columns.size(), columns);
  line[68] = static_cast<char>('0' + ComputeLineChecksum(line));
  return "AMC-6 CHANGED\n" + lines[0] + "\n" + lines[1] + "\n";
}

// Started on that one entry at 21:00 on 8 August 2026, UTC-5; SKY TRACK and
// ALL SATELLITES shown.
struct Started : test::Harness {
  explicit Started(const std::string& tle)
      : test::Harness(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST")) {
    dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    dir.write("tvro.tle", tle);
    ws.start();
    wait(2);
    ws.userClick(kivtle::gosky);
    ws.userClick(kivtle::goallsats);
    wait(1);
  }
  const std::string& rowMarks() { return ws.peek(allsats::List).rows.at(0).back().text; }
};

TEST(ElementChecks, AnInclinationNoOrbitHasIsRefusedInEveryWindow) {
  struct Case {
    const char* columns;  // line 2, columns 9-16
    const char* degrees;
  };
  for (const Case& c : {Case{"200.0000", "200"}, Case{" -5.0000", "-5"}}) {
    SCOPED_TRACE(c.degrees);
    Started h(Amc6With(2, 9, c.columns));
    const std::string refusal =
        "the inclination " + std::string(c.degrees) + " degrees must be from 0 to 180 degrees";
    // The main window, from the track window's field.
    EXPECT_EQ(h.ws.peek(kivtletk3::incl).problem, "must be from 0 to 180 degrees");
    EXPECT_EQ(h.ws.peek(kivtle::kivinc).problem,
              "cannot be computed: inclination must be from 0 to 180 degrees (track window)");
    // SKY TRACK and ALL SATELLITES, by the same check.
    EXPECT_EQ(h.ws.peek(skytrack::STATUS).text,
              "No position: the element set cannot be propagated: " + refusal + ".");
    EXPECT_NE(h.rowMarks().find(refusal), std::string::npos) << h.rowMarks();
  }
  // Either end of the range is an orbit's.
  for (const char* columns : {"  0.0000", "180.0000"}) {
    SCOPED_TRACE(columns);
    Started h(Amc6With(2, 9, columns));
    EXPECT_EQ(h.ws.peek(kivtle::kivinc).problem, "");
    EXPECT_EQ(h.ws.peek(kivtletk3::incl).problem, "");
    EXPECT_EQ(h.ws.peek(skytrack::STATUS).text.find("cannot be propagated"), std::string::npos)
        << h.ws.peek(skytrack::STATUS).text;
  }
}

TEST(ElementChecks, AnEpochMoreThanAYearAheadIsMarkedWhereverTheAgeIsShown) {
  // 2056: the epoch lies 30 years ahead of the clock.
  Started h(Amc6With(1, 19, "56220.48216117"));
  const std::string& age = h.ws.peek(kivtle::tleage).text;
  // 7 August 2056, 11:34 UTC, against 9 August 2026, 02:00 UTC.
  EXPECT_EQ(age, "element set epoch 10956 days ahead of the clock");
  EXPECT_EQ(h.ws.peek(kivtle::tleage).problem,
            age + ": the computer's date or the element set is wrong");
  EXPECT_NE(h.rowMarks().find("element set epoch more than a year ahead of the clock"),
            std::string::npos)
      << h.rowMarks();
  // A set of tomorrow, as a clock a little behind sees one, is no fault.
  Started tomorrow(Amc6With(1, 19, "26221.48216117"));
  EXPECT_EQ(tomorrow.ws.peek(kivtle::tleage).problem, "");
  EXPECT_EQ(tomorrow.rowMarks().find("ahead"), std::string::npos) << tomorrow.rowMarks();
}

TEST(ElementChecks, TheAheadMarkStartsPastAJulianYear) {
  EXPECT_EQ(AheadMark(-365.25), std::nullopt);
  EXPECT_EQ(AheadMark(-365.3),
            "element set epoch 365 days ahead of the clock: the computer's date or the element set "
            "is wrong");
  EXPECT_EQ(AgeMark(-400), AheadMark(-400));
  EXPECT_EQ(AgeMark(20), StaleMark(20));
  EXPECT_EQ(AgeMark(3), std::nullopt);
  EXPECT_EQ(AheadMark(20), std::nullopt);
}

}  // namespace
}  // namespace skarvel
