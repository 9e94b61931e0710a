// SPDX-License-Identifier: GPL-3.0-or-later
// The sky track window's installation column on the samples: the offset
// angle typed and checked, the reading of the dish's scale and its mark when
// the dish faces down, the obstacle clearance worked by hand and the day's
// worst case, the sun's shadow times against the search they come from, and
// the marks where the column cannot be computed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "model/marks.h"
#include "propagation/sgp4.h"
#include "sky/offset_dish.h"
#include "sky/track.h"
#include "sun/shadow.h"
#include "support/harness.h"
#include "support/no_number_word.h"
#include "values/calendar_text.h"
#include "values/fixed_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/site.h"
#include "windows/shared/state.h"
#include "windows/skytrack/figures.h"

namespace skarvel {
namespace {

namespace sw = skytrack;

// The samples at 2026-08-08 21:00:00 on a computer at UTC-5 all year, whose
// zone the samples' defaults follow; entry `entry` selected and the sky
// window shown.
struct SkyOnSamples {
  explicit SkyOnSamples(int entry, std::string_view tle = {})
      : h(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST")) {
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    if (tle.empty()) {
      h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    } else {
      h.dir.write("tvro.tle", tle);
    }
    h.ws.start();
    h.ws.userScroll(kivtle::VScroll1, entry);
    h.wait(2);
    h.ws.userClick(kivtle::gosky);
  }
  UtcInstant utc() { return UtcInstant::FromSerial(h.ws.now() + 5 / 24.0); }
  std::vector<std::vector<std::string>> rows(ControlRef table) {
    std::vector<std::vector<std::string>> out;
    for (const TableRow& row : h.ws.peek(table).rows) {
      out.emplace_back();
      for (const TableCell& cell : row) out.back().push_back(cell.text);
    }
    return out;
  }
  test::Harness h;
};

sky::TemeSource SourceOf(WindowSet& ws) {
  const Selection& m = SelectionOf(ws);
  const ElementSetParse parse = ParseElementSet(m.tleln1, m.tleln2);
  Sgp4Init init = Sgp4::Init(std::get<ElementSet>(parse));
  auto model = std::make_shared<Sgp4>(std::get<Sgp4>(std::move(init)));
  return [model](UtcInstant t) {
    const Sgp4Result r = model->At(t);
    if (const auto* e = std::get_if<Sgp4Error>(&r)) return sky::TemeFix{{}, e->message()};
    return sky::TemeFix{std::get<TemeState>(r).positionKm, {}};
  };
}

void ExpectNoNonNumber(WindowSet& ws) {
  for (ControlRef c : {sw::OFFSETEL, sw::CLEARNOTE, sw::CLEARANCE, sw::SHADOWNOTE, sw::SHADOWS}) {
    const ControlState& s = ws.peek(c);
    EXPECT_FALSE(test::HoldsNoNumberWord(s.text)) << s.text;
    for (const TableRow& row : s.rows)
      for (const TableCell& cell : row) EXPECT_FALSE(test::HoldsNoNumberWord(cell.text));
  }
}

TEST(SkyInstallation, AnOffsetThatIsNotAcceptedIsMarkedAndTheDishKeepsItsLast) {
  const std::string limits = "must be from 0 to 45 degrees (0 for a prime-focus dish).";
  struct Case {
    const char* text;
    std::string mark;
  };
  const Case cases[] = {
      {"-1", "The offset angle " + limits},
      {"45.1", "The offset angle " + limits},
      {"22.3\xC2\xB0", "The offset angle is no number: it " + limits},
      {"nan", "The offset angle is no number: it " + limits},
      {"", "The offset angle is no number: it " + limits},
  };
  SkyOnSamples s(3);
  EXPECT_EQ(s.h.ws.peek(sw::OFFSET).text, "0");
  s.h.ws.userEdit(sw::OFFSET, "17.3");
  s.h.ws.userCommit(sw::OFFSET);
  EXPECT_EQ(DishOf(s.h.ws).offsetDeg, 17.3);
  const std::string reading = s.h.ws.peek(sw::OFFSETEL).text;
  EXPECT_NE(reading.find("(the elevation less the offset 17.30\xC2\xB0)"), std::string::npos)
      << reading;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    s.h.ws.userEdit(sw::OFFSET, c.text);
    s.h.ws.userCommit(sw::OFFSET);
    s.h.wait(1);
    EXPECT_EQ(s.h.ws.peek(sw::OFFSET).problem, c.mark + " 17.3\xC2\xB0 stays in use.");
    EXPECT_EQ(DishOf(s.h.ws).offsetDeg, 17.3);
    EXPECT_NE(s.h.ws.peek(sw::OFFSETEL).text.find("offset 17.30\xC2\xB0"), std::string::npos);
    ExpectNoNonNumber(s.h.ws);
  }
  // A good value clears the mark and is the dish's.
  s.h.ws.userEdit(sw::OFFSET, " 26 ");
  s.h.ws.userCommit(sw::OFFSET);
  EXPECT_EQ(s.h.ws.peek(sw::OFFSET).problem, "");
  EXPECT_EQ(DishOf(s.h.ws).offsetDeg, 26);
  // Taken when the edit ends, not at a keystroke on the way; a decimal comma
  // read as a point.
  s.h.ws.userEdit(sw::OFFSET, "2");
  EXPECT_EQ(DishOf(s.h.ws).offsetDeg, 26);
  s.h.ws.userEdit(sw::OFFSET, "22,5");
  s.h.ws.userCommit(sw::OFFSET);
  EXPECT_EQ(DishOf(s.h.ws).offsetDeg, 22.5);
  EXPECT_EQ(s.h.ws.peek(sw::OFFSET).text, "22.5");
}

// GALAXY 3C stands 40.35 degrees up: an offset of 40 leaves the face tilted
// back a little, one of 41 tips it forward, and the reading is marked.
TEST(SkyInstallation, TheReadingIsTheElevationLessTheOffsetAndFacingDownIsMarked) {
  SkyOnSamples s(3);
  ASSERT_EQ(s.h.ws.peek(sw::NOWEL).text, "ELEVATION NOW = 40.35\xC2\xB0");
  struct Case {
    const char* offset;
    const char* reading;
    bool down;
  };
  const Case cases[] = {
      {"0",
       "ON THE DISH'S SCALE = 40.35\xC2\xB0 (the elevation less the offset 0.00\xC2\xB0): "
       "the face tilts up",
       false},
      {"22.3",
       "ON THE DISH'S SCALE = 18.05\xC2\xB0 (the elevation less the offset 22.30\xC2\xB0): "
       "the face tilts up",
       false},
      {"41",
       "ON THE DISH'S SCALE = -0.65\xC2\xB0 (the elevation less the offset 41.00\xC2\xB0): "
       "the face tilts down",
       true},
      {"40",
       "ON THE DISH'S SCALE = 0.35\xC2\xB0 (the elevation less the offset 40.00\xC2\xB0): "
       "the face tilts up",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    s.h.ws.userEdit(sw::OFFSET, c.offset);
    s.h.ws.userCommit(sw::OFFSET);
    EXPECT_EQ(s.h.ws.peek(sw::OFFSETEL).text, c.reading);
    EXPECT_EQ(s.h.ws.peek(sw::OFFSETEL).problem, c.down ? sky::kFacesDownMark : "");
  }
}

// A beam of exactly 2 degrees: 70 lambda / D with lambda 0.02 m (c over
// 14.9896229 GHz) and D 0.7 m. Its lower edge lies 1 degree below the aim:
// aimed 46 degrees up, the edge is at 45, whose tangent is 1, so an obstacle
// may rise as high as it is far; at 31 the edge is at 30 (tan 0.57735); at
// 0.5 the edge points below the horizontal. Feet are metres / 0.3048.
TEST(SkyInstallation, TheClearanceWorkedByHandForAStationKeptSatellite) {
  struct Case {
    const char* elevation;
    std::string note;
    std::vector<std::vector<std::string>> rows;
  };
  const std::string below =
      " The beam's lower edge points below the horizontal: no obstacle above the dish's centre "
      "height is clear at any distance; the heights are below the centre.";
  // clang-format off
  const Case cases[] = {
      {"46", "At the aim's elevation 46.00\xC2\xB0 (the beam's lower edge at 45.00\xC2\xB0).",
       {{"Distance (ft)", "3.3", "6.6", "16.4", "32.8", "65.6", "164.0"},
        {"Height (m)", "1.00", "2.00", "5.00", "10.00", "20.00", "50.00"},
        {"Height (ft)", "3.3", "6.6", "16.4", "32.8", "65.6", "164.0"}}},
      {"31", "At the aim's elevation 31.00\xC2\xB0 (the beam's lower edge at 30.00\xC2\xB0).",
       {{"Distance (ft)", "3.3", "6.6", "16.4", "32.8", "65.6", "164.0"},
        {"Height (m)", "0.58", "1.15", "2.89", "5.77", "11.55", "28.87"},
        {"Height (ft)", "1.9", "3.8", "9.5", "18.9", "37.9", "94.7"}}},
      {"0.5", "At the aim's elevation 0.50\xC2\xB0 (the beam's lower edge at -0.50\xC2\xB0)." + below,
       {{"Distance (ft)", "3.3", "6.6", "16.4", "32.8", "65.6", "164.0"},
        {"Height (m)", "-0.01", "-0.02", "-0.04", "-0.09", "-0.17", "-0.44"},
        {"Height (ft)", "0.0", "-0.1", "-0.1", "-0.3", "-0.6", "-1.4"}}},
  };
  // clang-format on
  SkyOnSamples s(1);  // AMC-6, station-kept: one aim holds all day
  s.h.ws.userEdit(sw::DIAMETER, "0.7");
  s.h.ws.userCommit(sw::DIAMETER);
  s.h.ws.userEdit(sw::FREQUENCY, "14.9896229");
  s.h.ws.userCommit(sw::FREQUENCY);
  ASSERT_NE(s.h.ws.peek(sw::BEAMWIDTH).text.find("= 2.000\xC2\xB0"), std::string::npos);
  ASSERT_TRUE(s.h.ws.peek(sw::PLAN).rows.size() == 1) << "AMC-6 is re-pointed";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elevation);
    s.h.ws.userEdit(sw::AIMEL, c.elevation);
    s.h.ws.userCommit(sw::AIMEL);
    EXPECT_EQ(s.h.ws.peek(sw::CLEARNOTE).text, "OBSTACLE CLEARANCE: " + c.note);
    EXPECT_EQ(s.rows(sw::CLEARANCE), c.rows);
    EXPECT_EQ(s.h.ws.peek(sw::CLEARANCE).problem, "");
    EXPECT_EQ(s.h.ws.peek(sw::CLEARANCE).columns,
              (std::vector<std::string>{"Distance (m)", "1", "2", "5", "10", "20", "50"}));
  }
}

