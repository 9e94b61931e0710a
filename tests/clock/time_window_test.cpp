// SPDX-License-Identifier: GPL-3.0-or-later
// The time window's settings and setter as the user works them, and the main
// window's site bars: what each move or edit shows, and where it stops.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"

namespace skarvel {
namespace {

// Started at 09:05:09 local on 7 October 1995, offset -4, 76.5 degrees west,
// and run past the first Timer2 tick.
struct TimeWindow : ::testing::Test {
  void SetUp() override {
    h.dir.write("defaults.txt", "-4,a\n40,b\n76.5,c\nEDT,d\ntvro.tle,e\n");
    h.ws.start();
    h.wait(0.7);
  }
  const std::string& text(ControlRef c) const { return h.ws.peek(c).text; }
  int value(ControlRef c) const { return h.ws.peek(c).value; }
  test::Harness h;
};

TEST_F(TimeWindow, TheLongitudeBarShowsTenthsInBothWindows) {
  h.ws.userScroll(kivtime::HScroll2, -1800);
  EXPECT_EQ(text(kivtime::longi), "-180");
  EXPECT_EQ(text(kivtle::lones), "-180");
  h.ws.userScroll(kivtime::HScroll2, -1799);  // one arrow step: 0.1 degree
  EXPECT_EQ(text(kivtime::longi), "-179.9");
  h.ws.userScroll(kivtime::HScroll2, -1789);  // one page step: 1 degree
  EXPECT_EQ(text(kivtle::lones), "-178.9");
  // The main window's bar does not follow.
  EXPECT_EQ(value(kivtle::lonessc), 765);
}

TEST_F(TimeWindow, ATypedLongitudeGoesToTheMainWindowAsTyped) {
  h.ws.userEdit(kivtime::longi, "75.25 W");
  EXPECT_EQ(text(kivtle::lones), "75.25 W");
  EXPECT_EQ(value(kivtime::HScroll2), 765);
}

TEST_F(TimeWindow, TheOffsetBarShowsAtOnceAndTheClocksFollowAtTheNextTick) {
  h.ws.userScroll(kivtime::HScroll1, -5);
  EXPECT_EQ(text(kivtime::deltim), "-5");
  EXPECT_EQ(text(kivtime::utctim), "13-05-09");
  h.wait(1.0);  // the tick at 1.5 s: 09:05:10 local
  EXPECT_EQ(text(kivtime::utctim), "14-05-10");
  EXPECT_EQ(text(kivtle::kivcurtim), "14:05:10 10/07/95 GMT");
}

TEST_F(TimeWindow, ATypedOffsetIsReplacedByTheBarAtTheNextTick) {
  h.ws.userEdit(kivtime::deltim, "3");
  h.wait(1.0);
  EXPECT_EQ(text(kivtime::deltim), "-4");
  EXPECT_EQ(text(kivtime::utctim), "13-05-10");
}

TEST_F(TimeWindow, TheSetterStartsAtItsBarsValues) {
  const std::array<const char*, 6> start = {"0", "4", "1995", "0", "0", "0"};
  const ControlRef fields[] = {kivtime::Text4, kivtime::Text5, kivtime::Text6,
                               kivtime::Text7, kivtime::Text8, kivtime::Text9};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(text(fields[i]), start[i]) << i;
}

TEST_F(TimeWindow, EachSetterBarWritesItsFieldOnly) {
  struct Part {
    ControlRef bar, field;
    int to;
    const char* shows;
  };
  // clang-format off
  const Part parts[] = {
      {kivtime::VScroll1, kivtime::Text4, 15, "15"},
      {kivtime::VScroll2, kivtime::Text5, 12, "12"},
      {kivtime::VScroll3, kivtime::Text6, 2005, "2005"},
      {kivtime::VScroll4, kivtime::Text7, 23, "23"},
      {kivtime::VScroll5, kivtime::Text8, 59, "59"},
      {kivtime::VScroll6, kivtime::Text9, 1, "1"},
  };
  // clang-format on
  for (const Part& p : parts) {
    SCOPED_TRACE(p.shows);
    h.ws.userScroll(p.bar, p.to);
    EXPECT_EQ(text(p.field), p.shows);
  }
  // A number typed into a field is not read back into its bar.
  h.ws.userEdit(kivtime::Text4, "20");
  EXPECT_EQ(value(kivtime::VScroll1), 15);
}

TEST_F(TimeWindow, SetCurrentCopiesTheUtcIntoFieldsAndBars) {
  h.ws.userClick(kivtime::Command1);
  const ControlRef fields[] = {kivtime::Text4, kivtime::Text5, kivtime::Text6,
                               kivtime::Text7, kivtime::Text8, kivtime::Text9};
  const ControlRef bars[] = {kivtime::VScroll1, kivtime::VScroll2, kivtime::VScroll3,
                             kivtime::VScroll4, kivtime::VScroll5, kivtime::VScroll6};
  const int expected[] = {7, 10, 1995, 13, 5, 9};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(fields[i]), std::to_string(expected[i]));
    EXPECT_EQ(value(bars[i]), expected[i]);
  }
  // "Calc Sidereal Time" then gives the clock's own sidereal time.
  h.ws.userClick(kivtime::Command2);
  EXPECT_EQ(text(kivtime::Text3), "14");
  EXPECT_EQ(text(kivtime::Text10), "7");
}

TEST_F(TimeWindow, TheMainWindowsSiteBarsShowTenths) {
  h.ws.userScroll(kivtle::latessc, 401);  // one small step
  EXPECT_EQ(text(kivtle::lates), "40.1");
  h.ws.userScroll(kivtle::latessc, 500);
  EXPECT_EQ(text(kivtle::lates), "50");
  h.ws.userScroll(kivtle::latessc, -900);
  EXPECT_EQ(text(kivtle::lates), "-90");
  h.ws.userScroll(kivtle::lonessc, 3600);
  EXPECT_EQ(text(kivtle::lones), "360");
  // A move of lonessc does not reach the time window.
  EXPECT_EQ(text(kivtime::longi), "76.5");
  EXPECT_EQ(value(kivtime::HScroll2), 765);
}

TEST_F(TimeWindow, ATypedSiteStaysUntilItsBarMoves) {
  h.ws.userEdit(kivtle::lates, "40.25");
  EXPECT_EQ(value(kivtle::latessc), 400);
  h.wait(1.0);
  EXPECT_EQ(text(kivtle::lates), "40.25");
  h.ws.userScroll(kivtle::latessc, 399);
  EXPECT_EQ(text(kivtle::lates), "39.9");
}

}  // namespace
}  // namespace skarvel
