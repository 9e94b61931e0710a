// SPDX-License-Identifier: GPL-3.0-or-later
// The same satellites read from a three-line file and from their OMM forms
// (CSV, JSON, XML, KVN) through the program itself: every window shows the
// same figures to the last printed digit, and a catalogue number above
// 99999 is shown whole wherever a number is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";
constexpr double kSeconds = 120;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The first records of a three-line file, whole lines and their ends.
std::string FirstRecords(const std::string& text, int records) {
  std::size_t end = 0;
  for (int lines = 0; lines < 3 * records; ++lines) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

// The text with every occurrence of from replaced by to.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to), at += to.size();
  return text;
}

// The lines of a text.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Every window and the track, on the file given as tvro.tle beside the
// sample site, at one clock: browsing to entry 3 and back, the list, the
// sky track window and the track. The scratch folder, which the chooser's
// lists show, reads @DIR@.
test::RunResult Everything(const std::string& file) {
  test::ScratchDir dir;
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
  dir.write("tvro.tle", file);
  test::RunResult r = test::RunSkarvelWithin(
      kSeconds, "TZ=UTC", "--headless --clock '2026-08-08 21:00:00'",
      "wait 2\ndump KIVTLE\nclick KIVTLE.gotrack\nwait 1\ndump kivtletk3\nclick "
      "kivtletk3.RETURN\nvalue KIVTLE.VScroll1 3\nwait 1\ndump KIVTLE\ndump kivtletk3\n"
      "click KIVTLE.goallsats\ncsv allsats.List\nclick KIVTLE.gosky\nwait 1\ndump sky\n"
      "track 2 900\nvalue KIVTLE.VScroll1 1\nwait 1\ndump sky\n");
  r.out = Replaced(r.out, dir.path().string(), "@DIR@");
  return r;
}

// A three-line file with its name lines' padding taken off: OBJECT_NAME
// carries none.
std::string Unpadded(const std::string& text) {
  std::string out;
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line); ++n) {
    if (n % 3 == 0) {
      const bool crlf = line.ends_with('\r');
      if (crlf) line.pop_back();
      line.erase(line.find_last_not_of(' ') + 1);
      if (crlf) line += '\r';
    }
    out += line + '\n';
  }
  return out;
}

TEST(DriverRun, EveryFormOfTheSameSetsGivesTheSameFiguresInEveryWindow) {
  const std::string tle = Unpadded(Read(kOmm + "geo.tle"));
  const struct {
    const char* form;
    std::string file;
    std::string threeLine;  // the same records as three lines
  } cases[] = {
      {"CSV", Read(kOmm + "geo.csv"), tle},
      {"JSON", Read(kOmm + "geo.json"), tle},
      {"XML", Read(kOmm + "geo.xml"), FirstRecords(tle, 60)},
      {"KVN", Read(kOmm + "geo.kvn"), FirstRecords(tle, 60)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    const test::RunResult lines = Everything(c.threeLine);
    const test::RunResult omm = Everything(c.file);
    ASSERT_EQ(lines.status, 0) << lines.err;
    ASSERT_EQ(omm.status, 0) << omm.err;
    ASSERT_NE(test::FieldOf(lines.out, "sky.NOWAZ").find("AZIMUTH NOW = "), std::string::npos)
        << lines.out;
    const std::vector<std::string> want = Lines(lines.out), got = Lines(omm.out);
    EXPECT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < std::min(got.size(), want.size()); ++i)
      if (got[i] != want[i]) {
        ADD_FAILURE() << "line " << i + 1 << ": " << got[i] << "\n  three lines give: " << want[i];
        break;
      }
    EXPECT_EQ(omm.err, lines.err);
  }
}

// Lines of the output that hold a text, for a message on failure.
std::vector<std::string> LinesHolding(const std::string& out, std::string_view text) {
  std::vector<std::string> found;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) found.push_back(line);
  return found;
}

