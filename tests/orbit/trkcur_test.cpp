// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/trkcur.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "model/field_io.h"
#include "support/harness.h"
#include "values/calendar.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"

namespace skarvel {
namespace {

using namespace kivtletk3;

constexpr std::array<ControlRef, 11> kInputs = {kivtime::jdb, curtim,   epoctim,   meanmot,
                                                decayrt,      epocrev,  nodperiod, loninc,
                                                perpre,       arcofper, lonofnode};
constexpr std::array<ControlRef, 7> kResults = {Text3,  deltim, delrev, delrevp,
                                                curlan, currev, curaop};

struct TrackCase {
  const char* name;
  std::array<const char*, 11> inputs;   // in the order of kInputs
  std::array<const char*, 7> expected;  // in the order of kResults
};

// Made by tests/orbit/make_trkcur_reference.py, which computes the ten steps
// again with Python floats from the same input texts (its own Val and
// number-to-text, each result read back from its text; datetime and the
// century rule for the days between year-day numbers of different years,
// checked there against datetime's count of days between the instants). The
// texts are compared exactly: the same double arithmetic in the same order
// gives the same texts.
// clang-format off
const TrackCase kCases[] = {
    {"at_epoch_10_3",
     {"26220.48216117", "26220.48216117", "26220.48216117", "1.00273017", ".00000084", "9441",
      "1436.06", "-0.0099", "0.0137", "56.5474", "10.3"},
     {"0", "0", "0", "0", "-10", "9441", "56.5474"}},
    {"at_epoch_0_5",
     {"26220.48216117", "26220.48216117", "26220.48216117", "1.00273017", ".00000084", "9441",
      "1436.06", "-0.0099", "0.0137", "56.5474", "0.5"},
     {"0", "0", "0", "0", "0", "9441", "56.5474"}},
    {"at_epoch_1_5",
     {"26220.48216117", "26220.48216117", "26220.48216117", "1.00273017", ".00000084", "9441",
      "1436.06", "-0.0099", "0.0137", "56.5474", "1.5"},
     {"0", "0", "0", "0", "-2", "9441", "56.5474"}},
    {"ten_days",
     {"26230.48216117", "26230.48216117", "26220.48216117", "1.00273017", "0", "9441", "1436.06",
      "-0.0099", "0.0137", "56.5474", "10.3"},
     {"0.171541640323126", "10", "10.027436179477", "10.0273018", "-10", "9451", "56.6844"}},
    {"decay",
     {"26030.5", "26030.5", "26020.5", "1", "0.01", "0", "1440", "0", "0.0137", "56.5474", "10.3"},
     {"3.141592654", "10", "9.99999999993056", "11.0000001", "-10", "9", "56.6844"}},
    {"before_epoch",
     {"26220", "26220", "26220.5", "1.00273017", ".00000084", "9441", "1440", "0.3", "0.0137",
      "56.5474", "10.3"},
     {"3.13301623171647", "-0.5", "-0.499999999996528", "-0.50136488", "-11", "9440", "56.54055"}},
    {"startup_words",
     {"jdb", "curtim", "26220.48216117", "1.00273017", ".00000084", "9441", "1436.06", "-0.0099",
      "0.0137", "56.5474", "10.3"},
     {"4.07045837003245", "-9717.48216117", "-9744.14321963383", "-9664.69189059255", "86", "-304",
      "-76.582105608029"}},
    {"year_end_common",
     {"24005.5", "24005.5", "23360.5", "1.00273017", ".00000084", "9441", "1436.06", "-0.0099",
      "0.0137", "56.5474", "10.3"},
     {"0.171805534103967", "10", "10.027436179477", "10.0273858", "-10", "9451", "56.6844"}},
    {"year_end_century",
     {"5.5", "5.5", "99360.5", "1.00273017", ".00000084", "9441", "1436.06", "-0.0099", "0.0137",
      "56.5474", "10.3"},
     {"0.171805534103967", "10", "10.027436179477", "10.0273858", "-10", "9451", "56.6844"}},
    {"year_end_leap",
     {"25001.25", "25001.25", "24366.75", "1.00273017", ".00000084", "9441", "1436.06", "-0.0099",
      "0.0137", "56.5474", "10.3"},
     {"3.15017039575564", "0.5", "0.50137180897385", "0.5013653", "-10", "9441", "56.55425"}},
    {"jdb_and_curtim_apart",
     {"26221.48216117", "26220.98216117", "26220.48216117", "1.00273017", ".00000084", "9441",
      "1436.06", "-0.0099", "0.0137", "56.5474", "10.3"},
     {"0.0171568029719497", "0.5", "0.50137180897385", "0.5013653", "-10", "9441", "56.55425"}},
};
// clang-format on

class TrkcurTest : public testing::Test {
 protected:
  void SetUp() override {
    h.ws.start();
    h.ws.text(kivtime::jdb);  // loads the time window before the fields are set
  }

  void Set(const TrackCase& c) {
    for (std::size_t i = 0; i < kInputs.size(); ++i) h.ws.setText(kInputs[i], c.inputs[i]);
  }

