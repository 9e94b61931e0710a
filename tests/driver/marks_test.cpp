// SPDX-License-Identifier: GPL-3.0-or-later
// No result is stale or made up: the driver on the samples with one bad or
// missing input each, checked by the problem lines (W.C!=...) it prints. A
// result computed from a marked field keeps its text and names the cause; a
// result from good inputs carries no mark.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/driver.h"
#include "support/scoped_tz.h"
#include "support/scratch_dir.h"
#include "values/date_serial.h"

namespace skarvel {
namespace {

std::string Sample(const char* name) {
  std::ifstream in(std::string(SKARVEL_SAMPLES) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The sample element sets with the first record's mean motion column
// (" 1.00273017") replaced.
std::string WithMeanMotion(std::string_view column) {
  std::string t = Sample("tvro.tle");
  t.replace(t.find(" 1.00273017"), column.size(), column);
  return t;
}

using Lines = std::vector<std::string>;

// W.C!=MARK for each field.
Lines Marks(std::string_view window, const std::vector<std::string_view>& fields,
            std::string_view mark) {
  Lines out;
  for (std::string_view f : fields)
    out.push_back(std::string(window) + "." + std::string(f) + "!=" + std::string(mark));
  return out;
}

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The main window's results, and the track window's elements and what is
// derived from them.
const std::vector<std::string_view> kMainResults = {"Text1",  "leqx",   "Text4", "orbht",
                                                    "azim",   "kivlon", "Text2", "elev",
                                                    "decadj", "drift",  "kivinc"};
const std::vector<std::string_view> kElements = {
    "epoctim", "incl", "raofnode", "ecc", "arcofper", "meananom", "decayrt", "meanmot", "epocrev"};
const std::vector<std::string_view> kDerived = {
    "Text3",      "eptmdel", "lonofnode", "eptmsid", "Text8",     "Text9",  "Text10",
    "Text11",     "Text12",  "Text13",    "gmstt",   "asemmajax", "period", "bsemminax",
    "precession", "precmin", "htoe",      "delrev",  "deltim",    "currev", "perpre",
    "nodperiod",  "loninc",  "delrevp",   "curlan",  "curaop"};
// What follows from the mean motion: the orbit's size and drift rates, the
// revolutions, and in the main window the height, the drift and the
// longitude now.
const std::vector<std::string_view> kFromMeanMotion = {
    "Text3",  "asemmajax", "period",    "bsemminax", "precession", "precmin", "htoe",  "delrev",
    "currev", "perpre",    "nodperiod", "loninc",    "delrevp",    "curlan",  "curaop"};
const std::vector<std::string_view> kMainFromMeanMotion = {"orbht", "Text2", "drift"};
const std::vector<std::string_view> kLookAngles = {"azim", "elev", "decadj"};

constexpr std::string_view kNoElementSet = "no element set: choose a file with FILE OPEN";

const Lines kEmptyCatalogue =
    Marks("KIVTLE", {"Text24"}, kNoElementSet) + Marks("KIVTLE", kMainResults, kNoElementSet) +
    Marks("kivtletk3", kElements, kNoElementSet) + Marks("kivtletk3", kDerived, kNoElementSet);

Lines MeanMotionMarks(std::string_view problem) {
  const std::string cause =
      "cannot be computed: mean motion " + std::string(problem) + " (track window)";
  return Marks("kivtletk3", {"meanmot"}, problem) + Marks("kivtletk3", kFromMeanMotion, cause) +
         Marks("KIVTLE", kMainFromMeanMotion, cause);
}

// What a refused site field's mark says it takes, after its leading words.
constexpr std::string_view kLatitudeTaken =
    "the latitude is taken in degrees, north positive (40.5, or -33.87 south), or with N or S "
    "(33.87S, 33.87 S)";
constexpr std::string_view kLongitudeTaken =
    "the longitude is taken in degrees, WEST positive (76.5, or -151.21 east), or with E or W "
    "(151.21E, 151.21 E, 76.5W)";

// A site field's mark (its leading words, then the forms it takes) and the
// look angles' cause, which names the field with it: "cannot be computed:
// site latitude is not a number: the latitude is taken ... (main window)".
Lines SiteMarks(std::string_view field, std::string_view problem, std::string_view cause) {
  const std::string taken(field == "lates" ? kLatitudeTaken : kLongitudeTaken);
  const std::string mark = std::string(problem) + ": " + taken;
  return Marks("KIVTLE", {field}, mark) +
         Marks("KIVTLE", kLookAngles, std::string(cause) + ": " + taken + " (main window)");
}

Lines SetterMarks(std::string_view field, std::string_view problem, std::string_view cause) {
  return Marks("kivtime", {field}, problem) +
         Marks("kivtime", {"Text3", "Text10", "Text11"}, cause);
}

constexpr std::string_view kInsideTheEarth =
    "must be at most 17 revolutions a day; a faster orbit lies inside the Earth";
constexpr std::string_view kBeyondTheMoon =
    "must be at least 0.035 revolutions a day; a slower orbit lies beyond the Moon";

// The three windows dumped; the problem lines are what each case checks.
constexpr std::string_view kDumpAll = "dump KIVTLE\ndump kivtime\ndump kivtletk3\n";

struct MarkCase {
  const char* name;
  bool samples = true;                                  // defaults.txt and tvro.tle of the samples
  std::optional<std::string> otherFile = std::nullopt;  // other.tle beside them
  std::string script;                                   // then a dump of every window
  Lines marks;                                          // the problem lines printed, in any order
  Lines printed = {};  // lines that must be among the output, in order
};

std::vector<MarkCase> Cases() {
  std::vector<MarkCase> cases;
  // GALAXY 3C's figures at once after the browse from AMC-6, the same as
  // after the ticks.
  cases.push_back(
      {.name = "a browse, printed at once",
       .script = "wait 1.5\nvalue KIVTLE.VScroll1 3\n"
                 "print KIVTLE.azim\nprint KIVTLE.kivlon\nprint KIVTLE.orbht\n"
                 "wait 2\nprint KIVTLE.azim\nprint KIVTLE.kivlon\nprint KIVTLE.orbht\n",
       .marks = {},
       .printed = {"KIVTLE.azim=AZIM = 207.314", "KIVTLE.kivlon=Longitude=94.864",
                   "KIVTLE.orbht=Orbital Height =22249.8Miles", "KIVTLE.azim=AZIM = 207.314",
                   "KIVTLE.kivlon=Longitude=94.864", "KIVTLE.orbht=Orbital Height =22249.8Miles"}});
  cases.push_back({.name = "an empty file read",
                   .otherFile = "",
                   .script = "wait 2\nclick KIVTLE.OPEN\ndblclick KIVTLE.File1 other.tle\n",
                   .marks = kEmptyCatalogue});
  // A file that holds no complete record is refused, and the samples'
  // catalogue stays: nothing is marked.
  cases.push_back({.name = "a file of one 10 MB line read",
                   .otherFile = std::string(10'000'000, '1'),
                   .script = "wait 2\nclick KIVTLE.OPEN\ndblclick KIVTLE.File1 other.tle\n",
                   .marks = {}});
  // Letters where the mean motion's digits belong read as 0.
  cases.push_back({.name = "an unreadable mean motion read",
                   .otherFile = WithMeanMotion(" I.0O273O17"),
                   .script = "wait 2\nclick KIVTLE.OPEN\ndblclick KIVTLE.File1 other.tle\n",
                   .marks = [] {
                     // The element text says what its lines lack, as the
                     // element-set checks find it.
                     Lines m = MeanMotionMarks("must be above 0");
                     m.push_back(
                         "KIVTLE.Text24!=line 2, columns 53-63: the mean motion "
                         "\"I.0O273O17\" is not a number; line 2: the checksum is 5, the "
                         "line says 6");
                     return m;
                   }()});
  cases.push_back({.name = "a first start in an empty folder, at once",
                   .samples = false,
                   .script = "",
                   .marks = kEmptyCatalogue});
  cases.push_back({.name = "a first start in an empty folder, after the ticks",
                   .samples = false,
                   .script = "wait 3\n",
                   .marks = kEmptyCatalogue});
  cases.push_back({.name = "abc as the latitude",
                   .script = "wait 1\ntext KIVTLE.lates abc\nwait 1\n",
                   .marks = SiteMarks("lates", "not a number",
                                      "cannot be computed: site latitude is not a number")});
  cases.push_back({.name = "abc as the longitude",
                   .script = "wait 1\ntext KIVTLE.lones abc\nwait 1\n",
                   .marks = SiteMarks("lones", "not a number",
                                      "cannot be computed: site longitude is not a number")});
  // The time window's longitude, which its Change copies into the main window.
  cases.push_back(
      {.name = "abc as the time window's longitude",
       .script = "wait 1\ntext kivtime.longi abc\nwait 1\n",
       .marks = Marks("kivtime", {"longi"}, "not a number") +
                Marks("kivtime", {"lst"},
                      "cannot be computed: west longitude is not a number (time window)") +
                SiteMarks("lones", "not a number",
                          "cannot be computed: site longitude is not a number")});
  cases.push_back({.name = "an emptied longitude",
                   .script = "wait 1\ntext KIVTLE.lones \nwait 1\n",
                   .marks = SiteMarks("lones", "not a number",
                                      "cannot be computed: site longitude is not a number")});
  cases.push_back({.name = "a latitude of 95",
                   .script = "wait 1\ntext KIVTLE.lates 95\nwait 1\n",
                   .marks = SiteMarks("lates", "must be from -90 to 90 degrees",
                                      "cannot be computed: site latitude must be from -90 to 90 "
                                      "degrees")});
  // A hemisphere letter is taken; the other field's is refused, and says so.
  cases.push_back({.name = "33.87E as the latitude",
                   .script = "wait 1\ntext KIVTLE.lates 33.87E\nwait 1\n",
                   .marks = SiteMarks("lates", "E is for a longitude",
                                      "cannot be computed: site latitude: E is for a longitude")});
  cases.push_back({.name = "a site with hemisphere letters",
                   .script = "wait 1\ntext KIVTLE.lates 33.87S\ntext KIVTLE.lones 151.21 e\n"
                             "wait 1\nprint KIVTLE.lates\nprint KIVTLE.lones\n",
                   .marks = {},
                   // The latitude shown in the window's form once the typing
                   // moved on; the longitude, still being typed, as it is.
                   .printed = {"KIVTLE.lates=-33.87", "KIVTLE.lones=151.21 e"}});
  // The bar reaches 360 degrees either way; a site lies within 180.
  cases.push_back({.name = "a west longitude of 181 from the bar",
                   .script = "wait 1\nvalue KIVTLE.lonessc 1810\nwait 1\n",
                   .marks = SiteMarks("lones", "must be from -180 to 180 degrees",
                                      "cannot be computed: site longitude must be from -180 to "
                                      "180 degrees"),
                   .printed = {"KIVTLE.lones=181"}});
  cases.push_back({.name = "a mean motion of 1e308",
                   .script = "wait 1\ntext kivtletk3.meanmot 1e308\nwait 2\n",
                   .marks = MeanMotionMarks(kInsideTheEarth)});
  cases.push_back({.name = "a mean motion of 99999999999999999999",
                   .script = "wait 1\ntext kivtletk3.meanmot 99999999999999999999\nwait 2\n",
                   .marks = MeanMotionMarks(kInsideTheEarth)});
  cases.push_back({.name = "a mean motion of 20",
                   .script = "wait 1\ntext kivtletk3.meanmot 20\nwait 2\n",
                   .marks = MeanMotionMarks(kInsideTheEarth)});
  // The edited set reaches the main window's check of its aim too: at 0.01
  // revolutions a day it is no geosynchronous satellite.
  cases.push_back({.name = "a mean motion of 0.01",
                   .script = "wait 1\ntext kivtletk3.meanmot 0.01\nwait 2\n",
                   .marks = MeanMotionMarks(kBeyondTheMoon) +
                            Lines{"KIVTLE.azim!=not a geosynchronous satellite: its true "
                                  "direction is in SKY TRACK",
                                  "KIVTLE.elev!=not a geosynchronous satellite: its true "
                                  "direction is in SKY TRACK"}});
  // The setter starts at day 0 of April 1995, which "Calc" would refuse:
  // each case sets a real date first and then one field wrong.
  const std::string realDate =
      "text kivtime.Text4 7\ntext kivtime.Text5 10\ntext kivtime.Text6 2026\n"
      "text kivtime.Text7 13\n";
  cases.push_back(
      {.name = "the setter at 31 February",
       .script = "wait 1\n" + realDate +
                 "text kivtime.Text4 31\ntext kivtime.Text5 2\nclick kivtime.Command2\n",
       .marks = SetterMarks("Text4", "must be a whole number from 1 to 28 in February 2026",
                            "cannot be computed: day must be a whole number from 1 to 28 in "
                            "February 2026 (time window)"),
       .printed = {"kivtime.Text3= "}});
  cases.push_back(
      {.name = "the setter at hour 25",
       .script = "wait 1\n" + realDate + "text kivtime.Text7 25\nclick kivtime.Command2\n",
       .marks = SetterMarks("Text7", "must be a whole number from 0 to 23",
                            "cannot be computed: hour must be a whole number from 0 to "
                            "23 (time window)")});
  // 7 October 2026 13:00 UT is 14 h 04 min 45.7 s of Greenwich mean sidereal
  // time by the U.S. Naval Observatory's approximation, GMST = 18.697374558
  // + 24.06570982441908 D hours, D days from JD 2451545.0. The wrong year
  // leaves that result, marked.
  cases.push_back({.name = "the setter in the year abc, after a good result",
                   .script = "wait 1\n" + realDate +
                             "click kivtime.Command2\ntext kivtime.Text6 abc\n"
                             "click kivtime.Command2\n",
                   .marks = SetterMarks("Text6", "not a number",
                                        "cannot be computed: year is not a number (time window)"),
                   .printed = {"kivtime.Text3=14", "kivtime.Text10=4"}});
  return cases;
}

struct DriverRun {
  std::string out, err;
  int status;
};

DriverRun RunDriver(const MarkCase& c) {
  test::ScratchDir dir;
  if (c.samples) {
    dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  }
  if (c.otherFile) dir.write("other.tle", *c.otherFile);
  std::istringstream script(c.script + std::string(kDumpAll));
  std::ostringstream out, err;
  // A computer in New York, at UTC-4 in August: the offset the start values
  // hold, so that the offset check has nothing to say here.
  const test::ScopedTz zone("America/New_York");
  const int status = driver::Run(script, out, err, MakeSerial(2026, 8, 8, 21, 0, 0));
  return {out.str(), err.str(), status};
}

Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Marks, EachBadOrMissingInputMarksWhatIsComputedFromIt) {
  for (const MarkCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    const DriverRun r = RunDriver(c);
    ASSERT_EQ(r.status, 0) << r.err;
    const Lines lines = SplitLines(r.out);
    Lines marks;
    // The aim's mark of an inclined satellite, which the sky window's tests
    // check, follows the true direction rather than an input.
    for (const std::string& line : lines)
      if (line.find("!=") != std::string::npos &&
          line.find("from this aim: see SKY TRACK") == std::string::npos)
        marks.push_back(line);
    Lines want = c.marks;
    std::sort(marks.begin(), marks.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(marks, want);

    std::size_t at = 0;
    for (const std::string& p : c.printed) {
      const auto found = std::find(lines.begin() + static_cast<std::ptrdiff_t>(at), lines.end(), p);
      EXPECT_NE(found, lines.end()) << "not printed in order: " << p;
      if (found != lines.end()) at = static_cast<std::size_t>(found - lines.begin()) + 1;
    }
  }
}

}  // namespace
}  // namespace skarvel
