// SPDX-License-Identifier: GPL-3.0-or-later
// The site defaults file at start-up: where each value goes, the Change
// chains it sets off, and what happens when the file fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "support/scratch_dir.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/main/state.h"
#include "windows/shared/dish.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

// The windows' own start values, which every value the file does not give
// keeps.
constexpr std::string_view kInitialValues =
    "UTC offset -4, latitude 40, west longitude 76.5, no zone label, element-set file tvro.tle";

std::vector<std::string> DefaultsMessages(const test::Harness& h) {
  std::vector<std::string> out;
  for (const std::string& m : h.log.messages)
    if (m.find("defaults.txt") != std::string::npos && !test::IsOffsetCheck(m)) out.push_back(m);
  return out;
}

// A harness whose scratch directory holds the given defaults file and the
// shipped element sets, started up.
struct Started {
  explicit Started(std::string_view defaults) {
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.dir.write("defaults.txt", defaults);
    h.ws.start();
  }
  test::Harness h;
};

// What rddef leaves in the fields it writes.
struct Site {
  int offset;  // kivtime.HScroll1
  std::string deltim;
  int latitudeTenths;  // KIVTLE.latessc
  std::string lates;
  int longitudeTenths;  // kivtime.HScroll2 and KIVTLE.lonessc
  std::string longi;
  std::string lones;
  std::string zone;  // KIVTLE.Text9 and zonenm
  std::string file;  // KIVTLE.Text3
};

void ExpectSite(WindowSet& ws, const Site& s) {
  EXPECT_EQ(ws.peek(kivtime::HScroll1).value, s.offset);
  EXPECT_EQ(ws.peek(kivtime::deltim).text, s.deltim);
  EXPECT_EQ(ws.peek(kivtle::latessc).value, s.latitudeTenths);
  EXPECT_EQ(ws.peek(kivtle::lates).text, s.lates);
  EXPECT_EQ(ws.peek(kivtime::HScroll2).value, s.longitudeTenths);
  EXPECT_EQ(ws.peek(kivtle::lonessc).value, s.longitudeTenths);
  EXPECT_EQ(ws.peek(kivtime::longi).text, s.longi);
  EXPECT_EQ(ws.peek(kivtle::lones).text, s.lones);
  EXPECT_EQ(ws.peek(kivtle::Text9).text, s.zone);
  EXPECT_EQ(TimeBaseOf(ws).zonenm, s.zone == "Text9" ? "" : s.zone);
  EXPECT_EQ(ws.peek(kivtle::Text3).text, s.file);
}

const Site kInitialSite{-4, "-4", 400, "40", 765, "76.5", "76.5", "Text9", "tvro.tle"};

struct ValuesCase {
  const char* name;
  std::string_view file;
  Site site;
  std::string notice = "";  // what the reader says of a value it rounds
};

std::string RoundingNotice(std::string_view from, std::string_view to) {
  return "defaults.txt, record 1: the UTC offset " + std::string(from) + " is taken as " +
         std::string(to) +
         " hours; for a zone with half hours, put its name, such as Asia/Kolkata, as the first "
         "record.";
}

