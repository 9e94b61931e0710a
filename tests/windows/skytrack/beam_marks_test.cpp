// SPDX-License-Identifier: GPL-3.0-or-later
// A dish that forms no beam (1e-300 m is narrower than the wavelength): every
// result of the beam, in the sky track window and in the main window, says
// that it cannot be computed and is marked why, and none shows a loss of
// naught; a good dish brings every figure back unmarked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/dish.h"
#include "windows/skytrack/figures.h"

namespace skarvel {
namespace {

namespace sw = skytrack;

const std::string kMark =
    "cannot be computed: the dish of 1e-300 m is narrower than the wavelength, 25.6 mm at 11.7 "
    "GHz, and forms no beam";

// The results of the beam, with what each says while it cannot be computed.
struct BeamResult {
  ControlRef control;
  const char* name;
};
const BeamResult kResults[] = {
    {sw::BEAMWIDTH, "BEAMWIDTH"}, {sw::LOSS, "LOSS"}, {sw::NEXT1DB, "NEXT1DB"},
    {sw::FIXEDAIM, "FIXEDAIM"},   {sw::PLAN, "PLAN"}, {sw::TRACK, "TRACK"},
    {sw::OUTAGES, "OUTAGES"},
};

// The samples, DIRECTV 5 (5 degrees inclined: the main window's aim is
// checked against the dish's 1 dB angle) selected, SKY TRACK shown and its
// outages searched.
struct Sky {
  Sky() : h(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST")) {
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.ws.start();
    h.ws.userScroll(kivtle::VScroll1, 2);
    h.wait(2);
    h.ws.userClick(kivtle::gosky);
    h.wait(1.2);
  }
  const ControlState& at(ControlRef c) const { return h.ws.peek(c); }
  test::Harness h;
};

bool HoldsZeroLoss(const ControlState& c) {
  if (c.text.find("0.00 dB") != std::string::npos) return true;
  for (const TableRow& row : c.rows)
    for (const TableCell& cell : row)
      if (cell.text == "0.000" || cell.text == "0") return true;
  return false;
}

TEST(BeamMarks, ADishThatFormsNoBeamMarksEveryResultOfTheBeam) {
  Sky s;
  s.h.ws.userEdit(sw::DIAMETER, "1e-300");
  s.h.ws.userCommit(sw::DIAMETER);
  EXPECT_EQ(DishOf(s.h.ws).diameterM, 1e-300);  // a diameter the input takes
  s.h.wait(1.2);
  for (const BeamResult& r : kResults) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(s.at(r.control).problem, kMark);
    EXPECT_FALSE(HoldsZeroLoss(s.at(r.control))) << s.at(r.control).text;
  }
  EXPECT_EQ(s.at(sw::BEAMWIDTH).text, "3 dB BEAMWIDTH: cannot be computed");
  EXPECT_TRUE(s.at(sw::LOSS).text.starts_with("LOSS FROM THE AIM NOW: cannot be computed ("))
      << s.at(sw::LOSS).text;
  EXPECT_EQ(s.at(sw::NEXT1DB).text, "NEXT 1 dB: cannot be computed");
  EXPECT_EQ(s.at(sw::FIXEDAIM).text, "BEST FIXED AIM: cannot be computed");
  EXPECT_NE(s.at(sw::EXTREMES).text.find("re-pointings to stay within 1 dB for 24 h: " + kMark),
            std::string::npos)
      << s.at(sw::EXTREMES).text;
  // The track is still there, its loss column saying why it has no figure.
  ASSERT_FALSE(s.at(sw::TRACK).rows.empty());
  for (const TableRow& row : s.at(sw::TRACK).rows) {
    EXPECT_EQ(row.back().text, "cannot be computed");
    EXPECT_FALSE(row.back().key.has_value());
  }
  EXPECT_TRUE(s.at(sw::PLAN).rows.empty());
  ASSERT_EQ(s.at(sw::OUTAGES).rows.size(), 1u);
  EXPECT_EQ(s.at(sw::OUTAGES).rows[0][0].text,
            "No outages: they cannot be computed without the dish's beam.");
  // So is a track for any span, as the driver's "track" prints it.
  const sw::TrackRows span = sw::TrackFor(s.h.ws, 1, 600);
  ASSERT_FALSE(span.rows.empty());
  EXPECT_EQ(span.rows.front().back().text, "cannot be computed");
  // The plot draws no circles of a beam there is not.
  for (const SeriesLine& line : s.at(sw::PLOT).lines) {
    if (line.name.find("circle") != std::string::npos) {
      EXPECT_TRUE(line.points.empty()) << line.name;
    }
  }
  // The main window's aim cannot be held to the 1 dB angle.
  for (ControlRef c : {kivtle::azim, kivtle::elev})
    EXPECT_EQ(s.at(c).problem,
              "whether the satellite is within the dish's 1 dB angle of this aim " + kMark);

  // A dish that forms a beam brings every figure back, unmarked.
  s.h.ws.userEdit(sw::DIAMETER, "1.2");
  s.h.ws.userCommit(sw::DIAMETER);
  s.h.wait(1.2);
  for (const BeamResult& r : kResults) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(s.at(r.control).problem, "");
  }
  EXPECT_NE(s.at(sw::LOSS).text.find(" dB ("), std::string::npos) << s.at(sw::LOSS).text;
  EXPECT_FALSE(s.at(sw::PLAN).rows.empty());
  EXPECT_NE(s.at(sw::TRACK).rows.front().back().key, std::nullopt);
  EXPECT_GE(s.at(sw::OUTAGES).rows.size(), 8u);
  // DIRECTV 5 stands outside the beam of the fixed aim.
  EXPECT_TRUE(s.at(kivtle::azim).problem.starts_with("the satellite is now "))
      << s.at(kivtle::azim).problem;
}

TEST(BeamMarks, TheMarkNamesTheProblemOfTheBeam) {
  EXPECT_EQ(BeamMark(sky::BeamOf(1e-300, 11.7)), kMark);
  EXPECT_EQ(BeamMark(sky::BeamOf(1.2, 11.7)), "");
}

}  // namespace
}  // namespace skarvel
