// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/placement.h"

#include <gtest/gtest.h>

namespace skarvel {
namespace {

TEST(FitOnScreen, ShrinksAWindowLargerThanTheScreenToIt) {
  EXPECT_EQ(FitOnScreen({800, 600}, {0, 0, 1366, 740}), (ScreenSize{800, 600}));
  EXPECT_EQ(FitOnScreen({1256, 790}, {0, 0, 1366, 740}), (ScreenSize{1256, 740}));
  EXPECT_EQ(FitOnScreen({2480, 1478}, {0, 24, 800, 576}), (ScreenSize{800, 576}));
}

TEST(BesidePlace, OpensBesideTheOtherWindowWhereTheScreenHasRoom) {
  const ScreenRect screen{0, 0, 1600, 1200};
  const struct {
    const char* name;
    ScreenRect other;
    ScreenSize size;
    ScreenRect at;
  } cases[] = {
      {"right of it", {40, 60, 500, 400}, {600, 500}, {540, 60, 600, 500}},
      {"left of it, no room right", {900, 60, 500, 400}, {600, 500}, {300, 60, 600, 500}},
      {"below it, no room either side", {400, 0, 900, 400}, {600, 500}, {400, 400, 600, 500}},
      {"above it", {400, 700, 900, 500}, {600, 500}, {400, 200, 600, 500}},
      {"slid up to stay on the screen", {40, 900, 500, 200}, {600, 500}, {540, 700, 600, 500}},
      {"left of it, beside the screen's edge",
       {1300, 100, 300, 400},
       {600, 500},
       {700, 100, 600, 500}},
      {"below it, slid left to stay on the screen",
       {1000, 0, 600, 400},
       {1200, 500},
       {400, 400, 1200, 500}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BesidePlace(c.other, c.size, screen), c.at);
  }
}

TEST(BesidePlace, HidesTheLeastOfTheOtherWhereNothingFitsBesideIt) {
  // A laptop's screen: the main window in the middle, the new one wider
  // than the room either side.
  const ScreenRect screen{0, 0, 1366, 740};
  const ScreenRect main{400, 100, 500, 500};
  const ScreenRect at = BesidePlace(main, {800, 600}, screen);
  // On the screen, in its lower right corner: it covers 334 of the main
  // window's 500 pixels across and 460 of its 500 up, less than at the
  // right of it (all 500 up) or below it (all across).
  EXPECT_GE(at.x, 0);
  EXPECT_GE(at.y, 0);
  EXPECT_LE(at.x + at.width, 1366);
  EXPECT_LE(at.y + at.height, 740);
  EXPECT_EQ(at.width, 800);
  EXPECT_EQ(at, (ScreenRect{566, 140, 800, 600}));
  // Larger than the screen: its corner on it.
  const ScreenRect big = BesidePlace(main, {2480, 1478}, screen);
  EXPECT_EQ(big.x, 0);
  EXPECT_EQ(big.y, 0);
}

}  // namespace
}  // namespace skarvel
