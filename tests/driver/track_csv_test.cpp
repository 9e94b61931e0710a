// SPDX-License-Identifier: GPL-3.0-or-later
// The comma-separated values the program writes, read back by a reader of
// RFC 4180 of the test's own, for a satellite whose name holds a comma and
// double quotes: the saved track is the track table as csv prints it, and
// the list's name column gives the name back whole.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

using Row = std::vector<std::string>;

// RFC 4180, section 2: fields separated by commas, a field in double quotes
// may hold commas, line ends and doubled double quotes; here every record
// ends in a line feed. An error (a quote in an unquoted field, text after a
// closing quote, a quote never closed) gives no rows.
std::vector<Row> ParseCsv(std::string_view text) {
  std::vector<Row> rows;
  Row row;
  std::string field;
  bool quoted = false, inQuotes = false, closed = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        inQuotes = false;
        closed = true;
      }
    } else if (c == ',' || c == '\n') {
      row.push_back(field);
      field.clear();
      quoted = closed = false;
      if (c == '\n') {
        rows.push_back(row);
        row.clear();
      }
    } else if (c == '"' && field.empty() && !quoted) {
      quoted = inQuotes = true;
    } else if (closed || c == '"') {
      return {};
    } else {
      field += c;
    }
  }
  if (inQuotes || !field.empty() || !row.empty()) return {};
  return rows;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

constexpr std::string_view kName = "SAT, \"THE\" ONE";

TEST(DriverRun, TheSavedTrackIsTheTrackTableAsCsvPrintsIt) {
  test::ScratchDir dir;
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
  dir.write("tvro.tle", std::string(kName) +
                            "\n1 26580U 00067A   26220.48216117  .00000084  00000+0  00000+0 0  "
                            "9996\n2 26580   0.2804  83.9510 0004045  56.5474 215.0237  1.00273017 "
                            "94416\n");
  const auto r =
      test::RunSkarvel("--headless --clock '2026-08-08 21:00:00'",
                       "click KIVTLE.gosky\nwait 2\nsave sky.SAVETRACK track.csv\n"
                       "csv sky.TRACK\nclick KIVTLE.goallsats\nwait 1\ncsv allsats.List\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string file = Read("track.csv");
  ASSERT_FALSE(file.empty()) << r.err;
  // The comment lines that say what the track is of come first, the name
  // among them as it is; then the table.
  std::size_t body = 0;
  while (body < file.size() && file[body] == '#') {
    const std::size_t end = file.find('\n', body);
    ASSERT_NE(end, std::string::npos) << file;
    body = end + 1;
  }
  EXPECT_NE(
      file.substr(0, body).find("\n# satellite: " + std::string(kName) + ", catalogue number "),
      std::string::npos)
      << file.substr(0, body);
  const std::string saved = file.substr(body);
  // What csv printed first is the track table, as the file holds it.
  ASSERT_TRUE(r.out.starts_with(saved)) << saved << "\n---\n" << r.out;

  const std::vector<Row> track = ParseCsv(saved);
  ASSERT_GT(track.size(), 2u) << saved;
  EXPECT_EQ(track[0], (Row{"UTC", "Azimuth (deg)", "Elevation (deg)", "Range (km)", "Skew (deg)",
                           "Loss from aim (dB)"}));
  for (std::size_t i = 1; i < track.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(track[i].size(), 6u);
    EXPECT_TRUE(track[i][0].starts_with("2026-08-0") && track[i][0].ends_with(" UTC"));
  }

  // The list, after the track, reads back with the name whole.
  const std::vector<Row> list = ParseCsv(std::string_view(r.out).substr(saved.size()));
  ASSERT_EQ(list.size(), 2u) << r.out;
  ASSERT_FALSE(list[1].empty());
  EXPECT_EQ(list[1][0], kName);
  EXPECT_EQ(list[1].size(), list[0].size());
}

}  // namespace
}  // namespace skarvel
