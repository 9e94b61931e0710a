// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing sheet through the driver, as a user without a display writes
// it: "save KIVTLE.PRINTSHEET PATH" for an inclined sample (GALAXY 3C, the
// sky track window open) and a station-kept one (AMC-6, the window never
// shown), read back with poppler's pdftotext and compared, text to text,
// with the windows' fields as the driver prints them at the same instant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "driver/driver.h"
#include "sky/offset_dish.h"
#include "support/harness.h"
#include "support/no_number_word.h"
#include "support/scoped_tz.h"

namespace skarvel {
namespace {

// ---------------------------------------------------------------------------
// Running the driver and reading what it prints.

struct Ran {
  int status = 0;
  std::string out, err;
};

// Runs a script in h's folder at 2026-08-08 21:00:00 local on a computer at
// UTC-5 all year, whose zone the samples' defaults follow.
Ran RunScript(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const test::ScopedTz zone("EST5");
  const int status = driver::Run(in, out, err, MakeSerial(2026, 8, 8, 21, 0, 0));
  return {status, out.str(), err.str()};
}

void CopySamples(test::Harness& h) {
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
}

// A field's text as "print" gives it, its escapes undone.
std::string Unescaped(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

// One line of "csv" output as its cells (RFC 4180 quoting).
std::vector<std::string> CsvCells(std::string_view line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        cells.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cells.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// What the driver printed: each "print W.C" as its text (and its mark, the
// line W.C!=...), each "csv W.C" as its rows of cells, the header first.
struct Printed {
  std::map<std::string, std::string> text, mark;
  std::map<std::string, std::vector<std::vector<std::string>>> csv;
};

// The output of a script whose csv commands name their tables in `tables`,
// in order, each after a print; every other line is a print.
Printed Parse(const std::string& out, const std::vector<std::string>& tables) {
  Printed p;
  std::istringstream in(out);
  std::size_t next = 0;
  std::string current;  // the table being read
  for (std::string line; std::getline(in, line);) {
    const std::size_t eq = line.find('=');
    const bool print = (line.starts_with("sky.") || line.starts_with("KIVTLE.")) &&
                       eq != std::string::npos && line.find(',') > eq;
    if (print) {
      current.clear();
      if (line[eq - 1] == '!') {
        p.mark[line.substr(0, eq - 1)] = Unescaped(line.substr(eq + 1));
      } else {
        p.text[line.substr(0, eq)] = Unescaped(line.substr(eq + 1));
      }
      continue;
    }
    if (current.empty()) {
      EXPECT_LT(next, tables.size()) << "a line of no table: " << line;
      if (next >= tables.size()) continue;
      current = tables[next++];
    }
    p.csv[current].push_back(CsvCells(line));
  }
  return p;
}

// The rest of text after its start `prefix` (a field's caption); the whole
// text, and a failure, when it does not start so.
std::string After(const std::string& text, std::string_view prefix) {
  EXPECT_TRUE(text.starts_with(prefix)) << text;
  return text.starts_with(prefix) ? text.substr(prefix.size()) : text;
}
// The part of text between a and the next b after it.
std::string Between(const std::string& text, std::string_view a, std::string_view b) {
  const std::size_t from = text.find(a);
  EXPECT_NE(from, std::string::npos) << a << " in " << text;
  if (from == std::string::npos) return text;
  const std::size_t to = text.find(b, from + a.size());
  EXPECT_NE(to, std::string::npos) << b << " in " << text;
  return text.substr(from + a.size(), to - from - a.size());
}

// ---------------------------------------------------------------------------
// Reading the PDF back.

std::string Output(const std::string& command) {
  std::string out;
  FILE* p = ::popen(("timeout 60 " + command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  ::pclose(p);
  return out;
}

// Every run of blanks one space, none at either end.
std::string Collapsed(std::string_view s) {
  std::string out;
  for (char c : s) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f' || c == '\r';
    if (!blank) {
      out += c;
    } else if (!out.empty() && out.back() != ' ') {
      out += ' ';
    }
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

struct SheetText {
  std::vector<std::string> lines;  // pdftotext -layout, each line's blanks collapsed
  std::string raw;                 // pdftotext -raw, in the order drawn, collapsed
  std::string layout;              // pdftotext -layout as it is

  // The sheet's line that starts with label (a label of the left column).
  std::string line(std::string_view label) const {
    for (const std::string& l : lines)
      if (l.starts_with(std::string(label) + " ")) return l;
    ADD_FAILURE() << "no line starts with " << label << " in\n" << layout;
    return {};
  }
};

SheetText Read(const std::filesystem::path& pdf) {
  SheetText t;
  const std::string quoted = "'" + pdf.string() + "'";
  t.layout = Output("pdftotext -layout -enc UTF-8 " + quoted + " -");
  std::istringstream in(t.layout);
  for (std::string l; std::getline(in, l);) t.lines.push_back(Collapsed(l));
  t.raw = Collapsed(Output("pdftotext -raw -enc UTF-8 " + quoted + " -"));
  return t;
}

// The line label begins "label value": the value stands right after it.
void ExpectLine(const SheetText& s, std::string_view label, const std::string& value) {
  const std::string l = s.line(label);
  EXPECT_TRUE(l.starts_with(std::string(label) + " " + value))
      << "the sheet's line:\n  " << l << "\nthe window's figure:\n  " << value;
}

// Each row of a table of the window on one line of the sheet, its cells in
// their order.
void ExpectRows(const SheetText& s, const std::vector<std::vector<std::string>>& rows,
                const std::vector<std::size_t>& columns) {
  for (const auto& row : rows) {
    auto holds = [&](const std::string& l) {
      std::size_t at = 0;
      for (std::size_t c : columns) {
        at = l.find(row.at(c), at);
        if (at == std::string::npos) return false;
        at += row.at(c).size();
      }
      return true;
    };
    std::string cells;
    for (std::size_t c : columns) cells += " | " + row.at(c);
    EXPECT_TRUE(std::any_of(s.lines.begin(), s.lines.end(), holds))
        << "no line of the sheet holds" << cells << "\n"
        << s.layout;
  }
}

// The next season of the window's outages: from the first row, each whose
// local start lies within 30 days of the one before.
std::vector<std::vector<std::string>> NextSeason(
    const std::vector<std::vector<std::string>>& rows) {
  auto day = [](const std::string& local) {
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(std::sscanf(local.c_str(), "%d-%d-%d", &y, &m, &d), 3) << local;
    return UtcInstant::FromCalendar(y, m, d);
  };
  std::vector<std::vector<std::string>> season;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    if (rows[r].size() != 8) continue;
    if (!season.empty() && day(rows[r][0]).daysSince(day(season.back()[0])) > 30) break;
    season.push_back(rows[r]);
  }
  return season;
}

// The script that writes the sheet, then prints every field it takes.
const std::vector<std::string> kTables = {"sky.CLEARANCE", "sky.PLAN", "sky.OUTAGES",
                                          "sky.SHADOWS"};
std::string PrintsOfTheFields() {
  return "print KIVTLE.lates\nprint KIVTLE.lones\nprint KIVTLE.Text24\nprint KIVTLE.tleage\n"
         "print sky.NAME\nprint sky.NOWAZ\nprint sky.MAGAZ\nprint sky.NOWEL\n"
         "print sky.OFFSETEL\nprint sky.SKEWNOW\nprint sky.MOTOR\nprint sky.NOWRANGE\n"
         "print sky.BEAMWIDTH\nprint sky.DIAMETER\nprint sky.FREQUENCY\nprint sky.CLEARNOTE\n"
         "csv sky.CLEARANCE\nprint sky.EXTREMES\ncsv sky.PLAN\nprint sky.FIXEDAIM\n"
         "csv sky.OUTAGES\nprint sky.SHADOWNOTE\ncsv sky.SHADOWS\n";
}

// Every figure of the sheet against the field it comes from.
void ExpectSheetAgreesWithTheFields(const SheetText& s, const Printed& p, bool inclined) {
  const auto& t = p.text;
  auto field = [&](const char* name) {
    const auto it = t.find(name);
    EXPECT_NE(it, t.end()) << name << " was not printed";
    return it == t.end() ? std::string() : it->second;
  };
  // The site and the satellite.
  ExpectLine(s, "Site",
             field("KIVTLE.lates") + "\xC2\xB0 N, " + field("KIVTLE.lones") + "\xC2\xB0 W");
  const std::string number =
      field("KIVTLE.Text24").substr(field("KIVTLE.Text24").find("\n1 ") + 3, 5);
  ExpectLine(s, "Satellite", field("sky.NAME") + ", catalogue number " + number);
  EXPECT_NE(s.raw.find(field("KIVTLE.tleage")), std::string::npos) << field("KIVTLE.tleage");

  // Pointing now.
  ExpectLine(s, "True azimuth", Between(field("sky.NOWAZ"), "= ", " true") + " from true north");
  const std::string magaz = field("sky.MAGAZ");
  ExpectLine(s, "Compass azimuth",
             Between(magaz, "= ", " (") + " (declination " + Between(magaz, "declination ", ")"));
  EXPECT_NE(s.raw.find("World Magnetic Model 2025"), std::string::npos);
  ExpectLine(s, "Elevation", After(field("sky.NOWEL"), "ELEVATION NOW = "));
  const std::string offsetEl = field("sky.OFFSETEL");
  ExpectLine(s, "Offset dish",
             Between(offsetEl, "= ", " (") + " on the scale (offset " +
                 Between(offsetEl, "offset ", ")") + "):");
  EXPECT_NE(s.raw.find("): " + offsetEl.substr(offsetEl.find("): ") + 3)), std::string::npos);
  ExpectLine(s, "LNB skew", After(field("sky.SKEWNOW"), "LNB SKEW NOW = ") + ", ");
  ExpectLine(s, "Motor angle", After(field("sky.MOTOR"), "MOTOR ANGLE = "));
  ExpectLine(s, "Range", After(field("sky.NOWRANGE"), "RANGE NOW = "));
  const std::string beam = field("sky.BEAMWIDTH");
  ExpectLine(
      s, "3 dB beamwidth",
      Between(beam, "= ", " ") + ", 1 dB at " + Between(beam, "1 dB at ", " ") + " off the axis");
  ExpectLine(s, "Dish",
             field("sky.DIAMETER") + " m at " + field("sky.FREQUENCY") + " GHz, offset " +
                 Between(offsetEl, "offset ", ")"));

  // The clearance: what it is for, and the table across the page, each
  // distance a column, as the window has it.
  const std::string clearance = After(field("sky.CLEARNOTE"), "OBSTACLE CLEARANCE: ");
  EXPECT_NE(s.raw.find(clearance), std::string::npos) << clearance << "\nin\n" << s.raw;
  const auto& table = p.csv.at("sky.CLEARANCE");
  ASSERT_EQ(table.size(), 4u);
  for (const auto& row : table) {
    std::string across;
    for (const std::string& cell : row) across += (across.empty() ? "" : " ") + cell;
    EXPECT_NE(std::find(s.lines.begin(), s.lines.end(), across), s.lines.end())
        << across << "\nin\n"
        << s.layout;
  }

  // The inclined satellite's extremes and plan; none for the station-kept.
  const std::string extremes = field("sky.EXTREMES");
  EXPECT_EQ(s.raw.find("RE-PEAK PLAN") != std::string::npos, inclined);
  if (inclined) {
    std::istringstream lines(extremes.substr(extremes.find('\n') + 1));
    for (std::string line; std::getline(lines, line);)
      EXPECT_NE(s.raw.find(line), std::string::npos) << line;
    EXPECT_NE(s.raw.find(field("sky.FIXEDAIM")), std::string::npos) << field("sky.FIXEDAIM");
    const auto& plan = p.csv.at("sky.PLAN");
    ASSERT_GT(plan.size(), 2u);
    ExpectRows(s, {plan.begin() + 1, plan.end()}, {0, 1, 2, 3, 4, 5});
  }

  // The next season's outages, and not the one after.
  const auto& outages = p.csv.at("sky.OUTAGES");
  const auto season = NextSeason(outages);
  ASSERT_FALSE(season.empty());
  ExpectRows(s, season, {0, 1, 2, 4, 6, 7});
  ASSERT_GT(outages.size(), season.size() + 1);
  EXPECT_EQ(s.raw.find(outages[season.size() + 1][0]), std::string::npos);

  // The shadow times.
  EXPECT_NE(s.raw.find("For the satellite's azimuth now, " +
                       Between(field("sky.SHADOWNOTE"), "now, ", " true:") + " true."),
            std::string::npos);
  const auto& shadows = p.csv.at("sky.SHADOWS");
  ASSERT_GE(shadows.size(), 2u);
  ExpectRows(s, {shadows.begin() + 1, shadows.end()}, {0, 1, 2, 3});

  EXPECT_FALSE(test::HoldsNoNumberWord(s.layout)) << s.layout;
}

// ---------------------------------------------------------------------------

TEST(SheetDriver, TheInclinedSatellitesSheetIsTheOpenWindowsFigures) {
  test::Harness h;
  CopySamples(h);
  const Ran r = RunScript(
      "value KIVTLE.VScroll1 3\nwait 2\nclick KIVTLE.gosky\nwait 1\ntext sky.OFFSET 22.3\n"
      "save KIVTLE.PRINTSHEET inclined.pdf\n" +
      PrintsOfTheFields());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "The pointing sheet for GALAXY 3C (G-3C) is saved in inclined.pdf.\n");
  const Printed p = Parse(r.out, kTables);
  EXPECT_EQ(p.text.at("sky.NAME"), "GALAXY 3C (G-3C)");
  EXPECT_EQ(p.mark.count("sky.OFFSETEL"), 0u);
  const SheetText s = Read(h.dir.path() / "inclined.pdf");
  ExpectSheetAgreesWithTheFields(s, p, true);
  // The worst case of the day, named.
  EXPECT_TRUE(
      p.text.at("sky.CLEARNOTE").starts_with("OBSTACLE CLEARANCE: Worst case over the day"));
}

TEST(SheetDriver, TheStationKeptSatellitesSheetNeedsNoOpenWindowAndLeavesItClosed) {
  test::Harness h;
  CopySamples(h);
  // The sheet first, with the sky track window never shown; then the window
  // opened in the same second, and its fields printed.
  // (Its outage search runs a tenth of a second after it opens, within the
  // same second.)
  const Ran r = RunScript(
      "wait 2\nsave KIVTLE.PRINTSHEET kept.pdf\ndump sky\nclick KIVTLE.gosky\n"
      "wait 0.1\n" +
      PrintsOfTheFields());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "The pointing sheet for AMC-6 is saved in kept.pdf.\n");
  // The window was loaded for the sheet and closed again: dump shows it
  // neither loaded nor shown, and its fields as they were.
  const std::string dumped = r.out.substr(0, r.out.find("KIVTLE.lates="));
  EXPECT_NE(dumped.find("sky.@loaded=0\nsky.@visible=0\n"), std::string::npos) << dumped;
  const Printed p = Parse(r.out.substr(dumped.size()), kTables);
  EXPECT_EQ(p.text.at("sky.NAME"), "AMC-6");
  const SheetText s = Read(h.dir.path() / "kept.pdf");
  ExpectSheetAgreesWithTheFields(s, p, false);
  EXPECT_TRUE(p.text.at("sky.CLEARNOTE").starts_with("OBSTACLE CLEARANCE: At the aim's elevation"));
}

// A sky track window the user closed is made afresh for the sheet, and
// closed again: the sheet is of the present second.
TEST(SheetDriver, AWindowTheUserClosedIsMadeAfreshForTheSheet) {
  test::Harness h;
  CopySamples(h);
  const Ran r = RunScript(
      "value KIVTLE.VScroll1 3\nwait 2\nclick KIVTLE.gosky\nwait 1\nclose sky\nwait 600\n"
      "save KIVTLE.PRINTSHEET later.pdf\ndump sky\nclick KIVTLE.gosky\nprint sky.NOWAZ\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "The pointing sheet for GALAXY 3C (G-3C) is saved in later.pdf.\n");
  EXPECT_NE(r.out.find("sky.@loaded=0\nsky.@visible=0\n"), std::string::npos);
  const Printed p = Parse(r.out.substr(r.out.find("sky.NOWAZ=")), {});
  const SheetText s = Read(h.dir.path() / "later.pdf");
  ExpectLine(s, "True azimuth", Between(p.text.at("sky.NOWAZ"), "= ", " true") + " from");
  EXPECT_NE(s.raw.find("made 2026-08-08 21:10:03 EST (2026-08-09 02:10:03 UTC)"), std::string::npos)
      << s.raw;
}

// An offset dish for a satellite lower than its offset angle faces down: the
// window marks its reading, and the sheet carries the same words.
TEST(SheetDriver, AReadingThatFacesDownIsMarkedOnTheWindowAndTheSheet) {
  test::Harness h;
  CopySamples(h);
  const Ran r = RunScript(
      "value KIVTLE.VScroll1 3\nwait 2\nclick KIVTLE.gosky\ntext sky.OFFSET 41\n"
      "save KIVTLE.PRINTSHEET down.pdf\nprint sky.NOWEL\nprint sky.OFFSETEL\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const Printed p = Parse(r.out, {});
  const std::string reading = After(p.text.at("sky.OFFSETEL"), "ON THE DISH'S SCALE = ");
  EXPECT_TRUE(reading.starts_with("-")) << reading;
  EXPECT_TRUE(reading.ends_with("): the face tilts down")) << reading;
  EXPECT_EQ(p.mark.at("sky.OFFSETEL"), sky::kFacesDownMark);
  const SheetText s = Read(h.dir.path() / "down.pdf");
  EXPECT_NE(s.raw.find(reading.substr(0, reading.find(' ')) +
                       " on the scale (offset 41.00\xC2\xB0): the face tilts down; " +
                       std::string(sky::kFacesDownMark)),
            std::string::npos)
      << s.raw;
}

TEST(SheetDriver, WhatCannotBeWrittenIsRefusedAndNothingIsOverwritten) {
  {
    SCOPED_TRACE("a file that is there");
    test::Harness h;
    CopySamples(h);
    h.dir.write("taken.pdf", "keep me");
    const Ran r = RunScript("wait 1\nsave KIVTLE.PRINTSHEET taken.pdf\ndump sky\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "PRINT SHEET cannot write taken.pdf: it already exists, and it is not "
              "overwritten.\n");
    std::ifstream in(h.dir.path() / "taken.pdf");
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), "keep me");
    // Refused before any figure is made: the window was never loaded.
    EXPECT_NE(r.out.find("sky.@loaded=0"), std::string::npos);
  }
  {
    SCOPED_TRACE("no element set");
    test::Harness h;
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    const Ran r = RunScript("wait 1\nsave KIVTLE.PRINTSHEET none.pdf\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("PRINT SHEET: no element set: choose a file with FILE OPEN.\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "none.pdf"));
  }
  {
    SCOPED_TRACE("no position");
    test::Harness h;
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    h.dir.write("tvro.tle",
                "UPSIDE DOWN\n"
                "1 99999U 98067A   26219.50000000  .00000000  00000-0  00000-0 0  9990\n"
                "2 99999 190.0000 200.0000 0001000  90.0000 270.0000  1.00270000 10000\n");
    const Ran r = RunScript("wait 1\nsave KIVTLE.PRINTSHEET none.pdf\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("PRINT SHEET: no sheet for UPSIDE DOWN: No position: the element set "
                         "cannot be propagated: "),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(std::filesystem::exists(h.dir.path() / "none.pdf"));
  }
  {
    SCOPED_TRACE("the click alone, and a save without a path");
    test::Harness h;
    CopySamples(h);
    const Ran r = RunScript("click KIVTLE.PRINTSHEET\n");
    EXPECT_EQ(r.err,
              "PRINT SHEET: the desktop asks where to save the pointing sheet; headless, use "
              "\"save KIVTLE.PRINTSHEET PATH\".\n");
    const auto parsed = driver::ParseLine("save KIVTLE.PRINTSHEET");
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), "save: KIVTLE.PRINTSHEET needs the path of a file");
  }
}

}  // namespace
}  // namespace skarvel
