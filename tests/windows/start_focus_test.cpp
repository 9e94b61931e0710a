// SPDX-License-Identifier: GPL-3.0-or-later
// Where the keyboard focus is when the program has started: on the first
// site field, so that a key pressed before anything else is clicked (Alt+F
// for the FILE menu above all) cannot type into the element-set file's name.
// windows/main/handlers.cpp, the main window's load handler.
#include <gtest/gtest.h>

#include <string>

#include "model/clock_source.h"
#include "model/window_set.h"
#include "support/scratch_dir.h"
#include "values/date_serial.h"
#include "windows/registry/registry.h"

namespace skarvel {
namespace {

TEST(StartFocus, TheFocusStartsOnTheFirstSiteField) {
  test::ScratchDir dir;
  dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
  dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowSet ws{Registry(), clock};
  ws.start();
  ASSERT_TRUE(ws.focus().has_value());
  // The first of the two in the tab order: the west longitude, which stands
  // left of the latitude.
  EXPECT_EQ(ws.controlName(*ws.focus()), "KIVTLE.lones");
}

}  // namespace
}  // namespace skarvel