// clang-format off
const ValuesCase kValues[] = {
    {"the sample site",
     "-5,\"UTC "
     "offset\"\n40.5,\"latitude\"\n80.25,\"longitude\"\n\"EST\",\"zone\"\n\"my.tle\",\"file\"\n",
     {-5, "-5", 405, "40.5", 802, "80.25", "80.2", "EST", "my.tle"}},
    {"an offset of 5.5 rounds to the even 6",
     "5.5,a\n40,b\n76.5,c\nZ,d\ntvro.tle,e\n",
     {6, "6", 400, "40", 765, "76.5", "76.5", "Z", "tvro.tle"},
     RoundingNotice("5.5", "6")},
    {"an offset of -3.5 rounds to the even -4",
     "-3.5,a\n40,b\n76.5,c\nZ,d\ntvro.tle,e\n",
     {-4, "-4", 400, "40", 765, "76.5", "76.5", "Z", "tvro.tle"},
     RoundingNotice("-3.5", "-4")},
    {"a latitude of 4.57 goes down to 4.5",
     "-4,a\n4.57,b\n76.5,c\nZ,d\ntvro.tle,e\n",
     {-4, "-4", 45, "4.5", 765, "76.5", "76.5", "Z", "tvro.tle"}},
    {"a latitude of -3.87 goes down to -3.9",
     "-4,a\n-3.87,b\n76.5,c\nZ,d\ntvro.tle,e\n",
     {-4, "-4", -39, "-3.9", 765, "76.5", "76.5", "Z", "tvro.tle"}},
    {"a longitude of 7.65: whole tenths in lones, every digit in longi",
     "-4,a\n40,b\n7.65,c\nZ,d\ntvro.tle,e\n",
     {-4, "-4", 400, "40", 76, "7.65", "7.6", "Z", "tvro.tle"}},
    {"a longitude within the initial tenth still shows whole tenths in lones",
     "-4,a\n40,b\n76.55,c\nZ,d\ntvro.tle,e\n",
     {-4, "-4", 400, "40", 765, "76.55", "76.5", "Z", "tvro.tle"}},
    {"a quoted remark may hold a comma",
     "-4,\"local, minus UTC\"\n"
     "41,\"north, positive\"\n"
     "70,\"west, positive\"\n"
     "\"EDT, summer\",\"a, b\"\n"
     "\"dir, x/f.tle\",\"c, d\"\n",
     {-4, "-4", 410, "41", 700, "70", "70", "EDT, summer", "dir, x/f.tle"}},
    {"the range ends are taken as they are",
     "24.4,a\n90.05,b\n-180,c\nZ,d\ntvro.tle,e\n",
     {24, "24", 900, "90", -1800, "-180", "-180", "Z", "tvro.tle"},
     RoundingNotice("24.4", "24")},
    {"CR LF line ends, blanks around the fields and no line end at the end",
     "  -4 , a \r\n 40 ,b\r\n76.5 ,c\r\n EST   ,d\r\n tvro.tle ,e",
     {-4, "-4", 400, "40", 765, "76.5", "76.5", "EST", "tvro.tle"}},
};
// clang-format on

TEST(Rddef, PutsEachValueIntoEveryFieldThatTakesIt) {
  for (const ValuesCase& c : kValues) {
    SCOPED_TRACE(c.name);
    Started s(c.file);
    // Before any tick, so that deltim shows what HScroll1_Change wrote.
    ExpectSite(s.h.ws, c.site);
    EXPECT_EQ(DefaultsMessages(s.h),
              c.notice.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.notice});
    s.h.wait(0.7);
    EXPECT_EQ(s.h.ws.peek(kivtime::deltim).text, c.site.deltim);
  }
}

// Records which controls change, for telling which Change handlers ran.
class ChangeLog final : public ModelObserver {
 public:
  void controlChanged(ControlRef c, Prop p) override {
    if (p == Prop::Text || p == Prop::Value) changes.push_back(c);
  }
  int count(ControlRef c) const {
    return static_cast<int>(std::count(changes.begin(), changes.end(), c));
  }
  std::vector<ControlRef> changes;
};

TEST(Rddef, ValuesEqualToTheInitialOnesFireNothing) {
  test::ScratchDir dir;
  dir.write("defaults.txt", "-4,a\n40,b\n76.5,c\nEST,d\ntvro.tle,e\n");
  VirtualClock clock(MakeSerial(1995, 10, 7, 9, 5, 9));
  ChangeLog log;
  WindowSet ws(Registry(), clock, &log);
  ws.start();
  for (ControlRef bar : {kivtime::HScroll1, kivtle::latessc, kivtime::HScroll2, kivtle::lonessc}) {
    SCOPED_TRACE(SpecOf(bar.window).controls[bar.index].name);
    EXPECT_EQ(log.count(bar), 0);
  }
  // Each field changes once, from its initial text to the load handlers'
  // value, and the file's equal values change nothing after that.
  for (ControlRef field : {kivtime::deltim, kivtime::longi, kivtle::lates, kivtle::lones}) {
    SCOPED_TRACE(SpecOf(field.window).controls[field.index].name);
    EXPECT_EQ(log.count(field), 1);
  }
  EXPECT_EQ(ws.peek(kivtle::lates).text, "40");
  EXPECT_EQ(ws.peek(kivtle::lones).text, "76.5");
  EXPECT_EQ(ws.peek(kivtime::longi).text, "76.5");
}

