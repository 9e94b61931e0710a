// SPDX-License-Identifier: GPL-3.0-or-later
// Labels of a plot's points, placed so that none covers another or a mark
// and every one lies inside the frame, at every size the plot is drawn at
// from its smallest up.
//
// A label stands on one of eight sides of its point, at one of three
// distances (rings), in pixels from where the point is drawn: its box keeps
// its size while the plot grows and its points move apart. Across (and
// likewise up), two boxes whose points stand in some order stay apart at
// every scale from the smallest up if they are apart in that order at the
// smallest; boxes apart in the other order at the smallest meet as the
// points move apart, and are apart at every scale up to the largest only
// if they still are at the largest. A box inside the frame at the smallest
// scale stays inside at every larger one. The board checks exactly that,
// so a placement made for the smallest size holds for the whole plot as
// the window grows, up to kMaxGrowth times.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plot/geometry.h"
#include "plot/text.h"

namespace skarvel::plot {

// The side of its point a label stands on.
enum class Side : std::uint8_t { E, NE, N, NW, W, SW, S, SE };
inline constexpr int kRings = 3;

struct Placement {
  Side side = Side::E;
  int ring = 1;  // 1 to kRings
  friend bool operator==(Placement, Placement) = default;
};

// The gap between a point and the nearest edges of its label's box at a
// ring: beyond a mark's half size and its pen at ring 1, a line further
// out at each next one.
inline constexpr double kLabelGapPx = 6;
inline constexpr double kRingStepPx = 8;
double RingGapPx(int ring);

// The box a mark or a dot at a point covers, its pen included, as the
// desktop draws them: a label never covers one.
inline constexpr double kMarkHalfPx = 4;
inline constexpr double kMarkReachPx = kMarkHalfPx + 1;

// A box in pixels from a point: x right, y up.
struct BoxPx {
  double left = 0, bottom = 0, right = 0, top = 0;
};

// The box of a label of size at its placement: for E its left edge is the
// gap right of the point and it is centred up and down; for NE its lower
// left corner is the gap right of and above the point; and so on round.
// A smaller text drawn at the same placement lies within it.
BoxPx LabelBoxPx(Placement placement, SizePx size);
BoxPx MarkBoxPx();

// The code of a placement as the plot's series spell it, side and ring:
// "E1", "NE2", "SW3"; and back (nothing for any other text).
std::string PlacementCode(Placement placement);
std::optional<Placement> ParsePlacementCode(std::string_view code);

// A box at a point of the plot.
struct Anchored {
  Pt at;
  BoxPx box;
};

// A plot is drawn at most this many times its smallest size, across and up
// (a window's plot of 300 pixels at its smallest on a screen of 3600).
inline constexpr double kMaxGrowth = 12;

// Whether two boxes lie apart at every scale from smallest up to kMaxGrowth
// times it (pixels per unit across and up, each on its own), and whether
// one lies inside the frame at every such scale. Boxes that touch are
// apart.
bool ApartAtEveryScale(const Anchored& a, const Anchored& b, Scales smallest);
bool InsideAtEveryScale(const Anchored& a, const Frame& frame, Scales smallest);

// A label asked for, and what became of it.
struct LabelRequest {
  Pt at;
  std::string text;
  SizePx size;
  // The way the label would rather go, in pixels (x right, y up): away from
  // the middle of a track, for example; none at (0, 0).
  Pt toward;
};
struct PlacedLabel {
  Pt at;
  std::string text;
  SizePx size;
  std::optional<Placement> placement;  // none: left out
  std::string leftOut;                 // why it is left out
  Anchored box() const { return {at, LabelBoxPx(placement.value_or(Placement{}), size)}; }
};

// Why a label is left out.
inline constexpr std::string_view kNoRoom = "no room beside its point";

// The labels placed so far on a plot, and the marks and lines they keep off.
class LabelBoard {
 public:
  LabelBoard(const Frame& frame, Scales smallest) : frame_(frame), smallest_(smallest) {}

  const Frame& frame() const { return frame_; }
  Scales smallest() const { return smallest_; }

  // A mark at a point, which no label may cover; any box that none may.
  void addMark(Pt at) { taken_.push_back({at, MarkBoxPx()}); }
  void addTaken(const Anchored& box) { taken_.push_back(box); }
  // A line through points that labels keep off where they can: a placement
  // that crosses fewer of its segments (at the smallest scale) is better.
  void addLine(std::vector<Pt> points) { lines_.push_back(std::move(points)); }
  // The same, but a label may not cross it at all.
  void addBarrier(std::vector<Pt> points) { barriers_.push_back(std::move(points)); }

  // Places a label at the best of the candidates (every side at every
  // ring when none are given) that is inside the frame and covers nothing
  // taken, and takes its box; the label is left out (kNoRoom) when none is.
  // Best: the nearest ring, then the fewest line segments crossed, then the
  // side nearest the label's preferred way, then the candidates' order.
  PlacedLabel place(const LabelRequest& request, std::span<const Placement> candidates = {});

  // Whether a box is inside the frame, clear of every box taken and of the
  // barriers.
  bool free(const Anchored& box) const;

  const std::vector<Anchored>& taken() const { return taken_; }

 private:
  int crossings(const Anchored& box, const std::vector<std::vector<Pt>>& lines) const;

  Frame frame_;
  Scales smallest_;
  std::vector<Anchored> taken_;
  std::vector<std::vector<Pt>> lines_, barriers_;
};

// Every candidate: the eight sides at ring 1, then at ring 2, then 3.
std::vector<Placement> AllPlacements();

// What is wrong with placed labels on a frame at every scale from smallest
// up: "12h covers 14h", "east lies outside the plot", "aim covers a mark";
// empty when nothing is. Labels left out are not looked at.
std::vector<std::string> LabelProblems(std::span<const PlacedLabel> labels, const Frame& frame,
                                       Scales smallest, std::span<const Pt> marks = {});

}  // namespace skarvel::plot
