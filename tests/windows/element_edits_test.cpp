// SPDX-License-Identifier: GPL-3.0-or-later
// An edit of the track window's element fields reaches every window that
// computes the satellite: SKY TRACK, ALL SATELLITES and the main window, as
// a file whose lines held the edited value would; an inclination of 200
// degrees typed there is refused and marked as one read from a file is; and
// selecting an entry again ends the edits.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "catalogue/element_set.h"
#include "support/harness.h"
#include "windows/layouts/allsats.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/layouts/track.h"
#include "windows/shared/catalogue.h"

namespace skarvel {
namespace {

// GALAXY 3C of the samples, inclined 3.9 degrees, and a second entry.
constexpr std::string_view kGalaxyLine1 =
    "1 27445U 02030A   26220.49013455 -.00000159  00000+0  00000+0 0  9994";
constexpr std::string_view kGalaxyLine2 =
    "2 27445   3.8658  77.3003 0001465  43.7757 277.5083  1.00270884 47017";

// GALAXY 3C's lines with columns `from` (1-based) on of line 2 put in place,
// the checksum made to agree; then AMC-6.
std::string Catalogue(std::size_t from = 0, std::string_view columns = {}) {
  std::string line2(kGalaxyLine2);
  if (from > 0) {
    line2.replace(from - 1, columns.size(), columns);
    line2[68] = static_cast<char>('0' + ComputeLineChecksum(line2));
  }
  return "GALAXY 3C\n" + std::string(kGalaxyLine1) + "\n" + line2 +
         "\nAMC-6\n1 26580U 00067A   26220.48216117  .00000084  00000+0  00000+0 0  9996\n"
         "2 26580   0.2804  83.9510 0004045  56.5474 215.0237  1.00273017 94416\n";
}

// Started on a catalogue at 21:00 on 8 August 2026, UTC-5, with SKY TRACK and
// ALL SATELLITES open.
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
  // What the windows show of the selected satellite, computed from its model.
  std::vector<std::string> figures() {
    const TableRow& row = ws.peek(allsats::List).rows.at(0);
    std::vector<std::string> out = {ws.peek(skytrack::NOWAZ).text, ws.peek(skytrack::NOWEL).text,
                                    ws.peek(skytrack::STATUS).text};
    for (const TableCell& cell : row) out.push_back(cell.text);
    return out;
  }
};

TEST(ElementEdits, AnEditReachesEveryWindowAsAFileOfTheEditedLinesWould) {
  struct Case {
    ControlRef field;
    const char* typed;
    std::size_t from;  // where line 2 holds the same value
    const char* columns;
  };
  const Case cases[] = {
      {kivtletk3::meanmot, "1.0032", 53, " 1.00320000"},
      {kivtletk3::incl, "5.5", 9, "  5.5000"},
      {kivtletk3::meananom, "200", 44, "200.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Started edited(Catalogue());
    const std::vector<std::string> before = edited.figures();
    edited.ws.userEdit(c.field, c.typed);
    edited.wait(1);
    // Typed, and not yet taken: the other windows wait for the edit's end.
    EXPECT_EQ(edited.figures(), before);
    edited.ws.userCommit(c.field);
    edited.wait(1);
    Started fromFile(Catalogue(c.from, c.columns));
    EXPECT_NE(edited.figures(), before);
    EXPECT_EQ(edited.figures(), fromFile.figures());
    // The main window's line text stays the file's: only the fields changed.
    EXPECT_NE(edited.ws.peek(kivtle::Text24).text.find(kGalaxyLine2), std::string::npos);
  }
}

TEST(ElementEdits, AnInclinationOf200TypedThereIsRefusedAndMarkedInEveryWindow) {
  Started h(Catalogue());
  h.ws.userEdit(kivtletk3::incl, "200");
  h.ws.userCommit(kivtletk3::incl);
  // The main window's figures follow the track window's within two seconds,
  // as for any edit of its fields.
  h.wait(2);
  EXPECT_EQ(h.ws.peek(kivtletk3::incl).problem, "must be from 0 to 180 degrees");
  EXPECT_EQ(h.ws.peek(kivtle::kivinc).problem,
            "cannot be computed: inclination must be from 0 to 180 degrees (track window)");
  const std::string refusal = "the inclination 200 degrees must be from 0 to 180 degrees";
  EXPECT_EQ(h.ws.peek(skytrack::STATUS).text,
            "No position: the element set cannot be propagated: " + refusal + ".");
  const TableRow& row = h.ws.peek(allsats::List).rows.at(0);
  EXPECT_EQ(row[6].text, "200.000");
  EXPECT_NE(row.back().text.find(refusal), std::string::npos) << row.back().text;
  // A text that is no number: every window says which field.
  h.ws.userEdit(kivtletk3::meanmot, "1.0x");
  h.ws.userCommit(kivtletk3::meanmot);
  h.wait(1);
  const std::string unreadable = "the track window's mean motion \"1.0x\" is not a number";
  EXPECT_EQ(h.ws.peek(skytrack::STATUS).text,
            "No position: the element set cannot be read: " + unreadable + ".");
  EXPECT_NE(h.ws.peek(allsats::List).rows.at(0).back().text.find(unreadable), std::string::npos)
      << h.ws.peek(allsats::List).rows.at(0).back().text;
  EXPECT_EQ(h.ws.peek(kivtle::tleage).text, "element set age unknown: " + unreadable);
}

TEST(ElementEdits, SelectingAnEntryAgainEndsTheEdits) {
  Started h(Catalogue());
  const std::vector<std::string> asRead = h.figures();
  h.ws.userEdit(kivtletk3::incl, "200");
  h.ws.userCommit(kivtletk3::incl);
  h.wait(1);
  ASSERT_NE(h.figures(), asRead);
  h.ws.userScroll(kivtle::VScroll1, 2);
  h.wait(1);
  h.ws.userScroll(kivtle::VScroll1, 1);
  h.wait(1);
  EXPECT_EQ(h.ws.peek(kivtletk3::incl).text, "3.8658");
  EXPECT_EQ(SelectionOf(h.ws).edited, nullptr);
  EXPECT_EQ(h.figures(), asRead);
  EXPECT_EQ(h.ws.peek(kivtle::kivinc).problem, "");
}

}  // namespace
}  // namespace skarvel