  const TrackCase& Case(std::string_view name) {
    for (const TrackCase& c : kCases)
      if (name == c.name) return c;
    ADD_FAILURE() << "no case " << name;
    return kCases[0];
  }

  std::string Text(ControlRef c) { return h.ws.text(c); }

  test::Harness h{MakeSerial(2026, 8, 8, 7, 0, 0)};
};

TEST_F(TrkcurTest, ReferenceCases) {
  for (const TrackCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Set(c);
    trkcur(h.ws);
    for (std::size_t i = 0; i < kResults.size(); ++i) {
      EXPECT_EQ(Text(kResults[i]), c.expected[i]) << "field " << i;
      EXPECT_EQ(h.ws.peek(kResults[i]).problem, "") << "field " << i;
    }
  }
}

TEST_F(TrkcurTest, DecayTermIsHalvedInTheRevolutionCount) {
  // Ten days, mean motion 1, decayrt 0.01, epoch revolution 0: the
  // revolution count is 10 + 0.01 x 100 / 2 = 10.5, half a revolution, so
  // Text3 is PI; delrevp is 10 x (1 + 1e-08) + 0.01 x 100 = 11.0000001.
  Set(Case("decay"));
  trkcur(h.ws);
  EXPECT_EQ(Val(Text(Text3)), PI);
  EXPECT_EQ(Text(delrevp), "11.0000001");
}

TEST_F(TrkcurTest, EpochOfAnEarlierYearCountsTheTrueDays) {
  // Day 360 of 1999 to day 5 of 2000, and of 2023 to day 5 of 2024: 10 days,
  // where the plain difference of the year-day numbers gives -99355 and 645.
  for (const char* name : {"year_end_century", "year_end_common"}) {
    SCOPED_TRACE(name);
    Set(Case(name));
    trkcur(h.ws);
    EXPECT_EQ(Text(deltim), "10");
    EXPECT_EQ(Text(currev), "9451");
  }
}

TEST_F(TrkcurTest, ANodeLongitudeBeyondAWholeNumberLeavesCurlanAsItWas) {
  Set(Case("ten_days"));
  trkcur(h.ws);
  ASSERT_EQ(Text(curlan), "-10");

  // A nodal period reading 0 divides by the 1e-08 alone: 1.44e12 nodal
  // revolutions, and a node moved by 1.44e12 degrees.
  h.ws.setText(nodperiod, "nodperiod");
  h.ws.setText(loninc, "1");
  trkcur(h.ws);
  EXPECT_EQ(Text(curlan), "-10");
  EXPECT_EQ(h.ws.peek(curlan).problem, kBeyondWholeNumber);
  EXPECT_EQ(Text(delrev), "1440000000000");
  EXPECT_EQ(h.ws.peek(currev).problem, "");

  h.ws.setText(nodperiod, "1436.06");
  h.ws.setText(loninc, "-0.0099");
  trkcur(h.ws);
  EXPECT_EQ(Text(curlan), "-10");
  EXPECT_EQ(h.ws.peek(curlan).problem, "");
}

TEST_F(TrkcurTest, ARevolutionCountBeyondAWholeNumberLeavesText3AsItWas) {
  Set(Case("ten_days"));
  trkcur(h.ws);
  const std::string fraction = Text(Text3);
  h.ws.setText(epocrev, "3e9");
  trkcur(h.ws);
  EXPECT_EQ(Text(Text3), fraction);
  EXPECT_EQ(h.ws.peek(Text3).problem, kBeyondWholeNumber);
  EXPECT_EQ(Text(currev), "3000000010");
}

TEST_F(TrkcurTest, AnEpochTooLargeToComputeMarksEveryResult) {
  Set(Case("ten_days"));
  trkcur(h.ws);
  std::array<std::string, 7> before;
  for (std::size_t i = 0; i < kResults.size(); ++i) before[i] = Text(kResults[i]);

  // Val reads "1e999" as an infinity.
  h.ws.setText(epoctim, "1e999");
  trkcur(h.ws);
  for (std::size_t i = 0; i < kResults.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(kResults[i]), before[i]);
    EXPECT_EQ(h.ws.peek(kResults[i]).problem, kCannotCompute);
    EXPECT_EQ(Text(kResults[i]).find("nan"), std::string::npos);
    EXPECT_EQ(Text(kResults[i]).find("inf"), std::string::npos);
  }

  h.ws.setText(epoctim, "26220.48216117");
  trkcur(h.ws);
  for (std::size_t i = 0; i < kResults.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Text(kResults[i]), before[i]);
    EXPECT_EQ(h.ws.peek(kResults[i]).problem, "");
  }
}

TEST_F(TrkcurTest, RunsEverySecondFromTheTrackWindowTimer) {
  Set(Case("ten_days"));
  h.ws.setText(deltim, "deltim");
  h.wait(1.5);
  EXPECT_TRUE(DirectNumber(Text(deltim)).has_value()) << Text(deltim);
}

}  // namespace
}  // namespace skarvel
