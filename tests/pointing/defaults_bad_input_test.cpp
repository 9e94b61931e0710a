// SPDX-License-Identifier: GPL-3.0-or-later
// Defaults files at the edges of what they may hold: every value just
// inside and just outside the range of each scroll bar that receives it, on
// both sides, and files that are short, wordy or binary. A value inside
// lands on its bar unclamped; one outside is reported and leaves its record
// and the later ones at the windows' initial values.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

std::vector<std::string> DefaultsMessages(const test::Harness& h) {
  std::vector<std::string> out;
  for (const std::string& m : h.log.messages)
    if (m.starts_with("defaults.txt") && !test::IsOffsetCheck(m)) out.push_back(m);
  return out;
}

// The values the bars hold after start-up: the UTC offset, the latitude and
// the two west longitudes in tenths.
struct Bars {
  int offset, latitude, timeLongitude, mainLongitude;
};

void ExpectBars(WindowSet& ws, const Bars& b) {
  EXPECT_EQ(ws.peek(kivtime::HScroll1).value, b.offset);
  EXPECT_EQ(ws.peek(kivtle::latessc).value, b.latitude);
  EXPECT_EQ(ws.peek(kivtime::HScroll2).value, b.timeLongitude);
  EXPECT_EQ(ws.peek(kivtle::lonessc).value, b.mainLongitude);
}

constexpr Bars kInitial{-4, 400, 765, 765};

// Starts up in a folder holding the sample element sets and this defaults file.
void StartWithDefaults(test::Harness& h, std::string_view defaults) {
  h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  h.dir.write("defaults.txt", defaults);
  h.ws.start();
}

struct EdgeCase {
  const char* name;
  std::string file;
  Bars bars;
  std::string message;  // empty: the file is read without a word
};

std::string File(std::string_view offset, std::string_view latitude, std::string_view longitude) {
  return std::string(offset) + ",offset\n" + std::string(latitude) + ",latitude\n" +
         std::string(longitude) + ",longitude\nEST,zone\ntvro.tle,file\n";
}

const std::string kOffsetRange =
    " is outside the range of kivtime.HScroll1, which takes a whole number of hours from -24 "
    "to 24; records 1 to 5 keep the initial values: UTC offset -4, latitude 40, west longitude "
    "76.5, no zone label, element-set file tvro.tle.";
const std::string kLatitudeRange =
    " is outside the range of KIVTLE.latessc, which takes -900 to 900 tenths of a degree, a "
    "latitude from -90 to 90; records 2 to 5 keep the initial values: latitude 40, west "
    "longitude 76.5, no zone label, element-set file tvro.tle.";
const std::string kLongitudeRange =
    " is outside the range of kivtime.HScroll2, which takes -1800 to 1800 tenths of a degree, a "
    "west longitude from -180 to 180; records 3 to 5 keep the initial values: west longitude "
    "76.5, no zone label, element-set file tvro.tle.";

// The tenths are the floor of the value times 10 in doubles (worked out
// with Python's floats, which are the same doubles): 90.09 gives 900.9 and
// 900, 90.1 gives 901.0, -90.01 gives -900.1 and -901. The offset is rounded
// to the nearest whole hour, halves to the even one.
// clang-format off
const EdgeCase kEdges[] = {
    {"offset 24.5 rounds to 24, which is said",
     File("24.5", "41", "70"),
     {24, 410, 700, 700},
     "defaults.txt, record 1: the UTC offset 24.5 is taken as 24 hours; for a zone with half "
     "hours, put its name, such as Asia/Kolkata, as the first record."},
    {"offset 24.51 rounds to 25", File("24.51", "41", "70"), kInitial,
     "defaults.txt, record 1 (UTC offset): 24.51" + kOffsetRange},
    {"offset -24.5 rounds to -24, which is said",
     File("-24.5", "41", "70"),
     {-24, 410, 700, 700},
     "defaults.txt, record 1: the UTC offset -24.5 is taken as -24 hours; for a zone with half "
     "hours, put its name, such as Asia/Kolkata, as the first record."},
    {"offset -24.51 rounds to -25", File("-24.51", "41", "70"), kInitial,
     "defaults.txt, record 1 (UTC offset): -24.51" + kOffsetRange},
    {"latitude 90.09 is 900 tenths", File("-3", "90.09", "70"), {-3, 900, 700, 700}, ""},
    {"latitude 90.1 is 901 tenths",
     File("-3", "90.1", "70"),
     {-3, 400, 765, 765},
     "defaults.txt, record 2 (site latitude): 90.1" + kLatitudeRange},
    {"latitude -90 is -900 tenths", File("-3", "-90", "70"), {-3, -900, 700, 700}, ""},
    {"latitude -90.01 goes down to -901 tenths",
     File("-3", "-90.01", "70"),
     {-3, 400, 765, 765},
     "defaults.txt, record 2 (site latitude): -90.01" + kLatitudeRange},
    {"west longitude 180.09 is 1800 tenths", File("-3", "41", "180.09"), {-3, 410, 1800, 1800}, ""},
    {"west longitude 180.1 is 1801 tenths",
     File("-3", "41", "180.1"),
     {-3, 410, 765, 765},
     "defaults.txt, record 3 (site longitude): 180.1" + kLongitudeRange},
    {"west longitude -180.001 goes down to -1801 tenths",
     File("-3", "41", "-180.001"),
     {-3, 410, 765, 765},
     "defaults.txt, record 3 (site longitude): -180.001" + kLongitudeRange},
};
// clang-format on