TEST(Rddef, TheTimeWindowLoadsBeforeTheOffsetLands) {
  // Form_Load of the time window writes deltim from HScroll1's initial -4;
  // the file's 6 then lands on the loaded bar and HScroll1_Change shows it.
  // Were the write made before the load, the load would reset the bar.
  Started s("6,a\n40,b\n76.5,c\nZ,d\ntvro.tle,e\n");
  EXPECT_EQ(s.h.ws.peek(kivtime::HScroll1).value, 6);
  EXPECT_EQ(s.h.ws.peek(kivtime::deltim).text, "6");
  // The time window's own start values of the setter are in place.
  EXPECT_EQ(s.h.ws.peek(kivtime::Text5).text, "4");
  EXPECT_EQ(s.h.ws.peek(kivtime::Text6).text, "1995");
}

TEST(Rddef, AnUnquotedCommaShiftsNoLaterField) {
  // The remark's second half " 5" is not read, and said; every record is
  // still read from its own line.
  Started s("-4,hours, 5\n40.5,latitude\n76.5,west\nEST,zone\ntvro.tle,file\n");
  ExpectSite(s.h.ws, {-4, "-4", 405, "40.5", 765, "76.5", "76.5", "EST", "tvro.tle"});
  EXPECT_EQ(DefaultsMessages(s.h),
            std::vector<std::string>{
                "defaults.txt, line 1: it holds more than 2 fields, and what follows the second, "
                "\"5\", is not read (a text that holds a comma must be in double quotes)."});
}

TEST(Rddef, AMissingFileLeavesTheInitialValuesAndSaysSoOnce) {
  test::Harness h;
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  h.ws.start();
  ExpectSite(h.ws, kInitialSite);
  EXPECT_EQ(DefaultsMessages(h),
            std::vector<std::string>{
                "defaults.txt is not in the current directory (" +
                std::filesystem::current_path().string() +
                "); Skarvel runs on the initial values: " + std::string(kInitialValues) + "."});
  // The time window is loaded, hidden, and its clocks run.
  EXPECT_TRUE(h.ws.loaded(WindowId::Time));
  EXPECT_FALSE(h.ws.shown(WindowId::Time));
  h.wait(0.7);
  EXPECT_EQ(h.ws.peek(kivtime::utctim).text, "13-05-09");
  EXPECT_EQ(h.ws.peek(kivtle::kivcurtim).text, "13:05:09 10/07/95 GMT");
  EXPECT_EQ(DefaultsMessages(h).size(), 1u);
}

TEST(Rddef, ADirectoryInPlaceOfTheFileIsReported) {
  test::Harness h;
  std::filesystem::create_directory(h.dir.path() / "defaults.txt");
  h.ws.start();
  ExpectSite(h.ws, kInitialSite);
  EXPECT_EQ(DefaultsMessages(h),
            std::vector<std::string>{
                "defaults.txt is a directory, not a file; Skarvel runs on the initial "
                "values: " +
                std::string(kInitialValues) + "."});
  EXPECT_TRUE(h.ws.loaded(WindowId::Time));
}

struct FailureCase {
  const char* name;
  std::string_view file;
  Site site;            // the records before the failing one took effect
  std::string message;  // empty: no record fails
  // What is said of the lines before the failing record, first.
  std::vector<std::string> notes = {};
};

