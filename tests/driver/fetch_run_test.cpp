// SPDX-License-Identifier: GPL-3.0-or-later
// "FILE" "FETCH SATELLITES" through the program itself, against a server on
// the loopback address: the group as a table with the satellites above the
// horizon ticked, a double-click ticking or unticking a row, SAVE writing
// the ticked ones as a new file that FILE OPEN reads, an existing file never
// overwritten, and a bad answer said in the status line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/http_server.h"
#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

namespace fs = std::filesystem;

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";
constexpr double kSeconds = 60;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The fields of a CSV line without quoted fields.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');) out.push_back(f);
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

struct Fetching {
  test::TestHttpServer server;
  test::ScratchDir dir;
  std::string environment;

  Fetching() {
    dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
    dir.copy(SKARVEL_SAMPLES "/tvro.tle", "tvro.tle");
    environment = "TZ=UTC SKARVEL_GP_URL=" + server.url("/gp.php") +
                  " XDG_CACHE_HOME=" + (dir.path() / "cache").string() + " SKARVEL_GP_TIMEOUT=3";
  }
  test::RunResult run(std::string_view script) {
    return test::RunSkarvelWithin(kSeconds, environment, "--headless --clock '2026-08-08 21:00:00'",
                                  script);
  }
};

TEST(DriverRun, FetchShowsTheGroupWithTheSatellitesAboveTheHorizonTicked) {
  Fetching f;
  f.server.answer("/gp.php?GROUP=geo&FORMAT=csv", {200, {}, Read(kOmm + "geo.csv")});
  const test::RunResult r = f.run(
      "click KIVTLE.FETCH\nprint fetch.status\ncsv fetch.List\nclick KIVTLE.goallsats\n"
      "csv allsats.List\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(f.server.asked(), std::vector<std::string>{"/gp.php?GROUP=geo&FORMAT=csv"});
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GT(lines.size(), 402u);
  EXPECT_EQ(lines[0], "fetch.status=400 satellites: the answer of " + f.server.url("/gp.php") +
                          " to GROUP=geo&FORMAT=csv, asked now. 148 above the horizon from "
                          "40.0 N, 76.5 W at 2026-08-08 21:00 UTC; 148 ticked to SAVE (a "
                          "double-click ticks or unticks a row).");
  EXPECT_EQ(lines[1], "Save,Name,Number,Longitude,Inclination,Elevation,Age (days)");
  // Ticked exactly when the true elevation is not below the horizon; the
  // elevation is the one ALL SATELLITES gives the same satellite.
  std::map<std::string, std::string> listed;  // number: the list's elevation
  for (std::size_t i = 403; i < lines.size(); ++i) {
    const std::vector<std::string> cells = Fields(lines[i]);
    if (cells.size() > 4) listed[cells[1]] = cells[4];
  }
  int ticked = 0;
  for (std::size_t i = 2; i < 402; ++i) {
    SCOPED_TRACE(lines[i]);
    const std::vector<std::string> cells = Fields(lines[i]);
    ASSERT_EQ(cells.size(), 7u);
    const bool above = cells[5][0] != '-';
    EXPECT_EQ(cells[0], above ? "\xE2\x9C\x93" : "");
    ticked += above;
    if (listed.count(cells[2])) {
      EXPECT_EQ(cells[5], listed[cells[2]]);
    }
  }
  EXPECT_EQ(ticked, 148);
  EXPECT_GT(listed.size(), 30u);  // the samples' satellites are in the group
}

TEST(DriverRun, FetchSavesTheTickedOnesAsANewFile) {
  Fetching f;
  f.server.answer("/gp.php?GROUP=geo&FORMAT=csv", {200, {}, Read(kOmm + "special.csv")});
  // The four records of special.csv stand at one place: all above the
  // horizon, all ticked. Untick the nine-digit one, and two lines hold the
  // rest but 400123: OMM CSV.
  const test::RunResult r = f.run(
      "click KIVTLE.FETCH\ncsv fetch.List\ndblclick fetch.List 3\ndblclick fetch.List 2\n"
      "save fetch.SAVE lines.tle\ndblclick fetch.List 2\nsave fetch.SAVE omm.csv\n"
      "save fetch.SAVE omm.csv\ncsv fetch.List\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 10u) << r.out;
  EXPECT_EQ(lines[1], "\xE2\x9C\x93,ALPHA FIVE TEST,100056,49.79 W,12.563,25.37,0.7");
  EXPECT_EQ(lines[2], "\xE2\x9C\x93,SIX DIGITS TEST,400123,49.79 W,12.563,25.37,0.7");
  EXPECT_EQ(lines[3], "\xE2\x9C\x93,NINE DIGITS TEST,123456789,49.79 W,12.563,25.37,0.7");
  EXPECT_EQ(lines[7], "\xE2\x9C\x93,SIX DIGITS TEST,400123,49.79 W,12.563,25.37,0.7");
  EXPECT_EQ(lines[8], ",NINE DIGITS TEST,123456789,49.79 W,12.563,25.37,0.7");

  const fs::path dir = f.dir.path();
  EXPECT_NE(r.err.find("The 2 ticked satellites are saved in lines.tle as three-line records; "
                       "FILE OPEN reads them."),
            std::string::npos)
      << r.err;
  const std::string special = Read(kOmm + "special.tle");
  EXPECT_EQ(Read(dir / "lines.tle"),
            "ALPHA FIVE TEST\r\n" + Lines(special)[1].substr(0, 69) + "\r\n" +
                Lines(special)[2].substr(0, 69) + "\r\n" + "TDRS 3, \"THE THIRD\"\r\n" +
                "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999\r\n"
                "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919\r\n");
  EXPECT_NE(r.err.find("The 3 ticked satellites are saved in omm.csv as OMM CSV, since two lines "
                       "cannot hold every one of them; FILE OPEN reads them."),
            std::string::npos)
      << r.err;
  const std::string csv = Read(dir / "omm.csv");
  EXPECT_TRUE(csv.starts_with("OBJECT_NAME,")) << csv;
  EXPECT_NE(csv.find(",400123,"), std::string::npos) << csv;
  EXPECT_EQ(csv.find(",123456789,"), std::string::npos) << csv;
  // The second save of omm.csv is refused: the file is there.
  EXPECT_NE(r.err.find("SAVE cannot write omm.csv: it already exists, and it is not overwritten."),
            std::string::npos)
      << r.err;
  EXPECT_EQ(Read(dir / "omm.csv"), csv);

  // FILE OPEN reads what SAVE wrote: 100056 and 400123 in ALL SATELLITES.
  const test::RunResult open = f.run(
      "text KIVTLE.Text3 omm.csv\nclick KIVTLE.OPEN\ndblclick KIVTLE.File1 omm.csv\n"
      "click KIVTLE.goallsats\ncsv allsats.List\n");
  ASSERT_EQ(open.status, 0) << open.err;
  EXPECT_NE(open.out.find("\nALPHA FIVE TEST,100056,49.79 W,"), std::string::npos) << open.out;
  EXPECT_NE(open.out.find("\nSIX DIGITS TEST,400123,49.79 W,"), std::string::npos) << open.out;
  EXPECT_NE(open.out.find("\n\"TDRS 3, \"\"THE THIRD\"\"\",19548,49.79 W,"), std::string::npos)
      << open.out;
}

TEST(DriverRun, FetchSaysABadAnswerAndKeepsNothing) {
  Fetching f;
  f.server.answer("/gp.php?GROUP=geo&FORMAT=csv",
                  {403, {}, "Forbidden\r\nYou have been asking too often.\r\n"});
  const test::RunResult r = f.run(
      "click KIVTLE.FETCH\nprint fetch.status\nprint fetch.List\nprint fetch.FETCHNOW\n"
      "save fetch.SAVE none.tle\ntext fetch.GROUP geo&FORMAT=tle\nclick fetch.FETCHNOW\n"
      "print fetch.status\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string said = "The GP service " + f.server.url("/gp.php") +
                           ", asked for GROUP=geo&FORMAT=csv, answered HTTP 403 (Forbidden): "
                           "\"Forbidden\"; it is not asked again by itself, and no file is "
                           "changed.";
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 6u) << r.out;
  EXPECT_EQ(lines[0], "fetch.status=" + said);
  EXPECT_EQ(lines[1], "fetch.status!=the group is not fetched");
  EXPECT_EQ(lines[2], "fetch.List=0 rows");
  EXPECT_EQ(lines[3], "fetch.FETCHNOW=FETCH");
  EXPECT_NE(r.err.find("FETCH SATELLITES: " + said), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("SAVE: no satellite is ticked: double-click a row to tick it."),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(f.dir.path() / "none.tle"));
  // A group that is no group is not asked.
  EXPECT_EQ(
      lines[4],
      "fetch.status=The GP service is not asked: the query \"GROUP=geo&FORMAT=tle&FORMAT=csv\" "
      "cannot be asked: FORMAT is given twice.");
  EXPECT_EQ(f.server.asked().size(), 1u);
}

}  // namespace
}  // namespace skarvel
