// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/labels.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace skarvel::plot {
namespace {

// A box in pixels, y up, as drawn at scales: from the frame's corner.
struct PixelBox {
  double left, bottom, right, top;
};
PixelBox At(const Anchored& a, double sx, double sy) {
  return {a.at.x * sx + a.box.left, a.at.y * sy + a.box.bottom, a.at.x * sx + a.box.right,
          a.at.y * sy + a.box.top};
}
bool Overlap(const PixelBox& a, const PixelBox& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

TEST(LabelBox, StandsAtItsSideBeyondTheGapOfItsRing) {
  const SizePx size{30, 12};
  const struct {
    Placement p;
    BoxPx box;
  } cases[] = {
      {{Side::E, 1}, {6, -6, 36, 6}},     {{Side::NE, 1}, {6, 6, 36, 18}},
      {{Side::N, 1}, {-15, 6, 15, 18}},   {{Side::NW, 1}, {-36, 6, -6, 18}},
      {{Side::W, 1}, {-36, -6, -6, 6}},   {{Side::SW, 1}, {-36, -18, -6, -6}},
      {{Side::S, 1}, {-15, -18, 15, -6}}, {{Side::SE, 1}, {6, -18, 36, -6}},
      {{Side::E, 2}, {14, -6, 44, 6}},    {{Side::N, 3}, {-15, 22, 15, 34}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(PlacementCode(c.p));
    const BoxPx b = LabelBoxPx(c.p, size);
    EXPECT_DOUBLE_EQ(b.left, c.box.left);
    EXPECT_DOUBLE_EQ(b.bottom, c.box.bottom);
    EXPECT_DOUBLE_EQ(b.right, c.box.right);
    EXPECT_DOUBLE_EQ(b.top, c.box.top);
    // Clear of its own point's mark.
    EXPECT_TRUE(ApartAtEveryScale({{0, 0}, b}, {{0, 0}, MarkBoxPx()}, {1, 1}));
  }
}

TEST(PlacementCode, ReadsBackEveryPlacementAndNothingElse) {
  for (const Placement& p : AllPlacements()) {
    SCOPED_TRACE(PlacementCode(p));
    EXPECT_EQ(ParsePlacementCode(PlacementCode(p)), p);
  }
  EXPECT_EQ(PlacementCode({Side::SW, 3}), "SW3");
  for (const char* bad : {"", "E", "E0", "E4", "X1", "e1", "NNE1", "NE12", " E1", "1E"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParsePlacementCode(bad).has_value());
  }
}

TEST(ApartAtEveryScale, HoldsOnlyWhenNoScaleFromTheSmallestUpBringsThemTogether) {
  const Scales s{10, 10};  // pixels per unit
  const BoxPx label{6, -6, 36, 6};
  const struct {
    const char* name;
    Anchored a, b;
    bool apart;
  } cases[] = {
      {"apart in the points' order", {{0, 0}, label}, {{4, 0}, label}, true},
      {"touching", {{0, 0}, label}, {{3, 0}, label}, true},
      {"overlapping", {{0, 0}, label}, {{2, 0}, label}, false},
      {"apart up and down", {{0, 0}, label}, {{0.5, 1.3}, label}, true},
      // b's point is left of a's, but its box right of a's box: the points
      // move apart as the plot grows and the boxes cross.
      {"crossing as the plot grows", {{0, 0}, {-40, -6, -6, 6}}, {{-0.2, 0}, label}, false},
      // The same, but so close that they would cross only beyond
      // kMaxGrowth times the smallest scale.
      {"crossing only beyond the largest", {{0, 0}, {-40, -6, -6, 6}}, {{-0.001, 0}, label}, true},
      {"on one point, one each side", {{1, 1}, {-36, -6, -6, 6}}, {{1, 1}, label}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApartAtEveryScale(c.a, c.b, s), c.apart);
    EXPECT_EQ(ApartAtEveryScale(c.b, c.a, s), c.apart);
  }
}

// Checked against the boxes themselves at many scales, for random boxes:
// apart exactly when no scale from the smallest to kMaxGrowth times it (on
// each axis alone) makes them overlap; inside exactly when each scale keeps
// the box within the frame.
TEST(ApartAtEveryScale, AgreesWithTheBoxesDrawnAtEveryScale) {
  std::mt19937 random(27);
  std::uniform_real_distribution<double> unit(0, 1);
  const Scales smallest{8, 5};
  const Frame frame{0, 0, 40, 40};
  auto box = [&] {
    const double w = 4 + 40 * unit(random), h = 4 + 12 * unit(random);
    const double x = -w - 10 + (w + 20) * unit(random), y = -h - 10 + (h + 20) * unit(random);
    return BoxPx{x, y, x + w, y + h};
  };
  int apart = 0, together = 0;
  for (int n = 0; n < 4000; ++n) {
    const Anchored a{{40 * unit(random), 40 * unit(random)}, box()};
    const Anchored b{{a.at.x + 6 * unit(random) - 3, a.at.y + 6 * unit(random) - 3}, box()};
    bool everApart = true, everInside = true;
    // Scales on each axis from the smallest to kMaxGrowth times it.
    constexpr int kSteps = 60;
    for (int i = 0; i <= kSteps && everApart; ++i)
      for (int j = 0; j <= kSteps && everApart; ++j) {
        const double sx = smallest.x * (1 + (kMaxGrowth - 1) * i / kSteps);
        const double sy = smallest.y * (1 + (kMaxGrowth - 1) * j / kSteps);
        everApart = !Overlap(At(a, sx, sy), At(b, sx, sy));
      }
    for (int i = 0; i <= kSteps; ++i) {
      const double k = 1 + (kMaxGrowth - 1) * i / kSteps;
      const PixelBox p = At(a, smallest.x * k, smallest.y * k);
      everInside = everInside && p.left >= 0 && p.bottom >= 0 && p.right <= 40 * smallest.x * k &&
                   p.top <= 40 * smallest.y * k;
    }
    // Sampling finds every overlap of more than a sliver.
    if (ApartAtEveryScale(a, b, smallest)) {
      EXPECT_TRUE(everApart) << n;
      ++apart;
    } else if (everApart) {
      // Apart at every scale sampled: the overlap must be at a scale
      // between the samples, within a hair.
      bool near = false;
      for (int i = 0; i <= 2000 && !near; ++i)
        for (int j = 0; j <= 2000 && !near; j += 50) {
          const double sx = smallest.x * (1 + (kMaxGrowth - 1) * i / 2000.0);
          const double sy = smallest.y * (1 + (kMaxGrowth - 1) * j / 2000.0);
          near = Overlap(At(a, sx, sy), At(b, sx, sy));
        }
      EXPECT_TRUE(near) << n;
    } else {
      ++together;
    }
    EXPECT_EQ(InsideAtEveryScale(a, frame, smallest), everInside) << n;
  }
  // Both outcomes were met often.
  EXPECT_GT(apart, 400);
  EXPECT_GT(together, 400);
}

TEST(LabelBoard, PlacesALabelWhereNothingIsAndLeavesItOutWhereNoRoomIs) {
  const Frame frame{0, 0, 100, 100};
  const Scales s{4, 4};
  const SizePx size{30, 12};
  {
    SCOPED_TRACE("a mark east of the point");
    LabelBoard board(frame, s);
    board.addMark({55, 50});
    const PlacedLabel placed = board.place({{50, 50}, "a", size, {}});
    ASSERT_TRUE(placed.placement);
    EXPECT_EQ(placed.placement->ring, 1);
    EXPECT_NE(placed.placement->side, Side::E);
    EXPECT_EQ(board.taken().size(), 2u);  // the mark and the label
  }
  {
    SCOPED_TRACE("at the frame's right edge: inwards");
    LabelBoard board(frame, s);
    const PlacedLabel placed = board.place({{99, 50}, "a", size, {1, 0}});
    ASSERT_TRUE(placed.placement);
    EXPECT_TRUE(placed.placement->side == Side::W || placed.placement->side == Side::NW ||
                placed.placement->side == Side::SW);
  }
  {
    SCOPED_TRACE("facing the way it would rather go");
    LabelBoard board(frame, s);
    EXPECT_EQ(board.place({{50, 50}, "a", size, {0, -1}}).placement, (Placement{Side::S, 1}));
    EXPECT_EQ(board.place({{20, 50}, "b", size, {-1, 1}}).placement, (Placement{Side::NW, 1}));
  }
  {
    SCOPED_TRACE("off a line where it can be");
    LabelBoard board(frame, s);
    board.addLine({{40, 50}, {60, 50}});  // through E and W
    const PlacedLabel placed = board.place({{50, 50}, "a", size, {}});
    ASSERT_TRUE(placed.placement);
    EXPECT_NE(placed.placement->side, Side::E);
    EXPECT_NE(placed.placement->side, Side::W);
  }
  {
    SCOPED_TRACE("never across a barrier");
    LabelBoard board(frame, s);
    // Lines across the frame every 5 pixels: any box 12 high crosses one.
    for (double y = 0; y <= 100; y += 1.25) board.addBarrier({{0, y}, {100, y}});
    const PlacedLabel placed = board.place({{50, 50}, "a", size, {}});
    EXPECT_FALSE(placed.placement);
    EXPECT_EQ(placed.leftOut, kNoRoom);
    EXPECT_EQ(board.taken().size(), 0u);
  }
  {
    SCOPED_TRACE("crowded out");
    LabelBoard board(frame, s);
    int placed = 0;
    for (int i = 0; i < 40; ++i) placed += board.place({{50, 50}, "a", size, {}}).placement ? 1 : 0;
    // Eight sides at three rings, the rings beyond the first clear of the
    // boxes within them only where those leave room.
    EXPECT_GE(placed, 8);
    EXPECT_LT(placed, 24);
  }
}

TEST(LabelProblems, NamesLabelsThatMeetLeaveTheFrameOrCoverAMark) {
  const Frame frame{0, 0, 100, 100};
  const Scales s{4, 4};
  const SizePx size{30, 12};
  auto label = [&](const char* text, Pt at, Side side) {
    return PlacedLabel{at, text, size, Placement{side, 1}, {}};
  };
  const std::vector<PlacedLabel> clear = {label("a", {10, 10}, Side::E),
                                          label("b", {10, 20}, Side::E)};
  EXPECT_TRUE(LabelProblems(clear, frame, s).empty());
  const std::vector<PlacedLabel> meet = {label("a", {10, 10}, Side::E),
                                         label("b", {11, 11}, Side::E)};
  EXPECT_EQ(LabelProblems(meet, frame, s), (std::vector<std::string>{"a covers b"}));
  const std::vector<PlacedLabel> out = {label("a", {99, 10}, Side::E)};
  EXPECT_EQ(LabelProblems(out, frame, s), (std::vector<std::string>{"a lies outside the plot"}));
  const Pt mark[] = {{13, 10}};
  EXPECT_EQ(LabelProblems(clear, frame, s, mark), (std::vector<std::string>{"a covers a mark"}));
  // A label left out is not looked at.
  std::vector<PlacedLabel> left = meet;
  left[1].placement.reset();
  EXPECT_TRUE(LabelProblems(left, frame, s).empty());
}

}  // namespace
}  // namespace skarvel::plot
