// SPDX-License-Identifier: GPL-3.0-or-later
// The ALL SATELLITES window on the real windows and the sample files.
#include "windows/layouts/allsats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "magnetic/wmm.h"
#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/main/catalogue.h"
#include "windows/main/state.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

const std::string kSamples = SKARVEL_SAMPLES;
const std::string kFixtures = std::string(SKARVEL_FIXTURES) + "/catalogue/";

enum Column {
  kName,
  kNumber,
  kLongitude,
  kAzimuth,
  kElevation,
  kMagnetic,
  kInclination,
  kAge,
  kSkew,
  kMotor,
  kCommand,
  kMarks
};

// The samples at the golden run's clock: 21:00 on 8 August 2026 on a
// computer at UTC-5, whose zone the samples follow: 02:00 UTC the next day.
struct Sampled : test::Harness {
  Sampled() : test::Harness(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST")) {
    dir.copy(kSamples + "/defaults.txt", "defaults.txt");
    dir.copy(kSamples + "/tvro.tle", "tvro.tle");
    ws.start();
  }
  const std::vector<TableRow>& rows() { return ws.peek(allsats::List).rows; }
  const TableRow* row(std::string_view name) {
    for (const TableRow& r : rows())
      if (r[kName].text == name) return &r;
    return nullptr;
  }
};

TEST(AllSats, NothingIsComputedUntilTheMenuOpensIt) {
  Sampled h;
  EXPECT_FALSE(h.ws.loaded(WindowId::AllSats));
  h.wait(120);
  EXPECT_FALSE(h.ws.loaded(WindowId::AllSats));
  h.ws.userClick(kivtle::goallsats);
  EXPECT_TRUE(h.ws.shown(WindowId::AllSats));
  EXPECT_TRUE(h.ws.shown(WindowId::Main));  // the main window stays
  EXPECT_EQ(h.rows().size(), 38u);
  EXPECT_EQ(h.ws.peek(allsats::List).columns.size(), std::size(allsats::kColumns));
}

TEST(AllSats, RowsShowTheFiguresOfEachSatellite) {
  Sampled h;
  h.ws.userClick(kivtle::goallsats);
  const TableRow* galaxy = h.row("GALAXY 3C (G-3C)");
  ASSERT_NE(galaxy, nullptr);
  EXPECT_EQ((*galaxy)[kNumber].text, "27445");
  // Near 95 degrees west, as its station is; the motor angle and bytes agree
  // with the worked value for a satellite at 94.86 W from 40 N 76.5 W.
  EXPECT_TRUE((*galaxy)[kLongitude].text.ends_with(" W"));
  EXPECT_NEAR(*(*galaxy)[kLongitude].key, -94.82, 0.02);
  EXPECT_NEAR(*(*galaxy)[kMotor].key, -20.67, 0.02);
  EXPECT_TRUE((*galaxy)[kMotor].text.ends_with(" W"));
  EXPECT_EQ((*galaxy)[kCommand].text, "E0 31 6E D1 4B");
  EXPECT_EQ((*galaxy)[kInclination].text, "3.866");
  EXPECT_EQ((*galaxy)[kMarks].text, "");
  // South-west of the site, high in the sky.
  EXPECT_GT(*(*galaxy)[kAzimuth].key, 180);
  EXPECT_GT(*(*galaxy)[kElevation].key, 40);

  // A satellite east of the site turns the motor east.
  const TableRow* telstar = h.row("TELSTAR 11N");
  ASSERT_NE(telstar, nullptr);
  EXPECT_EQ((*telstar)[kMotor].text.back(), 'E');
  EXPECT_TRUE((*telstar)[kCommand].text.starts_with("E0 31 6E E"));

  // One far round the Earth is marked below the horizon, with no motor angle.
  int below = 0;
  for (const TableRow& r : h.rows()) {
    SCOPED_TRACE(r[kName].text);
    const bool under = *r[kElevation].key < 0;
    EXPECT_EQ(r[kMarks].text.find("below the horizon") != std::string::npos, under);
    EXPECT_EQ(r[kCommand].text.empty(), under);
    below += under ? 1 : 0;
  }
  EXPECT_GT(below, 0);
}

// The compass bearing is the true one less the declination (east positive):
// at the site the declination is about 11 degrees west, so every magnetic
// azimuth is the true one plus it.
TEST(AllSats, TheMagneticAzimuthIsTheTrueOneLessTheDeclination) {
  Sampled h;
  h.ws.userClick(kivtle::goallsats);
  const auto field = magnetic::WmmField({40.0, -76.5, 0}, 2026.605);
  ASSERT_TRUE(field.has_value());
  ASSERT_LT(field->declinationDeg, -10);
  for (const TableRow& r : h.rows()) {
    SCOPED_TRACE(r[kName].text);
    const double expected = std::fmod(*r[kAzimuth].key - field->declinationDeg + 360, 360);
    EXPECT_NEAR(*r[kMagnetic].key, expected, 0.02);
  }
  EXPECT_NE(h.ws.text(allsats::summary).find("magnetic declination 11.1 W"), std::string::npos)
      << h.ws.text(allsats::summary);
}

// Past 2030.0 the magnetic model is run on past its period: the figures
// stay, marked so.
TEST(AllSats, OutsideTheModelsPeriodTheMagneticFigureIsMarked) {
  test::Harness h(MakeSerial(2031, 1, 10, 21, 0, 0));
  h.dir.copy(kSamples + "/defaults.txt", "defaults.txt");
  h.dir.copy(kSamples + "/tvro.tle", "tvro.tle");
  h.ws.start();
  h.ws.userClick(kivtle::goallsats);
  ASSERT_FALSE(h.ws.peek(allsats::List).rows.empty());
  for (const TableRow& r : h.ws.peek(allsats::List).rows) {
    SCOPED_TRACE(r[kName].text);
    if (r[kAzimuth].text.empty()) continue;
    EXPECT_TRUE(r[kMagnetic].text.ends_with(" (the model is out of its period)"))
        << r[kMagnetic].text;
    EXPECT_TRUE(r[kMagnetic].key.has_value());
  }
  EXPECT_TRUE(h.ws.text(allsats::summary).ends_with("(the model is out of its period)"))
      << h.ws.text(allsats::summary);
}

