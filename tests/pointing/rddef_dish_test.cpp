// SPDX-License-Identifier: GPL-3.0-or-later
// The dish records 6 to 8 of the site defaults file: optional, read into
// the dish the windows share, bad values reported with the value kept.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/main/state.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

constexpr std::string_view kFive =
    "-5,\"UTC offset\"\n40,\"latitude\"\n76.5,\"longitude\"\n\"EST\",\"zone\"\n"
    "\"tvro.tle\",\"element-set file\"\n";

TEST(RddefDish, RecordsSixAndSevenGiveTheDish) {
  struct Case {
    const char* name;
    std::string extra;  // after the five records
    double diameterM, frequencyGHz;
    std::vector<std::string> messages;
    std::string remark6;
  };
  const Case cases[] = {
      {"none", "", 1.2, 11.7, {}, ""},
      {"both",
       "2.4,\"dish diameter in metres\"\n12.5,\"downlink frequency in GHz\"\n",
       2.4,
       12.5,
       {},
       "dish diameter in metres"},
      {"the diameter alone", "0.9,\"dish\"\n", 0.9, 11.7, {}, "dish"},
      {"a diameter of 0",
       "0,\"dish\"\n4,\"GHz\"\n",
       1.2,
       4,
       {"defaults.txt, record 6 (dish diameter): The dish diameter must be above 0 and at most "
        "100 m; the dish diameter keeps 1.2 m."},
       "dish"},
      {"a frequency of text",
       "3,\"dish\"\nKu,\"GHz\"\n",
       3,
       11.7,
       {"defaults.txt, record 7 (downlink frequency): The downlink frequency is no number: it "
        "must be above 0 and at most 100 GHz; the downlink frequency keeps 11.7 GHz."},
       "dish"},
      {"an unclosed quote",
       "\"3,dish\n",
       1.2,
       11.7,
       {"defaults.txt, line 6: a quoted text is not closed; the dish diameter keeps 1.2 m."},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A computer at the file's UTC-5, so that the offset check has nothing to say.
    test::Harness h(MakeSerial(1995, 10, 7, 9, 5, 9), test::FixedZone(-5 * 3600, "EST"));
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.dir.write("defaults.txt", std::string(kFive) + c.extra);
    h.ws.start();
    const MainVars& m = kivtle::Vars(h.ws);
    EXPECT_EQ(DishOf(h.ws).diameterM, c.diameterM);
    EXPECT_EQ(DishOf(h.ws).frequencyGHz, c.frequencyGHz);
    EXPECT_EQ(h.log.messages, c.messages);
    EXPECT_EQ(m.defaultsRemarks[5], c.remark6);
    EXPECT_EQ(m.defaultsRemarks[0], "UTC offset");
    // The five records are read as ever.
    EXPECT_EQ(h.ws.peek(kivtle::lates).text, "40");
    EXPECT_EQ(h.ws.peek(kivtle::Text9).text, "EST");
  }
}

// Record 8, the dish's offset angle, after the dish's two: optional, from 0
// (a prime-focus dish) to 45 degrees; a value not accepted is reported and
// the dish stays a prime-focus one.
TEST(RddefDish, RecordEightGivesTheOffsetAngle) {
  const std::string dish = "1.2,\"dish\"\n11.7,\"GHz\"\n";
  struct Case {
    const char* name;
    std::string extra;  // after the five records
    double offsetDeg;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"none", dish, 0, {}},
      {"22.3", dish + "22.3,\"offset\"\n", 22.3, {}},
      {"the greatest", dish + "45,\"offset\"\n", 45, {}},
      {"beyond 45",
       dish + "46,\"offset\"\n",
       0,
       {"defaults.txt, record 8 (offset angle): The offset angle must be from 0 to 45 degrees (0 "
        "for a prime-focus dish); the offset angle keeps 0 degrees."}},
      {"below 0",
       dish + "-17.3,\"offset\"\n",
       0,
       {"defaults.txt, record 8 (offset angle): The offset angle must be from 0 to 45 degrees (0 "
        "for a prime-focus dish); the offset angle keeps 0 degrees."}},
      {"no number",
       dish + "offset,\"offset\"\n",
       0,
       {"defaults.txt, record 8 (offset angle): The offset angle is no number: it must be from 0 "
        "to 45 degrees (0 for a prime-focus dish); the offset angle keeps 0 degrees."}},
      {"an unclosed quote",
       dish + "\"22.3,offset\n",
       0,
       {"defaults.txt, line 8: a quoted text is not closed; the offset angle keeps 0 degrees."}},
      // A bad diameter leaves the offset to be read as ever.
      {"after a bad diameter",
       "0,\"dish\"\n11.7,\"GHz\"\n26,\"offset\"\n",
       26,
       {"defaults.txt, record 6 (dish diameter): The dish diameter must be above 0 and at most "
        "100 m; the dish diameter keeps 1.2 m."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Harness h(MakeSerial(1995, 10, 7, 9, 5, 9), test::FixedZone(-5 * 3600, "EST"));
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    h.dir.write("defaults.txt", std::string(kFive) + c.extra);
    h.ws.start();
    EXPECT_EQ(DishOf(h.ws).offsetDeg, c.offsetDeg);
    EXPECT_EQ(h.log.messages, c.messages);
    EXPECT_EQ(h.ws.peek(kivtle::lates).text, "40");
  }
}

}  // namespace
}  // namespace skarvel