const std::string kKeep1 =
    "records 1 to 5 keep the initial values: " + std::string(kInitialValues) + ".";
const std::string kKeep2 =
    "records 2 to 5 keep the initial values: latitude 40, west longitude 76.5, no zone label, "
    "element-set "
    "file tvro.tle.";
const std::string kKeep3 =
    "records 3 to 5 keep the initial values: west longitude 76.5, no zone label, element-set file "
    "tvro.tle.";
const std::string kKeep4 =
    "records 4 and 5 keep the initial values: no zone label, element-set file tvro.tle.";
const std::string kKeep5 = "record 5 keeps the initial value: element-set file tvro.tle.";

const Site kAfter1{-3, "-3", 400, "40", 765, "76.5", "76.5", "Text9", "tvro.tle"};
const Site kAfter2{-3, "-3", 410, "41", 765, "76.5", "76.5", "Text9", "tvro.tle"};
const Site kAfter3{-3, "-3", 410, "41", 700, "70", "70", "Text9", "tvro.tle"};
const Site kAfter4{-3, "-3", 410, "41", 700, "70", "70", "EDT", "tvro.tle"};
const Site kWhole{-3, "-3", 410, "41", 700, "70", "70", "EDT", "x.tle"};

std::string WithoutRemark(int line, std::string_view value) {
  return "defaults.txt, line " + std::to_string(line) + ": \"" + std::string(value) +
         "\" stands without a comma and a remark after it; it is read as a record of its own, "
         "without a remark.";
}

