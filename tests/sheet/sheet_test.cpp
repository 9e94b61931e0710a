// SPDX-License-Identifier: GPL-3.0-or-later
// The pointing sheet, read back as a reader of it would: its text through
// poppler's pdftotext, its pages and paper through pdfinfo, and its LNB
// drawing through pdftoppm's pixels. The samples are the sky track window's
// figures for DIRECTV 5 (5.0 degrees inclined) and AMC-6 (station-kept) at
// the sample site on 2026-08-08 21:00 EDT, as the driver prints them, with
// the clearance, the offset reading and the shadow times computed here.
#include "sheet/sheet.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sky/beam.h"
#include "sky/clearance.h"
#include "sky/offset_dish.h"
#include "sun/shadow.h"
#include "sun/sun_position.h"
#include "support/no_number_word.h"
#include "support/scratch_dir.h"

namespace skarvel::sheet {
namespace {

// ---------------------------------------------------------------------------
// Reading a PDF back.

// Standard output of a shell command, bounded in time.
std::string Output(const std::string& command) {
  std::string out;
  FILE* p = ::popen(("timeout 60 " + command + " 2>&1").c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
  ::pclose(p);
  return out;
}

std::string Quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::string TextOf(const std::filesystem::path& pdf) {
  return Output("pdftotext -layout -enc UTF-8 " + Quoted(pdf) + " -");
}

// The text in the order it is drawn, every run of white space one space: a
// value wrapped over two lines reads as one again.
std::string RawTextOf(const std::filesystem::path& pdf) {
  const std::string raw = Output("pdftotext -raw -enc UTF-8 " + Quoted(pdf) + " -");
  std::string out;
  for (char ch : raw) {
    const bool blank = ch == ' ' || ch == '\n' || ch == '\t' || ch == '\f' || ch == '\r';
    if (blank) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  return out;
}

std::string InfoOf(const std::filesystem::path& pdf) { return Output("pdfinfo " + Quoted(pdf)); }

// One field of pdfinfo's output ("Pages:           1"), or "<missing>".
std::string InfoField(const std::string& info, const std::string& key) {
  std::istringstream in(info);
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(key + ":")) continue;
    const std::size_t value = line.find_first_not_of(' ', key.size() + 1);
    return value == std::string::npos ? std::string() : line.substr(value);
  }
  return "<missing>";
}
std::string PagesOf(const std::filesystem::path& pdf) { return InfoField(InfoOf(pdf), "Pages"); }

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// ---------------------------------------------------------------------------
// The samples, formatted as the sky track window formats its figures.

std::string Fixed(double v, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  std::string s(text);
  if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}
std::string Deg(double v, int decimals = 2) { return Fixed(v, decimals) + "\xC2\xB0"; }

std::string LocalText(UtcInstant utc, double offsetHours, const char* zone) {
  const UtcCalendar c = ToCalendar(utc.plusSeconds(3600 * offsetHours), 0);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d %s", c.year, c.month, c.day,
                c.hour, c.minute, static_cast<int>(c.second), zone);
  return text;
}

constexpr double kLatitudeDeg = 40, kWestDeg = 76.5;
constexpr double kEdtHours = -4;
const UtcInstant kNow = UtcInstant::FromCalendar(2026, 8, 9, 1);  // 21:00 EDT
constexpr double kOffsetDeg = 22.3;

SheetTable ClearanceTable(const sky::Clearance& c) {
  SheetTable t{{"Distance (m)", "Distance (ft)", "Height (m)", "Height (ft)"}, {}};
  for (const sky::ClearanceRow& r : c.rows)
    t.rows.push_back(
        {Fixed(r.distanceM, 0), Fixed(r.distanceFt, 1), Fixed(r.heightM, 2), Fixed(r.heightFt, 1)});
  return t;
}

SheetTable ShadowTable(double azimuthDeg, std::string& note) {
  const sky::SiteFrame site = sky::SiteOnWgs84(kLatitudeDeg, kWestDeg);
  const sun::DaySpan today = sun::LocalDayOf(kNow, kEdtHours);
  const sun::ShadowDay day = sun::FindShadowTimes(site, azimuthDeg, today.start, today.end);
  EXPECT_EQ(day.error, "");
  SheetTable t{{"Time (local)", "Time (UTC)", "Sun's elevation (deg)", "A rod's shadow points"},
               {}};
  for (const sun::ShadowTime& s : day.times)
    t.rows.push_back({LocalText(s.utc, kEdtHours, "EDT"), LocalText(s.utc, 0, "UTC"),
                      Fixed(s.sunElevationDeg, 2),
                      s.sense == sun::ShadowSense::kAwayFromSatellite ? "away from the satellite"
                                                                      : "at the satellite"});
  note = t.rows.empty() ? "The sun does not stand at the satellite's azimuth, or opposite it, "
                          "while it is up today."
                        : "For the satellite's azimuth now, " + Deg(azimuthDeg) + " true.";
  return t;
}

// The sky track window's outage rows as the sheet takes them: the local
// start, peak and end, the peak in UTC, the smallest angle and the duration.
SheetTable OutageTable(const std::vector<std::vector<std::string>>& windowRows) {
  SheetTable t{{"Start (local)", "Peak (local)", "End (local)", "Peak (UTC)",
                "Smallest angle (deg)", "Duration"},
               {}};
  for (const auto& w : windowRows) t.rows.push_back({w[0], w[1], w[2], w[4], w[6], w[7]});
  return t;
}

std::string OffsetText(double elevationDeg) {
  const sky::OffsetReading r = sky::OffsetDishReading(elevationDeg, kOffsetDeg);
  EXPECT_EQ(r.error, "");
  return Deg(r.scaleElevationDeg) + " on the scale (offset " + Deg(kOffsetDeg) +
         "): " + std::string(sky::FaceTiltText(r.tilt)) +
         (r.facesDown ? "; " + std::string(sky::kFacesDownMark) : std::string());
}

const double kBeamDeg = sky::BeamwidthDeg(sky::kDefaultDiameterM, sky::kDefaultFrequencyGHz);

SheetContent BaseContent() {
  SheetContent c;
  c.madeAt = "2026-08-08 21:00:00 EDT (2026-08-09 01:00:00 UTC)";
  c.program = "Skarvel 1.02";
  c.site = "40.0000\xC2\xB0 N, 76.5000\xC2\xB0 W";
  c.magneticModel = "World Magnetic Model 2025";
  c.declination = Deg(-11.15);
  c.beamwidth = Deg(kBeamDeg, 3) + ", 1 dB at " + Deg(sky::OffAxisForLossDeg(1, kBeamDeg), 3) +
                " off the axis";
  c.dish = "1.2 m at 11.7 GHz, offset " + Deg(kOffsetDeg);
  return c;
}

// DIRECTV 5 (TEMPO 1), 5.0 degrees inclined: 24 re-pointings a day.
SheetContent InclinedSample() {
  SheetContent c = BaseContent();
  c.satellite = "DIRECTV 5 (TEMPO 1)";
  c.catalogueNumber = "27426";
  c.epoch = "2026-08-07 16:52:17 UTC";
  c.age = "element set 1.3 days old";
  c.trueAzimuth = Deg(227.80);
  c.compassAzimuth = Deg(238.95);
  c.elevation = Deg(34.83);
  c.offsetReading = OffsetText(34.83);
  c.skew = Deg(34.62);
  c.skewDeg = 34.62;
  c.motor = "37.510\xC2\xB0 west, E0 31 6E D2 58";
  c.range = "38184.6 km";
  const sky::Clearance worst = sky::ObstacleClearance(27.72, kBeamDeg);
  EXPECT_EQ(worst.error, "");
  c.clearanceFor = "Worst case over the day, at the lowest point: " + Deg(27.72) +
                   " el at 05:02:45 EDT (the beam's lower edge at " + Deg(worst.edgeElevationDeg) +
                   ").";
  c.clearance = ClearanceTable(worst);
  c.inclined = true;
  c.extremes = {"highest: 229.79\xC2\xB0 az, 36.86\xC2\xB0 el at 17:14:19 EDT",
                "lowest: 222.59\xC2\xB0 az, 27.72\xC2\xB0 el at 05:02:45 EDT",
                "easternmost: 222.58\xC2\xB0 az, 27.74\xC2\xB0 el at 05:21:16 EDT",
                "westernmost: 229.81\xC2\xB0 az, 36.83\xC2\xB0 el at 16:49:41 EDT",
                "re-pointings to stay within 1 dB for 24 h: 24",
                "BEST FIXED AIM: 222.82\xC2\xB0 az, 28.09\xC2\xB0 el, within 1 dB for 4.3 h of 24"};
  c.planNote =
      "Re-peak at each time to the aim given; each aim holds the loss within 1 dB "
      "until the next.";
  // clang-format off
  c.plan = {{"From (local)", "From (UTC)", "Until (UTC)", "Azimuth (deg)", "Elevation (deg)", "Worst loss (dB)"}, {
      {"2026-08-08 21:00:02 EDT", "2026-08-09 01:00:02 UTC", "2026-08-09 01:40:17 UTC", "227.517", "34.470", "0.999"},
      {"2026-08-08 21:40:17 EDT", "2026-08-09 01:40:17 UTC", "2026-08-09 02:17:53 UTC", "226.955", "33.744", "0.999"},
      {"2026-08-08 22:17:53 EDT", "2026-08-09 02:17:53 UTC", "2026-08-09 02:54:11 UTC", "226.409", "33.011", "1.000"},
      {"2026-08-08 22:54:11 EDT", "2026-08-09 02:54:11 UTC", "2026-08-09 03:30:12 UTC", "225.878", "32.273", "1.000"},
      {"2026-08-08 23:30:12 EDT", "2026-08-09 03:30:12 UTC", "2026-08-09 04:06:51 UTC", "225.356", "31.533", "1.000"},
      {"2026-08-09 00:06:51 EDT", "2026-08-09 04:06:51 UTC", "2026-08-09 04:45:09 UTC", "224.842", "30.791", "0.999"},
      {"2026-08-09 00:45:09 EDT", "2026-08-09 04:45:09 UTC", "2026-08-09 05:26:43 UTC", "224.330", "30.049", "0.999"},
      {"2026-08-09 01:26:43 EDT", "2026-08-09 05:26:43 UTC", "2026-08-09 06:14:30 UTC", "223.817", "29.310", "0.999"},
      {"2026-08-09 02:14:30 EDT", "2026-08-09 06:14:30 UTC", "2026-08-09 07:16:59 UTC", "223.294", "28.579", "1.000"},
      {"2026-08-09 03:16:59 EDT", "2026-08-09 07:16:59 UTC", "2026-08-09 11:18:03 UTC", "222.794", "28.112", "1.000"},
      {"2026-08-09 07:18:03 EDT", "2026-08-09 11:18:03 UTC", "2026-08-09 12:14:51 UTC", "223.267", "28.867", "1.000"},
      {"2026-08-09 08:14:51 EDT", "2026-08-09 12:14:51 UTC", "2026-08-09 13:00:28 UTC", "223.799", "29.594", "1.000"},
      {"2026-08-09 09:00:28 EDT", "2026-08-09 13:00:28 UTC", "2026-08-09 13:40:55 UTC", "224.356", "30.310", "1.000"},
      {"2026-08-09 09:40:55 EDT", "2026-08-09 13:40:55 UTC", "2026-08-09 14:18:38 UTC", "224.929", "31.018", "1.000"},
      {"2026-08-09 10:18:38 EDT", "2026-08-09 14:18:38 UTC", "2026-08-09 14:54:57 UTC", "225.516", "31.720", "0.999"},
      {"2026-08-09 10:54:57 EDT", "2026-08-09 14:54:57 UTC", "2026-08-09 15:30:55 UTC", "226.114", "32.418", "1.000"},
      {"2026-08-09 11:30:55 EDT", "2026-08-09 15:30:55 UTC", "2026-08-09 16:07:26 UTC", "226.721", "33.114", "1.000"},
      {"2026-08-09 12:07:26 EDT", "2026-08-09 16:07:26 UTC", "2026-08-09 16:45:34 UTC", "227.335", "33.809", "1.000"},
      {"2026-08-09 12:45:34 EDT", "2026-08-09 16:45:34 UTC", "2026-08-09 17:26:50 UTC", "227.951", "34.505", "1.000"},
      {"2026-08-09 13:26:50 EDT", "2026-08-09 17:26:50 UTC", "2026-08-09 18:14:09 UTC", "228.564", "35.206", "1.000"},
      {"2026-08-09 14:14:09 EDT", "2026-08-09 18:14:09 UTC", "2026-08-09 19:15:49 UTC", "229.165", "35.917", "1.000"},
      {"2026-08-09 15:15:49 EDT", "2026-08-09 19:15:49 UTC", "2026-08-09 23:13:55 UTC", "229.423", "36.551", "1.000"},
      {"2026-08-09 19:13:55 EDT", "2026-08-09 23:13:55 UTC", "2026-08-10 00:10:18 UTC", "228.726", "35.899", "1.000"},
      {"2026-08-09 20:10:18 EDT", "2026-08-10 00:10:18 UTC", "2026-08-10 00:55:39 UTC", "228.108", "35.198", "1.000"},
      {"2026-08-09 20:55:39 EDT", "2026-08-10 00:55:39 UTC", "2026-08-10 01:00:02 UTC", "227.779", "34.805", "0.011"}}};
  c.outagesNote = "The next season's outages: the sun behind the satellite, its noise over the signal.";
  c.outages = OutageTable({
      {"2026-09-22 15:25:59 EDT", "2026-09-22 15:27:58 EDT", "2026-09-22 15:29:57 EDT", "2026-09-22 19:25:59 UTC", "2026-09-22 19:27:58 UTC", "2026-09-22 19:29:57 UTC", "0.882", "3 min 58 s"},
      {"2026-09-23 15:24:09 EDT", "2026-09-23 15:27:37 EDT", "2026-09-23 15:31:04 EDT", "2026-09-23 19:24:09 UTC", "2026-09-23 19:27:37 UTC", "2026-09-23 19:31:04 UTC", "0.522", "6 min 54 s"},
      {"2026-09-24 15:23:17 EDT", "2026-09-24 15:27:15 EDT", "2026-09-24 15:31:14 EDT", "2026-09-24 19:23:17 UTC", "2026-09-24 19:27:15 UTC", "2026-09-24 19:31:14 UTC", "0.164", "7 min 57 s"},
      {"2026-09-25 15:22:57 EDT", "2026-09-25 15:26:54 EDT", "2026-09-25 15:30:52 EDT", "2026-09-25 19:22:57 UTC", "2026-09-25 19:26:54 UTC", "2026-09-25 19:30:52 UTC", "0.192", "7 min 55 s"},
      {"2026-09-26 15:23:10 EDT", "2026-09-26 15:26:34 EDT", "2026-09-26 15:29:58 EDT", "2026-09-26 19:23:10 UTC", "2026-09-26 19:26:34 UTC", "2026-09-26 19:29:58 UTC", "0.546", "6 min 48 s"},
      {"2026-09-27 15:24:21 EDT", "2026-09-27 15:26:13 EDT", "2026-09-27 15:28:05 EDT", "2026-09-27 19:24:21 UTC", "2026-09-27 19:26:13 UTC", "2026-09-27 19:28:05 UTC", "0.898", "3 min 44 s"}});
  // clang-format on
  c.shadows = ShadowTable(227.80, c.shadowsNote);
  return c;
}

// AMC-6, station-kept: one pointing holds all day.
SheetContent StationKeptSample() {
  SheetContent c = BaseContent();
  c.satellite = "AMC-6";
  c.catalogueNumber = "26580";
  c.epoch = "2026-08-08 07:12:40 UTC";
  c.age = "element set 0.6 days old";
  c.trueAzimuth = Deg(248.75);
  c.compassAzimuth = Deg(259.90);
  c.elevation = Deg(15.36);
  c.offsetReading = OffsetText(15.36);
  c.skew = Deg(45.56);
  c.skewDeg = 45.56;
  c.motor = "64.546\xC2\xB0 west, E0 31 6E D4 09";
  c.range = "40002.5 km";
  const sky::Clearance now = sky::ObstacleClearance(15.36, kBeamDeg);
  EXPECT_EQ(now.error, "");
  c.clearanceFor = "At the aim's elevation " + Deg(15.36) + " (the beam's lower edge at " +
                   Deg(now.edgeElevationDeg) + ").";
  c.clearance = ClearanceTable(now);
  // clang-format off
  c.outagesNote = "The next season's outages: the sun behind the satellite, its noise over the signal.";
  c.outages = OutageTable({
      {"2026-10-04 17:00:34 EDT", "2026-10-04 17:02:46 EDT", "2026-10-04 17:04:58 EDT", "2026-10-04 21:00:34 UTC", "2026-10-04 21:02:46 UTC", "2026-10-04 21:04:58 UTC", "0.853", "4 min 24 s"},
      {"2026-10-05 16:58:32 EDT", "2026-10-05 17:02:08 EDT", "2026-10-05 17:05:44 EDT", "2026-10-05 20:58:32 UTC", "2026-10-05 21:02:08 UTC", "2026-10-05 21:05:44 UTC", "0.469", "7 min 13 s"},
      {"2026-10-06 16:57:27 EDT", "2026-10-06 17:01:30 EDT", "2026-10-06 17:05:34 EDT", "2026-10-06 20:57:27 UTC", "2026-10-06 21:01:30 UTC", "2026-10-06 21:05:34 UTC", "0.087", "8 min 07 s"},
      {"2026-10-07 16:56:59 EDT", "2026-10-07 17:00:53 EDT", "2026-10-07 17:04:47 EDT", "2026-10-07 20:56:59 UTC", "2026-10-07 21:00:53 UTC", "2026-10-07 21:04:47 UTC", "0.293", "7 min 48 s"},
      {"2026-10-08 16:57:13 EDT", "2026-10-08 17:00:16 EDT", "2026-10-08 17:03:19 EDT", "2026-10-08 20:57:13 UTC", "2026-10-08 21:00:16 UTC", "2026-10-08 21:03:19 UTC", "0.671", "6 min 06 s"}});
  // clang-format on
  c.shadows = ShadowTable(248.75, c.shadowsNote);
  return c;
}

// Every text of the content that the sheet shows as it stands.
std::vector<std::string> FiguresOf(const SheetContent& c) {
  std::vector<std::string> all = {
      c.madeAt,        c.program,     c.site,          c.satellite,      c.catalogueNumber,
      c.epoch,         c.age,         c.trueAzimuth,   c.compassAzimuth, c.declination,
      c.magneticModel, c.elevation,   c.offsetReading, c.skew,           c.motor,
      c.range,         c.beamwidth,   c.dish,          c.clearanceFor,   c.clearanceNote,
      c.planNote,      c.outagesNote, c.shadowsNote};
  if (c.inclined)
    for (const std::string& line : c.extremes) all.push_back(line);
  std::vector<const SheetTable*> tables = {&c.clearance, &c.outages, &c.shadows};
  if (c.inclined) tables.push_back(&c.plan);
  for (const SheetTable* t : tables) {
    for (const std::string& s : t->titles) all.push_back(s);
    for (const auto& row : t->rows)
      for (const std::string& s : row) all.push_back(s);
  }
  std::erase(all, std::string());
  return all;
}

struct PaperCase {
  Paper paper;
  const char* pageSize;  // as pdfinfo prints it
};
const PaperCase kPapers[] = {{Paper::kA4, "595.276 x 841.89 pts (A4)"},
                             {Paper::kLetter, "612 x 792 pts (letter)"}};

// ---------------------------------------------------------------------------

TEST(Sheet, EveryFigureReadsBackOnOnePageOfEitherPaper) {
  test::ScratchDir dir;
  struct Sample {
    const char* name;
    SheetContent content;
  };
  const Sample samples[] = {{"inclined", InclinedSample()}, {"station-kept", StationKeptSample()}};
  for (const Sample& s : samples) {
    for (const PaperCase& p : kPapers) {
      SCOPED_TRACE(testing::Message() << s.name << " on " << PaperName(p.paper));
      const auto path = dir.path() / (std::string(s.name) + "-" +
                                      (p.paper == Paper::kA4 ? "a4" : "letter") + ".pdf");
      ASSERT_EQ(WriteSheet(s.content, p.paper, path.string(), Overwrite::Refuse), "");
      const std::string info = InfoOf(path);
      EXPECT_EQ(InfoField(info, "Pages"), "1");
      EXPECT_EQ(InfoField(info, "Page size"), p.pageSize);
      EXPECT_EQ(InfoField(info, "Title"), "Pointing sheet: " + s.content.satellite);
      const std::string raw = RawTextOf(path);
      std::string missing;
      for (const std::string& figure : FiguresOf(s.content))
        if (raw.find(figure) == std::string::npos) missing += "\n  " + figure;
      EXPECT_EQ(missing, "") << "in:\n" << raw;
      // Each row of the tables of times on one line of the laid-out text,
      // its cells in their order.
      const std::string text = TextOf(path);
      std::vector<const SheetTable*> tables = {&s.content.outages, &s.content.shadows};
      if (s.content.inclined) tables.push_back(&s.content.plan);
      for (const SheetTable* t : tables)
        for (const auto& row : t->rows) {
          std::size_t at = text.find(row.front());
          ASSERT_NE(at, std::string::npos) << row.front();
          const std::size_t end = text.find('\n', at);
          for (const std::string& cell : row) {
            at = text.find(cell, at);
            EXPECT_LT(at, end) << cell << " in the row of " << row.front();
          }
        }
      EXPECT_FALSE(test::HoldsNoNumberWord(text)) << text;
      // The inclined satellite's part only for the inclined one.
      EXPECT_EQ(text.find("RE-PEAK PLAN") != std::string::npos, s.content.inclined);
      for (const char* blank : {"Signal quality", "Date", "Name"})
        EXPECT_NE(text.find(blank), std::string::npos) << blank;
      EXPECT_NE(text.find("turned clockwise"), std::string::npos);
      const SheetPdf pdf = RenderSheet(s.content, p.paper);
      EXPECT_EQ(pdf.rowsLeftOut, 0);
      RecordProperty(
          std::string(s.name) + "_" + (p.paper == Paper::kA4 ? "a4" : "letter") + "_type_scale",
          std::to_string(pdf.scale));
    }
  }
}

// The shadow times on the sheet are the search's own: two for the station-
// kept sample's azimuth today (an afternoon time when the sun stands at it,
// none before sunrise opposite), each to the second.
TEST(Sheet, SamplesCarryTheDaysShadowTimes) {
  const SheetContent c = StationKeptSample();
  ASSERT_EQ(c.shadows.rows.size(), 1u);
  EXPECT_EQ(c.shadows.rows[0][3], "away from the satellite");
  EXPECT_EQ(c.shadows.rows[0][0].substr(0, 11), "2026-08-08 ");
}

TEST(Sheet, ALongPlanIsCutToThePageAndSaysHowMuch) {
  test::ScratchDir dir;
  SheetContent c = InclinedSample();
  const auto first = c.plan.rows;
  while (c.plan.rows.size() < 90) c.plan.rows.insert(c.plan.rows.end(), first.begin(), first.end());
  c.plan.rows.resize(90);
  for (const PaperCase& p : kPapers) {
    SCOPED_TRACE(PaperName(p.paper));
    const SheetPdf pdf = RenderSheet(c, p.paper);
    ASSERT_EQ(pdf.error, "");
    EXPECT_GT(pdf.rowsLeftOut, 0);
    EXPECT_LT(pdf.scale, 1);
    const auto path = dir.path() / (p.paper == Paper::kA4 ? "long-a4.pdf" : "long-letter.pdf");
    ASSERT_EQ(WriteSheet(c, p.paper, path.string(), Overwrite::Refuse), "");
    EXPECT_EQ(PagesOf(path), "1");
    const std::string text = TextOf(path);
    EXPECT_NE(text.find("... and " + std::to_string(pdf.rowsLeftOut) +
                        " more rows, as the SKY TRACK window shows them"),
              std::string::npos)
        << text;
    // What is cut is the plan's tail: the other tables stay whole.
    for (const auto& row : c.outages.rows) EXPECT_NE(text.find(row[0]), std::string::npos);
    for (const char* blank : {"Signal quality", "Name"})
      EXPECT_NE(text.find(blank), std::string::npos);
  }
}

// A plan far longer than any page (a satellite much too fast for the beam
// gets holds of seconds) and a word far wider than the line, of two-byte
// characters, still give one page; the word is broken between characters.
TEST(Sheet, AHugePlanAndAWordWiderThanTheLineStillGiveOnePage) {
  test::ScratchDir dir;
  SheetContent c = InclinedSample();
  const auto row = c.plan.rows.front();
  c.plan.rows.assign(100000, row);
  std::string word;
  for (int i = 0; i < 300; ++i) word += "\xC2\xB0";
  c.satellite = word;
  const SheetPdf pdf = RenderSheet(c, Paper::kLetter);
  ASSERT_EQ(pdf.error, "");
  EXPECT_GT(pdf.rowsLeftOut, 99900);
  const auto path = dir.path() / "huge.pdf";
  ASSERT_EQ(WriteSheet(c, Paper::kLetter, path.string(), Overwrite::Refuse), "");
  EXPECT_EQ(PagesOf(path), "1");
  const std::string raw = RawTextOf(path);
  EXPECT_NE(raw.find("... and " + std::to_string(pdf.rowsLeftOut) + " more rows"),
            std::string::npos);
  EXPECT_NE(raw.find("\xC2\xB0\xC2\xB0\xC2\xB0 "), std::string::npos);  // a line of it ends
  EXPECT_EQ(raw.find("\xEF\xBF\xBD"), std::string::npos);               // no character split
}

// Seen from behind the dish a positive skew turns the LNB clockwise: on the
// page its reference mark and the arrow lie right of the vertical, for a
// negative skew left of it. The pixels that the one drawing darkens and the
// other does not are compared, in the drawing's box at the page's right.
struct Gray {
  int width = 0, height = 0;
  std::string pixels;
  unsigned char at(int x, int y) const {
    return static_cast<unsigned char>(pixels[static_cast<std::size_t>(y) * width + x]);
  }
};
Gray Rasterise(const std::filesystem::path& pdf, const std::string& stem) {
  Output("pdftoppm -r 72 -gray -singlefile " + Quoted(pdf) + " " +
         Quoted(pdf.parent_path() / stem));
  const std::string data = Slurp(pdf.parent_path() / (stem + ".pgm"));
  std::istringstream in(data);
  std::string magic;
  int max = 0;
  Gray g;
  in >> magic >> g.width >> g.height >> max;
  in.get();
  g.pixels = data.substr(static_cast<std::size_t>(in.tellg()));
  EXPECT_EQ(magic, "P5");
  EXPECT_EQ(g.pixels.size(), static_cast<std::size_t>(g.width) * g.height);
  return g;
}

TEST(Sheet, TheLnbDrawingTurnsClockwiseForAPositiveSkew) {
  test::ScratchDir dir;
  SheetContent plus = StationKeptSample(), minus = plus;
  plus.skewDeg = 40;
  minus.skewDeg = -40;
  ASSERT_EQ(WriteSheet(plus, Paper::kA4, (dir.path() / "plus.pdf").string(), Overwrite::Refuse),
            "");
  ASSERT_EQ(WriteSheet(minus, Paper::kA4, (dir.path() / "minus.pdf").string(), Overwrite::Refuse),
            "");
  const Gray a = Rasterise(dir.path() / "plus.pdf", "plus");
  const Gray b = Rasterise(dir.path() / "minus.pdf", "minus");
  ASSERT_EQ(a.width, b.width);
  ASSERT_GT(a.width, 0);
  // The drawing stands in the right half of the page's upper third. Its
  // centre is where the dashed vertical, the same in both, darkens the
  // most pixels of one column.
  const int x0 = a.width / 2, x1 = a.width, y1 = a.height / 3;
  int centre = x0, most = 0;
  for (int x = x0; x < x1; ++x) {
    int n = 0;
    for (int y = 0; y < y1; ++y) n += a.at(x, y) < 128 && b.at(x, y) < 128;
    if (n > most) most = n, centre = x;
  }
  ASSERT_GT(most, 25);
  double sumA = 0, sumB = 0;
  int nA = 0, nB = 0;
  // Within 80 pt of it: the drawing, clear of the pointing lines.
  for (int y = 0; y < y1; ++y)
    for (int x = centre - 80; x < std::min(centre + 80, x1); ++x) {
      const bool darkA = a.at(x, y) < 128, darkB = b.at(x, y) < 128;
      if (darkA && !darkB) sumA += x, ++nA;
      if (darkB && !darkA) sumB += x, ++nB;
    }
  ASSERT_GT(nA, 20);
  ASSERT_GT(nB, 20);
  // The words under the circle differ too, centred, and pull both means
  // toward the centre.
  EXPECT_GT(sumA / nA, centre) << sumB / nB;
  EXPECT_LT(sumB / nB, centre) << sumA / nA;
  EXPECT_GT(sumA / nA - sumB / nB, 3.0);
  // And the words say it.
  const std::string minusText = RawTextOf(dir.path() / "minus.pdf");
  EXPECT_NE(minusText.find("turned anticlockwise"), std::string::npos);
  EXPECT_NE(minusText.find("anticlockwise as seen from behind the dish"), std::string::npos);
}

// A name in another encoding than UTF-8 (a Latin-1 byte), and control
// characters, still give a sheet; the byte reads back as the replacement
// character and the tab as a space.
TEST(Sheet, TextThatIsNotUtf8StillGivesASheet) {
  test::ScratchDir dir;
  SheetContent c = StationKeptSample();
  c.satellite = "ESTRELA DO SUL\xE9 1";
  c.site = "40\tN";
  c.epoch = std::string("cut \xE2\x82", 6);  // a sequence cut short at the end
  const auto path = dir.path() / "latin1.pdf";
  ASSERT_EQ(WriteSheet(c, Paper::kA4, path.string(), Overwrite::Refuse), "");
  const std::string text = TextOf(path);
  EXPECT_NE(text.find("ESTRELA DO SUL\xEF\xBF\xBD 1"), std::string::npos) << text;
  EXPECT_NE(text.find("40 N"), std::string::npos) << text;
  EXPECT_NE(text.find("cut \xEF\xBF\xBD"), std::string::npos) << text;
}

// A field left empty shows a dash, never nothing: the label stays readable.
TEST(Sheet, AnEmptyContentStillGivesOnePage) {
  test::ScratchDir dir;
  const auto path = dir.path() / "empty.pdf";
  ASSERT_EQ(WriteSheet(SheetContent{}, Paper::kLetter, path.string(), Overwrite::Refuse), "");
  EXPECT_EQ(PagesOf(path), "1");
  const std::string text = TextOf(path);
  EXPECT_NE(text.find("True azimuth"), std::string::npos);
  EXPECT_NE(text.find("\xE2\x80\x94"), std::string::npos);
  EXPECT_EQ(text.find("RE-PEAK PLAN"), std::string::npos);
}

TEST(Sheet, AFileThatIsThereIsNeverOverwritten) {
  test::ScratchDir dir;
  const SheetContent c = StationKeptSample();
  dir.write("taken.pdf", "keep me");
  const std::string taken = (dir.path() / "taken.pdf").string();
  const std::string refusal =
      "cannot write " + taken + ": it already exists, and it is not overwritten";
  EXPECT_EQ(ExistingFileRefusal(taken), refusal);
  EXPECT_EQ(WriteSheet(c, Paper::kA4, taken, Overwrite::Refuse), refusal);
  EXPECT_EQ(Slurp(taken), "keep me");
  // A dangling link is a name taken too.
  std::filesystem::create_symlink(dir.path() / "nowhere", dir.path() / "link.pdf");
  const std::string link = (dir.path() / "link.pdf").string();
  EXPECT_EQ(WriteSheet(c, Paper::kA4, link, Overwrite::Refuse),
            "cannot write " + link + ": it already exists, and it is not overwritten");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nowhere"));
  // A folder.
  std::filesystem::create_directory(dir.path() / "folder.pdf");
  const std::string folder = (dir.path() / "folder.pdf").string();
  EXPECT_EQ(ExistingFileRefusal(folder), "cannot write " + folder + ": it is a folder");
  EXPECT_EQ(WriteSheet(c, Paper::kA4, folder, Overwrite::Allow),
            "cannot write " + folder + ": it is a folder");
  // Asked and allowed, it is replaced.
  EXPECT_EQ(WriteSheet(c, Paper::kA4, taken, Overwrite::Allow), "");
  EXPECT_EQ(Slurp(taken).substr(0, 5), "%PDF-");
  // A free name.
  EXPECT_EQ(ExistingFileRefusal((dir.path() / "free.pdf").string()), "");
  EXPECT_EQ(ExistingFileRefusal(""), "cannot write a file without a name");
}

TEST(Sheet, AFailureNamesTheFileAndWhy) {
  test::ScratchDir dir;
  const SheetContent c = StationKeptSample();
  const std::string missing = (dir.path() / "no-such-folder" / "sheet.pdf").string();
  EXPECT_EQ(WriteSheet(c, Paper::kA4, missing, Overwrite::Refuse),
            "cannot write " + missing + ": no temporary file can be made in " +
                (dir.path() / "no-such-folder").string() + ": No such file or directory");
  if (::geteuid() != 0) {  // root writes into a read-only folder
    std::filesystem::create_directory(dir.path() / "read-only");
    ::chmod((dir.path() / "read-only").c_str(), 0555);
    const std::string ro = (dir.path() / "read-only" / "sheet.pdf").string();
    EXPECT_EQ(WriteSheet(c, Paper::kA4, ro, Overwrite::Refuse),
              "cannot write " + ro + ": no temporary file can be made in " +
                  (dir.path() / "read-only").string() + ": Permission denied");
    ::chmod((dir.path() / "read-only").c_str(), 0755);
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(SheetPaper, NamesSizesAndTheComputersPaper) {
  EXPECT_NEAR(SizeOf(Paper::kA4).widthPt, 595.2756, 1e-4);
  EXPECT_NEAR(SizeOf(Paper::kA4).heightPt, 841.8898, 1e-4);
  EXPECT_DOUBLE_EQ(SizeOf(Paper::kLetter).widthPt, 612);
  EXPECT_DOUBLE_EQ(SizeOf(Paper::kLetter).heightPt, 792);
  EXPECT_EQ(PaperFromName("A4"), Paper::kA4);
  EXPECT_EQ(PaperFromName(" letter\n"), Paper::kLetter);
  EXPECT_EQ(PaperFromName(" Letter "), Paper::kLetter);
  EXPECT_EQ(PaperFromName("legal"), std::nullopt);

  test::ScratchDir dir;
  dir.write("papersize", "# the paper\n\n  letter\n");
  const std::string conf = (dir.path() / "papersize").string();
  struct Case {
    const char* papersize;  // nullptr: unset
    const char* paperconf;
    Paper expected;
  };
  const Case cases[] = {
      {"letter", nullptr, Paper::kLetter},
      {"a4", conf.c_str(), Paper::kA4},  // the variable before the file
      {nullptr, conf.c_str(), Paper::kLetter},
      {"legal", nullptr, Paper::kA4},
      {nullptr, "/nonexistent/papersize", Paper::kA4},
  };
  const char* oldSize = std::getenv("PAPERSIZE");
  const char* oldConf = std::getenv("PAPERCONF");
  const std::string savedSize = oldSize ? oldSize : "", savedConf = oldConf ? oldConf : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.papersize ? c.papersize : "-") << " " << (c.paperconf ? c.paperconf : "-"));
    c.papersize ? ::setenv("PAPERSIZE", c.papersize, 1) : ::unsetenv("PAPERSIZE");
    c.paperconf ? ::setenv("PAPERCONF", c.paperconf, 1) : ::unsetenv("PAPERCONF");
    EXPECT_EQ(SystemPaper(), c.expected);
  }
  oldSize ? ::setenv("PAPERSIZE", savedSize.c_str(), 1) : ::unsetenv("PAPERSIZE");
  oldConf ? ::setenv("PAPERCONF", savedConf.c_str(), 1) : ::unsetenv("PAPERCONF");
}

}  // namespace
}  // namespace skarvel::sheet