// For a satellite that is re-peaked over the day the table is the day's
// worst case: at the track's lowest point, as EXTREMES gives it.
TEST(SkyInstallation, AnInclinedSatellitesClearanceIsAtTheDaysLowestPoint) {
  SkyOnSamples s(3);  // GALAXY 3C, 3.9 degrees inclined
  const std::string extremes = s.h.ws.peek(sw::EXTREMES).text;
  const std::size_t lowest = extremes.find("lowest: ");
  ASSERT_NE(lowest, std::string::npos) << extremes;
  const std::size_t az = extremes.find(" az, ", lowest);
  const std::size_t end = extremes.find('\n', lowest);
  // "35.97° el at 03:15:11 EST"
  const std::string point = extremes.substr(az + 5, end - az - 5);
  const std::string note = s.h.ws.peek(sw::CLEARNOTE).text;
  EXPECT_EQ(note.substr(0, note.find(" (")),
            "OBSTACLE CLEARANCE: Worst case over the day, at the lowest point: " + point);
  // Typing an aim changes nothing of it: the track's lowest point does not move.
  s.h.ws.userEdit(sw::AIMEL, "60");
  s.h.ws.userCommit(sw::AIMEL);
  EXPECT_EQ(s.h.ws.peek(sw::CLEARNOTE).text, note);
  ASSERT_EQ(s.h.ws.peek(sw::CLEARANCE).rows.size(), 3u);
}