TEST(DefaultsBadInput, EachValueJustInsideLandsAndJustOutsideIsReported) {
  for (const EdgeCase& c : kEdges) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    StartWithDefaults(h, c.file);
    ExpectBars(h.ws, c.bars);
    EXPECT_EQ(DefaultsMessages(h),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    // Nothing reached a bar outside its range: no bar reported a clamp.
    for (const std::string& m : h.log.messages) EXPECT_FALSE(m.starts_with("kivtime.")) << m;
    for (const std::string& m : h.log.messages) EXPECT_FALSE(m.starts_with("KIVTLE.")) << m;
    // The fields follow the bars: lates and lones in tenths, longi as given.
    EXPECT_EQ(h.ws.peek(kivtle::lates).text, NumText(0.1 * c.bars.latitude));
    EXPECT_EQ(h.ws.peek(kivtle::lones).text, NumText(c.bars.mainLongitude / 10.0));
    // Start-up went on to the element sets whatever the file held.
    EXPECT_EQ(CatalogueOf(h.ws).satlist[0].name.substr(0, 5), "AMC-6");
  }
}

struct BrokenCase {
  const char* name;
  std::string file;
  Bars bars;
  std::string message;         // empty: no record fails
  std::string zone = "Text9";  // the zone box: its start text unless record 4 is read
  // What is said of the lines before the failing record, first.
  std::vector<std::string> notes = {};
};

const BrokenCase kBroken[] = {
    {"one field only",
     "-3",
     {-3, 400, 765, 765},
     "defaults.txt, record 2 (site latitude): the file ends after 1 of the ten fields it must "
     "hold (five lines of a value, a comma and a remark); records 2 to 5 keep the initial "
     "values: latitude 40, west longitude 76.5, no zone label, element-set file tvro.tle.",
     "Text9",
     {"defaults.txt, line 1: \"-3\" stands without a comma and a remark after it; it is read as "
      "a record of its own, without a remark."}},
    {"four lines",
     "-3,a\n41,b\n70,c\nEDT,d\n",
     {-3, 410, 700, 700},
     "defaults.txt, record 5 (element-set file name): the file ends after 8 of the ten fields it "
     "must hold (five lines of a value, a comma and a remark); record 5 keeps the initial value: "
     "element-set file tvro.tle.",
     "EDT"},
    {"a west longitude that is a word",
     "-3,a\n41,b\nwest,c\nEDT,d\nx.tle,e\n",
     {-3, 410, 765, 765},
     "defaults.txt, record 3 (site longitude): \"west\" on line 3 is not a number; records 3 to 5 "
     "keep the initial values: west longitude 76.5, no zone label, element-set file tvro.tle."},
    {"a latitude with a comma for the point: the rest of its line is not read",
     "-3,a\n41,5,b\n70,c\nEDT,d\ntvro.tle,e\n",
     {-3, 410, 700, 700},
     "",
     "EDT",
     {"defaults.txt, line 2: it holds more than 2 fields, and what follows the second, \"b\", is "
      "not read (a text that holds a comma must be in double quotes)."}},
    {"the first remark's quote not closed, before the sample's four other lines",
     "-5,\"UTC offset\n40,\"site latitude in degrees: north positive\"\n76.5,\"site longitude in "
     "degrees: west positive\"\n\"EST\",\"time zone label\"\n\"tvro.tle\",\"element-set file\"\n",
     kInitial,
     "defaults.txt, line 1: a quoted text is not closed; records 1 to 5 keep the initial values: "
     "UTC offset -4, latitude 40, west longitude 76.5, no zone label, element-set file tvro.tle."},
    {"an offset written in hours and minutes", "-3:30,a\n41,b\n70,c\nEDT,d\nx.tle,e\n", kInitial,
     "defaults.txt, record 1 (UTC offset): \"-3:30\" on line 1 is neither a number nor a zone: "
     "the zone name \"-3:30\" is refused: a zone name holds only letters, digits and . - _ + "
     "between its slashes, such as America/St_Johns; records 1 to 5 keep the initial values: UTC "
     "offset -4, latitude 40, west longitude 76.5, no zone label, element-set file tvro.tle."},
};