const FailureCase kFailures[] = {
    {"an empty file", "", kInitialSite,
     "defaults.txt, record 1 (UTC offset): the file ends after 0 of the ten fields it must hold "
     "(five "
     "lines of a value, a comma and a remark); " +
         kKeep1},
    {"an offset that is a word but no zone", "Eastern,a\n41,b\n70,c\nEDT,d\nx.tle,e\n",
     kInitialSite,
     "defaults.txt, record 1 (UTC offset): \"Eastern\" on line 1 is neither a number nor a zone: "
     "unknown zone name \"Eastern\": the zone database /usr/share/zoneinfo has no such zone (zone "
     "names look like Asia/Kolkata or America/St_Johns); " +
         kKeep1},
    {"an offset beyond a day", "30,a\n41,b\n70,c\nEDT,d\nx.tle,e\n", kInitialSite,
     "defaults.txt, record 1 (UTC offset): 30 is outside the range of kivtime.HScroll1, which "
     "takes a "
     "whole number of hours from -24 to 24; " +
         kKeep1},
    {"an offset that rounds to 25", "24.6,a\n41,b\n70,c\nEDT,d\nx.tle,e\n", kInitialSite,
     "defaults.txt, record 1 (UTC offset): 24.6 is outside the range of kivtime.HScroll1, which "
     "takes a "
     "whole number of hours from -24 to 24; " +
         kKeep1},
    {"an offset too large for any whole number", "1e20,a\n41,b\n70,c\nEDT,d\nx.tle,e\n",
     kInitialSite,
     "defaults.txt, record 1 (UTC offset): 1e20 is outside the range of kivtime.HScroll1, which "
     "takes a "
     "whole number of hours from -24 to 24; " +
         kKeep1},
    {"an empty latitude", "-3,a\n,b\n70,c\nEDT,d\nx.tle,e\n", kAfter1,
     "defaults.txt, record 2 (site latitude): the field on line 2 is empty, not a number; " +
         kKeep2},
    {"a latitude followed by a word", "-3,a\n41 degrees,b\n70,c\nEDT,d\nx.tle,e\n", kAfter1,
     "defaults.txt, record 2 (site latitude): \"41 degrees\" on line 2 is not a number; " + kKeep2},
    {"a latitude beyond the pole", "-3,a\n95,b\n70,c\nEDT,d\nx.tle,e\n", kAfter1,
     "defaults.txt, record 2 (site latitude): 95 is outside the range of KIVTLE.latessc, which "
     "takes "
     "-900 to 900 tenths of a degree, a latitude from -90 to 90; " +
         kKeep2},
    {"a file that ends within the latitude record",
     "-3,a\n41",
     kAfter2,
     "defaults.txt, record 3 (site longitude): the file ends after 3 of the ten fields it must "
     "hold (five "
     "lines of a value, a comma and a remark); " +
         kKeep3,
     {WithoutRemark(2, "41")}},
    {"a west longitude of 200", "-3,a\n41,b\n200,c\nEDT,d\nx.tle,e\n", kAfter2,
     "defaults.txt, record 3 (site longitude): 200 is outside the range of kivtime.HScroll2, which "
     "takes "
     "-1800 to 1800 tenths of a degree, a west longitude from -180 to 180; " +
         kKeep3},
    {"a west longitude just below -180", "-3,a\n41,b\n-180.01,c\nEDT,d\nx.tle,e\n", kAfter2,
     "defaults.txt, record 3 (site longitude): -180.01 is outside the range of kivtime.HScroll2, "
     "which "
     "takes -1800 to 1800 tenths of a degree, a west longitude from -180 to 180; " +
         kKeep3},
    {"a latitude without its remark is that record alone",
     "-3,a\n41\n70,c\nEDT,d\nx.tle,e\n",
     kWhole,
     "",
     {WithoutRemark(2, "41")}},
    {"a file that ends after the longitude record", "-3,a\n41,b\n70,c\n", kAfter3,
     "defaults.txt, record 4 (zone label): the file ends after 6 of the ten fields it must hold "
     "(five "
     "lines of a value, a comma and a remark); " +
         kKeep4},
    {"a zone label whose quote is not closed", "-3,a\n41,b\n70,c\n\"EDT,d\nx.tle,e\n", kAfter3,
     "defaults.txt, line 4: a quoted text is not closed; " + kKeep4},
    {"a remark whose quote a later line closes", "-3,\"a\n41,\"b\"\n70,c\nEDT,d\nx.tle,e\n",
     kInitialSite, "defaults.txt, line 1: a quoted text is not closed; " + kKeep1},
    {"a quote not closed in a field too many on line 2, which is not read",
     "-3,a\n41,b,\"c\n70,d\nEDT,e\nx.tle,f\n",
     kWhole,
     "",
     {"defaults.txt, line 2: it holds more than 2 fields, and what follows the second, "
      "\"\"c\", is not read (a text that holds a comma must be in double quotes)."}},
    {"a file name whose quote is not closed", "-3,a\n41,b\n70,c\nEDT,d\n\"x.tle,e\r\n", kAfter4,
     "defaults.txt, line 5: a quoted text is not closed; " + kKeep5},
    {"a file that ends before the tenth field",
     "-3,a\n41,b\n70,c\nEDT,d\nx.tle",
     kWhole,
     "",
     {WithoutRemark(5, "x.tle")}},
    {"a file that stops after the tenth field's comma: an empty remark",
     "-3,a\n41,b\n70,c\nEDT,d\nx.tle,", kWhole, ""},
};

TEST(Rddef, AFailingRecordKeepsItsAndTheLaterInitialValuesAndStartUpGoesOn) {
  for (const FailureCase& c : kFailures) {
    SCOPED_TRACE(c.name);
    Started s(c.file);
    ExpectSite(s.h.ws, c.site);
    std::vector<std::string> said = c.notes;
    if (!c.message.empty()) said.push_back(c.message);
    EXPECT_EQ(DefaultsMessages(s.h), said);
    // Nothing was clamped: the range is checked before the Value is set.
    for (const std::string& m : s.h.log.messages)
      EXPECT_EQ(m.find("is used"), std::string::npos) << m;
    // The time window is loaded in every case, start-up ran to its end (the
    // About text is built) and the main window is shown.
    EXPECT_TRUE(s.h.ws.loaded(WindowId::Time));
    EXPECT_NE(s.h.ws.peek(kivtle::kivabout).text, "Text2");
    EXPECT_TRUE(s.h.ws.shown(WindowId::Main));
    s.h.wait(0.7);
    EXPECT_EQ(s.h.ws.peek(kivtime::loctim).text, "09-05-09");
  }
}