// The times are the shadow search's own for the satellite's true azimuth now
// over the local day, each to the second, local and UTC.
TEST(SkyInstallation, TheShadowTimesAreTodaysForTheAzimuthNow) {
  for (int entry : {1, 3}) {
    SCOPED_TRACE(entry);
    SkyOnSamples s(entry);
    const UtcInstant utc = s.utc();
    const sky::SiteFrame site = sky::SiteOnWgs84(40, 76.5);
    const sky::SkyFix fix = sky::SkyAt(SourceOf(s.h.ws), site, utc);
    ASSERT_EQ(fix.error, "");
    const double az = fix.point.look.azimuthDeg;
    const sun::DaySpan today = sun::LocalDayOf(utc, -5);
    const sun::ShadowDay day = sun::FindShadowTimes(site, az, today.start, today.end);
    ASSERT_EQ(day.error, "");
    ASSERT_FALSE(day.times.empty());
    std::vector<std::vector<std::string>> expected;
    for (const sun::ShadowTime& t : day.times)
      expected.push_back({CalendarText(t.utc.plusSeconds(-5 * 3600.0)).substr(11) + " EST",
                          CalendarText(t.utc).substr(11) + " UTC", FixedText(t.sunElevationDeg, 2),
                          t.sense == sun::ShadowSense::kAwayFromSatellite
                              ? "away from the satellite"
                              : "at the satellite"});
    EXPECT_EQ(s.rows(sw::SHADOWS), expected);
    EXPECT_EQ(s.h.ws.peek(sw::SHADOWNOTE).text,
              "SUN'S SHADOW for the azimuth now, " + FixedText(az, 2) + "\xC2\xB0 true:");
    // The local day of 8 August, EST.
    for (const sun::ShadowTime& t : day.times)
      EXPECT_EQ(CalendarText(t.utc.plusSeconds(-5 * 3600.0)).substr(0, 11), "2026-08-08 ");
  }
}