TEST(DefaultsBadInput, ShortAndWordyFilesAreReportedAndStartUpGoesOn) {
  for (const BrokenCase& c : kBroken) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    StartWithDefaults(h, c.file);
    ExpectBars(h.ws, c.bars);
    std::vector<std::string> said = c.notes;
    if (!c.message.empty()) said.push_back(c.message);
    EXPECT_EQ(DefaultsMessages(h), said);
    EXPECT_EQ(CatalogueOf(h.ws).satlist[0].name.substr(0, 5), "AMC-6");
    // A file that fails before the zone record leaves the zone box at the
    // text it starts with, and no label is used.
    EXPECT_EQ(h.ws.peek(kivtle::Text9).text, c.zone);
    EXPECT_EQ(TimeBaseOf(h.ws).zonenm, c.zone == "Text9" ? "" : c.zone);
  }
}

TEST(DefaultsBadInput, ABinaryFileIsReportedOnceAndChangesNothing) {
  // Every byte value: the first field runs up to the line feed (byte 10)
  // and holds bytes 0 to 9, which are no number.
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  test::Harness h;
  StartWithDefaults(h, bytes);
  ExpectBars(h.ws, kInitial);
  const std::vector<std::string> said = DefaultsMessages(h);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(said[0].starts_with("defaults.txt, record 1 (UTC offset): \"")) << said[0];
  EXPECT_TRUE(said[0].ends_with(
      "\" is refused: a zone name holds only letters, digits and . - _ + between its slashes, "
      "such as America/St_Johns; records 1 to 5 keep the initial values: UTC offset -4, "
      "latitude 40, west longitude 76.5, no zone label, element-set file tvro.tle."))
      << said[0];
  EXPECT_EQ(h.ws.peek(kivtle::Text3).text, "tvro.tle");
}

TEST(DefaultsBadInput, ADeviceOrAnOversizedFileIsRefusedAndStartUpGoesOn) {
  struct Case {
    const char* name;
    void (*make)(const test::ScratchDir&);
    const char* problem;
  };
  const Case cases[] = {
      {"a link to a device that never ends",
       [](const test::ScratchDir& d) {
         std::filesystem::create_symlink("/dev/zero", d.path() / "defaults.txt");
       },
       "is a device or a pipe, not a plain file"},
      {"a file of more than 1 MiB",
       [](const test::ScratchDir& d) {
         d.write("defaults.txt", "-5,\"" + std::string(2 << 20, 'x') + "\"\n");
       },
       "is larger than 1 MiB, far more than its five records take"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h;
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    c.make(h.dir);
    h.ws.start();
    ExpectBars(h.ws, kInitial);
    const std::vector<std::string> said = DefaultsMessages(h);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(c.problem), std::string::npos) << said[0];
    EXPECT_EQ(CatalogueOf(h.ws).satlist[0].name.substr(0, 5), "AMC-6");
  }
}

TEST(DefaultsBadInput, AWordInAMessageIsCutAndItsControlBytesShown) {
  test::Harness h;
  StartWithDefaults(
      h, "\x1b[2J" + std::string(100000, '9') + "x,offset\n40,a\n76.5,b\nEST,c\ntvro.tle,d\n");
  const std::vector<std::string> said = DefaultsMessages(h);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_TRUE(said[0].starts_with("defaults.txt, record 1 (UTC offset): \"\\x1B[2J9999"))
      << said[0];
  EXPECT_LT(said[0].size(), 400u);
}

}  // namespace
}  // namespace skarvel
