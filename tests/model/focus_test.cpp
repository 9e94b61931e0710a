// SPDX-License-Identifier: GPL-3.0-or-later
// Where the keyboard focus goes: to the first shown control of a window in
// tab order, never to a hidden one, and nowhere once its window has closed.
#include <gtest/gtest.h>

#include <string>

#include "model/window_set.h"
#include "support/scratch_dir.h"
#include "windows/layouts/main.h"
#include "windows/registry/registry.h"
#include "windows/tiny/tiny.h"

namespace skarvel {
namespace {

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    dir_.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    ws_.start();
  }

  test::ScratchDir dir_;
  VirtualClock clock_{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowSet ws_{tiny::Registry(), clock_};
};

TEST_F(FocusTest, AWindowsFocusPassesOverHiddenControls) {
  ws_.focusWindow(WindowId::Main);
  EXPECT_EQ(ws_.focus(), kivtle::Text3);  // tab position 0
  // With Text3 hidden the next in tab order is the chooser's drive list,
  // hidden too; the focus goes on to the local time, position 2.
  ws_.setVisible(kivtle::Text3, false);
  ws_.setFocus(kivtle::lates);
  ws_.focusWindow(WindowId::Main);
  EXPECT_EQ(ws_.focus(), kivtle::kivlocurtim);
  // Once the chooser shows, its drive list is the first.
  ws_.userClick(kivtle::OPEN);
  ws_.focusWindow(WindowId::Main);
  EXPECT_EQ(ws_.focus(), kivtle::Drive1);
}

TEST_F(FocusTest, TheFocusGoesWithTheWindowThatCloses) {
  ws_.show(tiny::kId);
  ws_.userClick(tiny::Bump);
  ASSERT_EQ(ws_.focus(), tiny::Bump);
  ws_.userClose(tiny::kId);
  EXPECT_EQ(ws_.focus(), std::nullopt);
  EXPECT_TRUE(ws_.loaded(WindowId::Main));
}

TEST_F(FocusTest, ClosingAnotherWindowLeavesTheFocusWhereItIs) {
  ws_.show(tiny::kId);
  ws_.userEdit(kivtle::lates, "41");
  ws_.userClose(tiny::kId);
  EXPECT_EQ(ws_.focus(), kivtle::lates);
}

TEST_F(FocusTest, NoFocusIsLeftOnceTheProgramEnds) {
  ws_.userEdit(kivtle::lates, "41");
  ws_.userClose(WindowId::Time);
  EXPECT_TRUE(ws_.ended());
  EXPECT_EQ(ws_.focus(), std::nullopt);
}

}  // namespace
}  // namespace skarvel