// Where the column cannot be computed, it says why and each figure is marked
// by the rule every window follows.
TEST(SkyInstallation, WhereItCannotBeComputedItIsMarked) {
  struct Case {
    const char* name;
    const char* tle;  // nullptr: no element-set file
    std::string mark;
    const char* note;  // the start of CLEARNOTE
  };
  const Case cases[] = {
      {"no element set", nullptr, std::string(kNoElementSet), "OBSTACLE CLEARANCE: No track"},
      {"a low orbit",
       "ISS (ZARYA)\n"
       "1 25544U 98067A   26219.50000000  .00016717  00000-0  30000-3 0  9990\n"
       "2 25544  51.6400 200.0000 0005000  90.0000 270.0000 15.50000000 10000\n",
       std::string(kCannotBeComputed) + "the track and the plan are for geosynchronous satellites",
       "OBSTACLE CLEARANCE: The track and the plan are for geosynchronous satellites."},
      {"no position",
       "UPSIDE DOWN\n"
       "1 99999U 98067A   26219.50000000  .00000000  00000-0  00000-0 0  9990\n"
       "2 99999 190.0000 200.0000 0001000  90.0000 270.0000  1.00270000 10000\n",
       std::string(kCannotBeComputed) + "no track: no position", "OBSTACLE CLEARANCE: No track"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST"));
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    if (c.tle) h.dir.write("tvro.tle", c.tle);
    h.ws.start();
    h.wait(2);
    h.ws.userClick(kivtle::gosky);
    h.wait(2);
    EXPECT_EQ(h.ws.peek(sw::CLEARANCE).problem, c.mark);
    EXPECT_EQ(h.ws.peek(sw::SHADOWS).problem, c.mark);
    EXPECT_TRUE(h.ws.peek(sw::CLEARANCE).rows.empty());
    EXPECT_TRUE(h.ws.peek(sw::SHADOWS).rows.empty());
    EXPECT_TRUE(h.ws.peek(sw::CLEARNOTE).text.starts_with(c.note)) << h.ws.peek(sw::CLEARNOTE).text;
    ExpectNoNonNumber(h.ws);
  }
}

// While the site typed in the main window is refused, the column keeps its
// texts and carries the site's mark, as every figure of the true sky does;
// no sheet is written, and the message says why.
TEST(SkyInstallation, ARefusedSiteMarksTheColumnAndWritesNoSheet) {
  SkyOnSamples s(3);
  s.h.ws.userEdit(kivtle::lones, "far west");
  s.h.wait(1);
  const std::string mark = SiteMark(s.h.ws);
  ASSERT_FALSE(mark.empty());
  for (ControlRef c : {sw::OFFSETEL, sw::CLEARNOTE, sw::CLEARANCE, sw::SHADOWNOTE, sw::SHADOWS}) {
    SCOPED_TRACE(s.h.ws.controlName(c));
    EXPECT_EQ(s.h.ws.peek(c).problem, mark);
  }
  EXPECT_EQ(s.h.ws.peek(sw::CLEARANCE).rows.size(), 3u);
  const std::string path = (s.h.dir.path() / "sheet.pdf").string();
  EXPECT_EQ(
      sw::PrintSheet(s.h.ws, path, Overwrite::Refuse),
      "PRINT SHEET: no sheet for GALAXY 3C (G-3C): No position: " + SiteOf(s.h.ws).refused + ".");
  EXPECT_FALSE(std::filesystem::exists(path));
  // The site typed anew, the marks go and the sheet is written.
  s.h.ws.userEdit(kivtle::lones, "76.5");
  s.h.wait(1);
  for (ControlRef c : {sw::OFFSETEL, sw::CLEARANCE, sw::SHADOWS})
    EXPECT_EQ(s.h.ws.peek(c).problem, "") << s.h.ws.controlName(c);
  EXPECT_EQ(sw::PrintSheet(s.h.ws, path, Overwrite::Refuse),
            "The pointing sheet for GALAXY 3C (G-3C) is saved in " + path + ".");
}

// Without a position now, the reading of the scale is marked too.
TEST(SkyInstallation, TheReadingWithoutAPositionIsMarked) {
  SkyOnSamples s(1,
                 "UPSIDE DOWN\n"
                 "1 99999U 98067A   26219.50000000  .00000000  00000-0  00000-0 0  9990\n"
                 "2 99999 190.0000 200.0000 0001000  90.0000 270.0000  1.00270000 10000\n");
  EXPECT_EQ(s.h.ws.peek(sw::OFFSETEL).text, "");
  EXPECT_TRUE(s.h.ws.peek(sw::OFFSETEL)
                  .problem.starts_with(std::string(kCannotBeComputed) +
                                       "no position: the element set cannot be propagated: "))
      << s.h.ws.peek(sw::OFFSETEL).problem;
}

}  // namespace
}  // namespace skarvel
