// SPDX-License-Identifier: GPL-3.0-or-later
// The driver's chooser commands, which take the model's one path for the
// chooser's lists as the desktop view does, and the bounds of its wait.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <variant>

#include "driver/driver.h"
#include "support/harness.h"
#include "windows/layouts/main.h"

namespace skarvel {
namespace {

TEST(DriverWait, TakesUpToALeapYearOfSecondsAndNoMore) {
  struct Case {
    const char* line;
    std::int64_t ms;  // -1: refused
  };
  // clang-format off
  const Case cases[] = {
      {"wait 0", 0},
      {"wait 0.0005", 1},  // to the nearest millisecond
      {"wait 31622400", 31622400000},
      {"wait 31622399.999", 31622399999},
      {"wait 31622400.001", -1},
      {"wait 31622401", -1},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = driver::ParseLine(c.line);
    if (c.ms < 0) {
      ASSERT_TRUE(std::holds_alternative<std::string>(parsed));
      EXPECT_EQ(std::get<std::string>(parsed),
                "wait takes a number of seconds from 0 to 31622400, got \"" +
                    std::string(c.line + 5) + "\"");
    } else {
      ASSERT_TRUE(std::holds_alternative<driver::Command>(parsed));
      EXPECT_EQ(std::get<driver::Command>(parsed).number, c.ms);
    }
  }
}

// The started program in a scratch folder with a folder "sets" in it.
class DriverChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    h_.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    h_.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    std::filesystem::create_directory("sets");
    h_.dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "sets/geo.tle");
    h_.ws.start();
    here_ = std::filesystem::current_path().string();
  }

  std::string run(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    EXPECT_EQ(driver::RunScript(h_.ws, h_.clock, in, out, err), 0) << err.str();
    return out.str();
  }

  test::Harness h_;
  std::string here_;
};

TEST_F(DriverChooser, OpeningADirectoryMovesTheListsThereAndDotDotBack) {
  EXPECT_EQ(run("click KIVTLE.OPEN\ndblclick KIVTLE.Dir1 sets\nprint KIVTLE.Dir1\n"),
            "KIVTLE.Dir1=" + here_ + "/sets\n");
  EXPECT_EQ(h_.ws.peek(kivtle::File1).text, here_ + "/sets");  // the file list follows
  EXPECT_EQ(h_.ws.focus(), kivtle::Dir1);                      // as a click on the list
  EXPECT_EQ(run("dblclick KIVTLE.File1 geo.tle\nprint KIVTLE.Text3\n"),
            "KIVTLE.Text3=" + here_ + "/sets/geo.tle\n");
  EXPECT_EQ(run("dblclick KIVTLE.Dir1 ..\nprint KIVTLE.Dir1\n"), "KIVTLE.Dir1=" + here_ + "\n");
}

TEST_F(DriverChooser, PickingADriveMovesTheListsToItsTop) {
  // The scratch folder lies on "/" or below it; a drive of its own first,
  // so that "/" is a move.
  run("click KIVTLE.OPEN\nclick KIVTLE.Drive1 " + here_ + "/sets\n");
  EXPECT_EQ(h_.ws.peek(kivtle::Dir1).text, here_ + "/sets");
  h_.ws.setFocus(kivtle::lates);
  run("click KIVTLE.Drive1 /\n");
  EXPECT_EQ(h_.ws.peek(kivtle::Drive1).text, "/");
  EXPECT_EQ(h_.ws.peek(kivtle::Dir1).text, "/");
  EXPECT_EQ(h_.ws.peek(kivtle::File1).text, "/");
  EXPECT_EQ(h_.ws.focus(), kivtle::Drive1);
}

TEST_F(DriverChooser, TheAboutTextLeavesWhenTheFocusGoesToTheChooser) {
  // The About text hides when it loses the focus, to the chooser's lists too.
  run("click KIVTLE.OPEN\nclick KIVTLE.ABOUT\n");
  ASSERT_TRUE(h_.ws.peek(kivtle::kivabout).visible);
  run("dblclick KIVTLE.Dir1 sets\n");
  EXPECT_FALSE(h_.ws.peek(kivtle::kivabout).visible);
}

}  // namespace
}  // namespace skarvel