TEST(AllSats, TheSearchFiltersByNameOrNumber) {
  struct Case {
    const char* search;
    std::size_t rows;
    const char* first;
  };
  // clang-format off
  const Case cases[] = {
      {"galaxy", 7, "GALAXY 3C (G-3C)"},
      {"  GaLaXy 1", 5, "GALAXY 13 (HORIZONS-1)"},
      {"27445", 1, "GALAXY 3C (G-3C)"},
      {"nothing of the sort", 0, nullptr},
      {"", 38, "AMC-6"},
  };
  // clang-format on
  Sampled h;
  h.ws.userClick(kivtle::goallsats);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    h.ws.userEdit(allsats::search, c.search);
    EXPECT_EQ(h.rows().size(), c.rows);
    if (c.first) {
      ASSERT_FALSE(h.rows().empty());
      EXPECT_EQ(h.rows().front()[kName].text, c.first);
    }
  }
}

TEST(AllSats, ADoubleClickSelectsTheEntryInTheMainWindow) {
  Sampled h;
  h.ws.userClick(kivtle::goallsats);
  h.ws.userEdit(allsats::search, "TELSTAR 11");
  ASSERT_EQ(h.rows().size(), 1u);
  h.ws.userActivateRow(allsats::List, 0);
  const int entry = h.ws.value(kivtle::VScroll1);
  EXPECT_EQ(SelectionOf(h.ws).satidx, entry);
  EXPECT_TRUE(CatalogueOf(h.ws).satlist[static_cast<std::size_t>(entry - 1)].name.starts_with(
      "TELSTAR 11N"));
  EXPECT_TRUE(h.ws.text(kivtle::Text24).starts_with("TELSTAR 11N"));
}

// Far north the geostationary arc sinks to the horizon: GALAXY 3C, due
// south at 95 W, stands just above it from 81.0 N and just below it from
// 81.8 N.
TEST(AllSats, TheHorizonMarkComesJustBelowTheHorizon) {
  struct Case {
    int latitudeTenths;
    bool below;
  };
  for (const Case c : {Case{810, false}, Case{818, true}}) {
    SCOPED_TRACE(c.latitudeTenths);
    Sampled h;
    h.ws.userScroll(kivtle::latessc, c.latitudeTenths);
    h.ws.userScroll(kivtle::lonessc, 950);
    h.ws.userClick(kivtle::goallsats);
    const TableRow* galaxy = h.row("GALAXY 3C (G-3C)");
    ASSERT_NE(galaxy, nullptr);
    EXPECT_NEAR(*(*galaxy)[kElevation].key, 0, 1);
    EXPECT_EQ((*galaxy)[kMarks].text, c.below ? "below the horizon" : "");
  }
}

TEST(AllSats, FiguresFollowTheSiteTheCatalogueAndTheClock) {
  // Half a minute past the hour: the summary's minute turns at the
  // window's first tick, a minute after it opens, not at the turn of the
  // clock's minute.
  test::Harness h(MakeSerial(2026, 8, 8, 21, 0, 30));
  h.dir.copy(kSamples + "/defaults.txt", "defaults.txt");
  h.dir.copy(kSamples + "/tvro.tle", "tvro.tle");
  h.ws.start();
  const auto row = [&h](std::string_view name) -> const TableRow* {
    for (const TableRow& r : h.ws.peek(allsats::List).rows)
      if (r[kName].text == name) return &r;
    return nullptr;
  };
  const auto rows = [&h] { return h.ws.peek(allsats::List).rows; };
  h.ws.userClick(kivtle::goallsats);
  const double azimuth = *row("AMC-6")->at(kAzimuth).key;
  // The site moves: the figures follow at once.
  h.ws.userScroll(kivtle::latessc, -335);
  EXPECT_GT(std::fabs(*row("AMC-6")->at(kAzimuth).key - azimuth), 1);
  EXPECT_NE(h.ws.text(allsats::summary).find("33.5 S"), std::string::npos);
  // The clock: the summary's minute moves with the timer, once a minute.
  const std::string summary = h.ws.text(allsats::summary);
  h.wait(59);
  EXPECT_EQ(h.ws.text(allsats::summary), summary);
  h.wait(1);
  EXPECT_NE(h.ws.text(allsats::summary), summary);
  // Another catalogue.
  h.dir.copy(kFixtures + "geo10.tle", "geo10.tle");
  h.ws.setText(kivtle::Text3, "geo10.tle");
  readtle(h.ws);
  EXPECT_EQ(rows().size(), 10u);
  EXPECT_NE(row("TDRS 3"), nullptr);
}

TEST(AllSats, ClosingItClosesOnlyItAndTheMenuOpensItAgain) {
  Sampled h;
  h.ws.userClick(kivtle::goallsats);
  h.ws.userClose(WindowId::AllSats);
  EXPECT_FALSE(h.ws.loaded(WindowId::AllSats));
  EXPECT_TRUE(h.ws.loaded(WindowId::Main));
  EXPECT_FALSE(h.ws.ended());
  h.ws.userClick(kivtle::goallsats);
  EXPECT_TRUE(h.ws.shown(WindowId::AllSats));
  EXPECT_EQ(h.rows().size(), 38u);
}

}  // namespace
}  // namespace skarvel
