// SPDX-License-Identifier: GPL-3.0-or-later
// The headless driver: its script language, what it prints, its errors.
#include "driver/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

using driver::Command;
using driver::ParseLine;

struct BadLine {
  const char* line;
  const char* error;
};

TEST(DriverScript, MalformedLinesSayWhatIsWrong) {
  // clang-format off
  const BadLine cases[] = {
      {"jump 3", "unknown command \"jump\""},
      {"wait", "wait takes a number of seconds from 0 to 31622400, got \"\""},
      {"wait -1", "wait takes a number of seconds from 0 to 31622400, got \"-1\""},
      {"wait 2s", "wait takes a number of seconds from 0 to 31622400, got \"2s\""},
      {"wait 99999999", "wait takes a number of seconds from 0 to 31622400, got \"99999999\""},
      {"wait 1 2", "wait takes no more words, got \"2\""},
      {"print", "print: expected a control as WINDOW.CONTROL"},
      {"print Text24", "print: expected WINDOW.CONTROL, got \"Text24\""},
      {"print MAIN.Text24", "print: unknown window \"MAIN\""},
      {"print KIVTLE.Text99", "print: window KIVTLE has no control \"Text99\""},
      {"text KIVTLE.VScroll1 5", "text: KIVTLE.VScroll1 is not a text box"},
      {"value KIVTLE.lates 5", "value: KIVTLE.lates is not a scroll bar"},
      {"value KIVTLE.VScroll1 five", "value takes a whole number, got \"five\""},
      {"value KIVTLE.VScroll1 2.5", "value takes a whole number, got \"2.5\""},
      {"value KIVTLE.VScroll1 99999999999", "value takes a whole number, got \"99999999999\""},
      {"click KIVTLE.lates", "click: KIVTLE.lates cannot be clicked"},
      {"dblclick KIVTLE.OPEN", "dblclick: KIVTLE.OPEN cannot be double-clicked"},
      {"click KIVTLE.File1", "click: KIVTLE.File1 needs the name of an entry of its list"},
      {"key KIVTLE.VScroll1", "key: KIVTLE.VScroll1 is not a text box"},
      {"close", "close takes a window: KIVTLE, kivtime, kivtletk3, sky, allsats or fetch"},
      {"close KIVTLE now", "close takes no more words, got \"now\""},
      {"dump nowhere", "unknown window \"nowhere\""},
      {"wait\t1", "commands and their words are separated by blanks, not tabs"},
  };
  // clang-format on
  for (const BadLine& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = ParseLine(c.line);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

TEST(DriverScript, CommandsTakeTheirArguments) {
  const auto wait = std::get<Command>(ParseLine("wait 0.7\r"));
  EXPECT_EQ(wait.number, 700);
  // The text is the rest of the line after one blank, blanks kept.
  const auto text = std::get<Command>(ParseLine("text KIVTLE.lates  40.25 "));
  EXPECT_EQ(text.argument, " 40.25 ");
  EXPECT_EQ(std::get<Command>(ParseLine("text KIVTLE.lates")).argument, "");
  EXPECT_EQ(std::get<Command>(ParseLine("value kivtime.HScroll1 -5")).number, -5);
  EXPECT_EQ(std::get<Command>(ParseLine("dblclick KIVTLE.File1 my file.tle")).argument,
            "my file.tle");
  EXPECT_TRUE(std::holds_alternative<driver::Skip>(ParseLine("   # a remark")));
  EXPECT_TRUE(std::holds_alternative<driver::Skip>(ParseLine("")));
}

TEST(DriverScript, ClockTakesOnlyRealDates) {
  EXPECT_EQ(driver::ParseClock("1995-10-07 13:05:09"), MakeSerial(1995, 10, 7, 13, 5, 9));
  for (const char* bad : {"1995-02-29 00:00:00", "1995-10-07 24:00:00", "1995-10-07T13:05:09",
                          "95-10-07 13:05:09", "1995-13-01 00:00:00", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(driver::ParseClock(bad), std::nullopt);
  }
}

TEST(DriverScript, EscapesLineEndsAndBackslashes) {
  EXPECT_EQ(driver::Escape("a\\b\r\nc"), "a\\\\b\\r\\nc");
}

TEST(DriverRun, StopsAtAMalformedLineWithStatusTwo) {
  test::ScratchDir dir;
  const auto r = test::RunSkarvel("--headless --clock '2026-08-08 12:00:00'",
                                  "print KIVTLE.Text3\nbogus line\nprint KIVTLE.lates\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "KIVTLE.Text3=tvro.tle\n");  // the line before ran, the one after did not
  EXPECT_NE(r.err.find("script line 2: unknown command \"bogus\""), std::string::npos) << r.err;
}

TEST(DriverRun, DumpsEveryWindowAndEndsWhenAllAreClosed) {
  test::ScratchDir dir;
  const auto r = test::RunSkarvel("--headless --clock '2026-08-08 12:00:00'",
                                  "# start-up only\n\nclick KIVTLE.gotrack\ndump\nclose kivtletk3\n"
                                  "print KIVTLE.Text3\ndump kivtime\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.@visible"), "0");
  EXPECT_EQ(test::FieldOf(r.out, "kivtletk3.@visible"), "1");
  EXPECT_EQ(test::FieldOf(r.out, "KIVTLE.Label4"),
            "              At EPOCH  TIME                AT CURRENT TIME");
  // After the close cascade nothing is loaded.
  const std::string after = r.out.substr(r.out.rfind("KIVTLE.Text3="));
  EXPECT_EQ(test::FieldOf(after, "kivtime.@loaded"), "0");
}

TEST(DriverRun, RejectsABadClockAndAnUnknownArgument) {
  auto r = test::RunSkarvel("--headless --clock 'tomorrow'", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--clock takes a local date and time"), std::string::npos);
  r = test::RunSkarvel("--headless --verbose", "");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("unknown argument \"--verbose\""), std::string::npos);
}

}  // namespace
}  // namespace skarvel
