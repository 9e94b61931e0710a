// SPDX-License-Identifier: GPL-3.0-or-later
// How a control follows a window that can be resized.
#include <gtest/gtest.h>

#include "model/layout.h"

namespace skarvel {
namespace {

TEST(FollowedRect, MovesEachEdgeByItsShareOfTheGrowth) {
  const auto at = [](Follow f) {
    return ControlSpec{.name = "C",
                       .kind = Kind::Table,
                       .left = 120,
                       .top = 540,
                       .width = 6000,
                       .height = 3000,
                       .follow = f};
  };
  const struct {
    const char* name;
    Follow follow;
    int growWidth, growHeight;
    TwipsRect rect;
  } cases[] = {
      {"stays", {}, 3000, 1500, {120, 540, 6000, 3000}},
      {"grows both ways", {.right = 1, .bottom = 1}, 3000, 1500, {120, 540, 9000, 4500}},
      {"shrinks both ways", {.right = 1, .bottom = 1}, -3000, -1500, {120, 540, 3000, 1500}},
      {"keeps to the right edge", {.left = 1, .right = 1}, 3000, 1500, {3120, 540, 6000, 3000}},
      {"the left of two sharing", {.right = 0.5}, 3000, 0, {120, 540, 7500, 3000}},
      {"the right of two sharing", {.left = 0.5, .right = 1}, 3000, 0, {1620, 540, 7500, 3000}},
      {"moves down", {.top = 1, .bottom = 1}, 0, 1500, {120, 2040, 6000, 3000}},
      {"never below nothing", {.right = 1, .bottom = 1}, -9000, -9000, {120, 540, 0, 0}},
      {"half a twip rounds away from 0", {.right = 0.5}, -3, 0, {120, 540, 5998, 3000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ControlSpec control = at(c.follow);
    EXPECT_EQ(FollowedRect(control, control.width, control.height, c.growWidth, c.growHeight),
              c.rect);
  }
  // A size the model set follows from there.
  EXPECT_EQ(FollowedRect(at({.right = 1}), 1000, 500, 200, 0), (TwipsRect{120, 540, 1200, 500}));
}

TEST(MinSizeOf, IsTheLayoutsSizeUnlessTheWindowCanBeResizedAndSaysSo) {
  WindowSpec w{.id = WindowId{},
               .name = "w",
               .caption = "W",
               .left = 0,
               .top = 0,
               .width = 9000,
               .height = 6000,
               .back = std::nullopt,
               .controls = {}};
  EXPECT_EQ(MinWidthOf(w), 9000);
  w.minWidth = 4000, w.minHeight = 3000;
  EXPECT_EQ(MinWidthOf(w), 9000);  // not resizable: its size
  w.resizable = true;
  EXPECT_EQ(MinWidthOf(w), 4000);
  EXPECT_EQ(MinHeightOf(w), 3000);
  w.minHeight = 0;
  EXPECT_EQ(MinHeightOf(w), 6000);
}

}  // namespace
}  // namespace skarvel