struct LineCase {
  const char* name;
  std::string_view file;
  Site site;
  std::vector<std::string> said;  // every message about defaults.txt, in order
};

// clang-format off
const LineCase kLines[] = {
    {"every record without its comma and remark",
     "-5\n40\n76.5\nEST\ntvro.tle\n",
     {-5, "-5", 400, "40", 765, "76.5", "76.5", "EST", "tvro.tle"},
     {WithoutRemark(1, "-5"), WithoutRemark(2, "40"), WithoutRemark(3, "76.5"),
      WithoutRemark(4, "EST"), WithoutRemark(5, "tvro.tle")}},
    {"a doubled quote in the zone label",
     "-4,a\n40,b\n76.5,c\n\"EST\"\"X\",d\ntvro.tle,e\n",
     {-4, "-4", 400, "40", 765, "76.5", "76.5", "EST", "tvro.tle"},
     {"defaults.txt, line 4: the double quote after \"EST\" ends that text and is not read as a "
      "double quote in it (a quoted text ends at its second double quote); the rest up to the "
      "comma is not read."}},
    {"a word after a closing quote",
     "-4,\"hours\" here\n41,b\n70,c\nEST,d\ntvro.tle,e\n",
     {-4, "-4", 410, "41", 700, "70", "70", "EST", "tvro.tle"},
     {"defaults.txt, line 1: the text \"here\" after the closing double quote of \"hours\" is "
      "not read."}},
    // The latitude's line is empty: the longitude's line is not read in its
    // place, and the failing record's own line needs no second message.
    {"an empty line where the latitude stands",
     "-3,a\n\n70,c\nEST,d\ntvro.tle,e\n",
     kAfter1,
     {"defaults.txt, record 2 (site latitude): the field on line 2 is empty, not a number; " +
      kKeep2}},
    {"a short line before the failing record is said, a later one is not",
     "-3\n95,b\n70\nEST\ntvro.tle\n",
     kAfter1,
     {WithoutRemark(1, "-3"),
      "defaults.txt, record 2 (site latitude): 95 is outside the range of KIVTLE.latessc, which "
      "takes -900 to 900 tenths of a degree, a latitude from -90 to 90; " + kKeep2}},
};
// clang-format on

TEST(Rddef, EachLineIsItsRecordAloneAndWhatItCannotHoldIsSaid) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.name);
    Started s(c.file);
    ExpectSite(s.h.ws, c.site);
    EXPECT_EQ(DefaultsMessages(s.h), c.said);
  }
}

TEST(Rddef, TheDishRecordsAreReadALineEachToo) {
  // The diameter stands without its remark, the frequency's line holds a
  // field too many: both are read, each from its own line, and both said.
  Started s("-4,a\n40,b\n76.5,c\nEST,d\ntvro.tle,e\n1.5\n12.5,GHz,Ku band\n");
  EXPECT_EQ(DishOf(s.h.ws).diameterM, 1.5);
  EXPECT_EQ(DishOf(s.h.ws).frequencyGHz, 12.5);
  EXPECT_EQ(DefaultsMessages(s.h),
            (std::vector<std::string>{
                WithoutRemark(6, "1.5"),
                "defaults.txt, line 7: it holds more than 2 fields, and what follows the second, "
                "\"Ku band\", is not read (a text that holds a comma must be in double quotes)."}));
  // A record without its remark keeps none, for SAVE SITE to give the
  // standard one.
  EXPECT_EQ(kivtle::Vars(s.h.ws).defaultsRemarks[5], "");
  EXPECT_EQ(kivtle::Vars(s.h.ws).defaultsRemarks[6], "GHz");
}

}  // namespace
}  // namespace skarvel
