// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/table_fit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace skarvel {
namespace {

TEST(FitColumnWidths, NarrowsTheWidestColumnsAlikeDownToTheirLongestWords) {
  const struct {
    const char* name;
    std::vector<int> contents, least;
    int available;
    std::vector<int> widths;
  } cases[] = {
      {"all fit", {100, 50, 80}, {40, 30, 40}, 300, {100, 50, 80}},
      {"just fit", {100, 50, 80}, {40, 30, 40}, 230, {100, 50, 80}},
      {"the widest cut first", {100, 50, 80}, {40, 30, 40}, 210, {80, 50, 80}},
      {"two cut alike", {100, 50, 80}, {40, 30, 40}, 170, {60, 50, 60}},
      {"the pixel left over to the first cut", {100, 50, 80}, {40, 30, 40}, 171, {61, 50, 60}},
      {"never to one that is not cut", {30, 100, 80}, {20, 30, 40}, 151, {30, 61, 60}},
      {"never below the longest word", {100, 50, 80}, {90, 30, 40}, 170, {90, 40, 40}},
      {"the least wider than the room: scrolls", {100, 50, 80}, {90, 40, 60}, 150, {90, 40, 60}},
      {"a least beyond its contents is its contents", {100, 50}, {120, 60}, 100, {100, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<int> widths = FitColumnWidths(c.contents, c.least, c.available);
    EXPECT_EQ(widths, c.widths);
  }
  // Any cut sums to the room.
  for (int room = 150; room <= 230; ++room) {
    const std::vector<int> w = FitColumnWidths({100, 50, 80}, {40, 30, 40}, room);
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), room) << room;
  }
}

}  // namespace
}  // namespace skarvel