// A record numbered 100056, as Alpha-5 in two lines (with and without a name
// line) and as OMM: every window, the list, the track and the saved track
// show 100056, and A0056 appears only inside the element lines.
TEST(DriverRun, ANumberAbove99999IsShownWholeEverywhere) {
  const std::string special = Read(kOmm + "special.tle");
  const std::string twoLine = special.substr(special.find('\n') + 1);
  const struct {
    const char* form;
    std::string file;
    bool namedByNumber;  // the entry's name is its number
  } cases[] = {
      {"three lines, Alpha-5", special, false},
      {"two lines, Alpha-5", twoLine, true},
      {"OMM CSV", Read(kOmm + "special.csv"), false},
      {"OMM JSON", Read(kOmm + "special.json"), false},
      {"OMM XML", Read(kOmm + "special.xml"), false},
      {"OMM KVN", Read(kOmm + "special.kvn"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    test::ScratchDir dir;
    dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
    dir.write("tvro.tle", c.file);
    const test::RunResult r = test::RunSkarvelWithin(
        kSeconds, "TZ=UTC", "--headless --clock '2026-08-08 21:00:00'",
        "wait 2\nclick KIVTLE.goallsats\ncsv allsats.List\nclick KIVTLE.gosky\nwait 1\n"
        "save sky.SAVETRACK track.csv\ntrack 1 600\ndump\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // The list's first row: its name, then the number whole.
    const std::vector<std::string> rows = LinesHolding(r.out, ",100056,");
    ASSERT_EQ(rows.size(), 1u) << r.out;
    EXPECT_TRUE(rows[0].starts_with(c.namedByNumber ? "100056,100056," : "ALPHA FIVE TEST,100056,"))
        << rows[0];
    if (c.namedByNumber) {
      EXPECT_EQ(test::FieldOf(r.out, "sky.NAME"), "100056");
      EXPECT_TRUE(test::FieldOf(r.out, "KIVTLE.Text24").starts_with("100056\\r\\n1 A0056U "));
    } else {
      EXPECT_EQ(test::FieldOf(r.out, "sky.NAME"), "ALPHA FIVE TEST");
    }
    // The two lines the record is equivalent to, with their checksums, are
    // the only place the letter form stands.
    EXPECT_NE(test::FieldOf(r.out, "KIVTLE.Text24")
                  .find("1 A0056U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9993"
                        "\\r\\n2 A0056  12.5630 340.6492 0037296 353.4820   7.1831  "
                        "1.00271590125913"),
              std::string::npos)
        << test::FieldOf(r.out, "KIVTLE.Text24");
    for (const std::string& line : LinesHolding(r.out + r.err, "A0056"))
      EXPECT_TRUE(line.starts_with("KIVTLE.Text24=")) << line;
    // The track window's elements, from those lines.
    EXPECT_EQ(test::FieldOf(r.out, "kivtletk3.incl"), "12.563");
    EXPECT_EQ(test::FieldOf(r.out, "kivtletk3.epoctim"), "26220.20391728");
    EXPECT_NE(test::FieldOf(r.out, "sky.NOWAZ").find("AZIMUTH NOW = "), std::string::npos);
    const std::string saved = Read((dir.path() / "track.csv").string());
    EXPECT_FALSE(saved.empty()) << r.err;
    EXPECT_EQ(saved.find("A0056"), std::string::npos) << saved;
  }
}

// A record that two lines cannot hold (400123): the main window says so in
// one line, and every other figure is computed from its values.
TEST(DriverRun, ARecordThatTwoLinesCannotHoldIsShownInOneLine) {
  test::ScratchDir dir;
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
  dir.copy(kOmm + "special.csv", "tvro.tle");
  const test::RunResult r = test::RunSkarvelWithin(
      kSeconds, "TZ=UTC", "--headless --clock '2026-08-08 21:00:00'",
      "wait 2\nvalue KIVTLE.VScroll1 2\nclick KIVTLE.gotrack\nwait 2\ndump KIVTLE\ndump "
      "kivtletk3\nclick kivtletk3.RETURN\nvalue KIVTLE.VScroll1 1\nclick KIVTLE.gotrack\nwait "
      "2\ndump KIVTLE\ndump kivtletk3\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.VScroll1"), "2");
  EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.Text24"),
            "SIX DIGITS TEST\\r\\ntwo lines cannot hold this element set: the catalogue number "
            "400123 is above 339999, the largest that two lines can hold");
  EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.Text24!"), "<missing>");
  // The same elements as entry 1 (100056, which two lines hold): the same
  // figures, in the main window and the track window, second for second.
  const std::size_t second = r.out.find("KIVTLE.FILE=", r.out.find("kivtletk3.@visible"));
  ASSERT_NE(second, std::string::npos);
  const std::string six = r.out.substr(0, second), alpha = r.out.substr(second);
  for (const char* field :
       {"KIVTLE.azim",        "KIVTLE.elev",        "KIVTLE.kivinc",       "KIVTLE.orbht",
        "KIVTLE.kivlon",      "KIVTLE.drift",       "KIVTLE.leqx",         "KIVTLE.tleage",
        "kivtletk3.epoctim",  "kivtletk3.incl",     "kivtletk3.raofnode",  "kivtletk3.ecc",
        "kivtletk3.arcofper", "kivtletk3.meananom", "kivtletk3.meanmot",   "kivtletk3.decayrt",
        "kivtletk3.epocrev",  "kivtletk3.period",   "kivtletk3.lonofnode", "kivtletk3.nodperiod"}) {
    SCOPED_TRACE(field);
    EXPECT_NE(test::FieldOf(six, field), "<missing>");
    EXPECT_EQ(test::FieldOf(six, field), test::FieldOf(alpha, field));
    EXPECT_EQ(test::FieldOf(six, std::string(field) + "!"),
              test::FieldOf(alpha, std::string(field) + "!"));
  }
}

}  // namespace
}  // namespace skarvel
