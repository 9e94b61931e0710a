// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot/labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace skarvel::plot {

namespace {

struct SideInfo {
  Side side;
  const char* code;
  int dx, dy;  // the way it stands from its point
};
constexpr std::array<SideInfo, 8> kSides = {{{Side::E, "E", 1, 0},
                                             {Side::NE, "NE", 1, 1},
                                             {Side::N, "N", 0, 1},
                                             {Side::NW, "NW", -1, 1},
                                             {Side::W, "W", -1, 0},
                                             {Side::SW, "SW", -1, -1},
                                             {Side::S, "S", 0, -1},
                                             {Side::SE, "SE", 1, -1}}};

const SideInfo& InfoOf(Side side) { return kSides[static_cast<std::size_t>(side)]; }

// Along one axis: a box [lo, hi] in pixels from a point at p units.
struct Span {
  double p, lo, hi;
};

// Whether two spans are apart at every scale from s to kMaxGrowth s. With
// b's point after a's, they are apart at a scale when b's span lies after
// a's, which holds from some scale on, or when it lies before, which holds
// up to some scale; the two never meet in between.
bool ApartAlong(Span a, Span b, double s) {
  const double d = b.p - a.p;
  const double big = s * kMaxGrowth;
  if (d == 0) return a.hi <= b.lo || b.hi <= a.lo;
  if (d < 0) std::swap(a, b);
  const double ad = std::abs(d);
  return ad * s + b.lo >= a.hi || ad * big + b.hi <= a.lo;
}

// Whether a segment (pixels) crosses a box (pixels): Liang and Barsky's
// clipping of the segment's parameter to the box's four edges (Y.-D. Liang,
// B. A. Barsky, "A New Concept and Method for Line Clipping", ACM
// Transactions on Graphics 3 (1984) 1-22).
bool Crosses(Pt a, Pt b, const BoxPx& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const std::array<std::pair<double, double>, 4> edges = {
      {{-dx, a.x - box.left}, {dx, box.right - a.x}, {-dy, a.y - box.bottom}, {dy, box.top - a.y}}};
  for (const auto& [p, q] : edges) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

}  // namespace

double RingGapPx(int ring) { return kLabelGapPx + kRingStepPx * (std::clamp(ring, 1, kRings) - 1); }

BoxPx LabelBoxPx(Placement placement, SizePx size) {
  const SideInfo& info = InfoOf(placement.side);
  const double gap = RingGapPx(placement.ring);
  BoxPx box;
  if (info.dx > 0) {
    box.left = gap, box.right = gap + size.width;
  } else if (info.dx < 0) {
    box.left = -gap - size.width, box.right = -gap;
  } else {
    box.left = -size.width / 2, box.right = size.width / 2;
  }
  if (info.dy > 0) {
    box.bottom = gap, box.top = gap + size.height;
  } else if (info.dy < 0) {
    box.bottom = -gap - size.height, box.top = -gap;
  } else {
    box.bottom = -size.height / 2, box.top = size.height / 2;
  }
  return box;
}

BoxPx MarkBoxPx() { return {-kMarkReachPx, -kMarkReachPx, kMarkReachPx, kMarkReachPx}; }

std::string PlacementCode(Placement placement) {
  return InfoOf(placement.side).code + std::to_string(std::clamp(placement.ring, 1, kRings));
}

std::optional<Placement> ParsePlacementCode(std::string_view code) {
  if (code.size() < 2 || code.size() > 3) return std::nullopt;
  const char digit = code.back();
  if (digit < '1' || digit > '0' + kRings) return std::nullopt;
  code.remove_suffix(1);
  for (const SideInfo& info : kSides)
    if (code == info.code) return Placement{info.side, digit - '0'};
  return std::nullopt;
}

bool ApartAtEveryScale(const Anchored& a, const Anchored& b, Scales smallest) {
  return ApartAlong({a.at.x, a.box.left, a.box.right}, {b.at.x, b.box.left, b.box.right},
                    smallest.x) ||
         ApartAlong({a.at.y, a.box.bottom, a.box.top}, {b.at.y, b.box.bottom, b.box.top},
                    smallest.y);
}

bool InsideAtEveryScale(const Anchored& a, const Frame& frame, Scales smallest) {
  // Pixels from the frame's lower left corner at the smallest scale; the
  // frame grows with the scale at least as fast as the box moves.
  constexpr double kSlackPx = 1e-6;
  if (!frame.contains(a.at)) return false;
  const double x = (a.at.x - frame.left) * smallest.x, y = (a.at.y - frame.bottom) * smallest.y;
  return x + a.box.left >= -kSlackPx && x + a.box.right <= frame.width() * smallest.x + kSlackPx &&
         y + a.box.bottom >= -kSlackPx && y + a.box.top <= frame.height() * smallest.y + kSlackPx;
}

std::vector<Placement> AllPlacements() {
  std::vector<Placement> all;
  for (int ring = 1; ring <= kRings; ++ring)
    for (const SideInfo& info : kSides) all.push_back({info.side, ring});
  return all;
}

bool LabelBoard::free(const Anchored& box) const {
  if (!InsideAtEveryScale(box, frame_, smallest_)) return false;
  for (const Anchored& t : taken_)
    if (!ApartAtEveryScale(box, t, smallest_)) return false;
  return crossings(box, barriers_) == 0;
}

int LabelBoard::crossings(const Anchored& anchored,
                          const std::vector<std::vector<Pt>>& lines) const {
  // In pixels from the frame's corner at the smallest scale.
  const double x = (anchored.at.x - frame_.left) * smallest_.x;
  const double y = (anchored.at.y - frame_.bottom) * smallest_.y;
  const BoxPx box{x + anchored.box.left, y + anchored.box.bottom, x + anchored.box.right,
                  y + anchored.box.top};
  auto px = [this](Pt p) {
    return Pt{(p.x - frame_.left) * smallest_.x, (p.y - frame_.bottom) * smallest_.y};
  };
  int n = 0;
  for (const std::vector<Pt>& line : lines) {
    for (std::size_t i = 1; i < line.size(); ++i) {
      const Pt a = px(line[i - 1]), b = px(line[i]);
      // Most segments lie wholly beside the box.
      if (std::max(a.x, b.x) < box.left || std::min(a.x, b.x) > box.right ||
          std::max(a.y, b.y) < box.bottom || std::min(a.y, b.y) > box.top)
        continue;
      if (Crosses(a, b, box)) ++n;
    }
  }
  return n;
}

PlacedLabel LabelBoard::place(const LabelRequest& request, std::span<const Placement> candidates) {
  const std::vector<Placement> all =
      candidates.empty() ? AllPlacements() : std::vector<Placement>();
  if (candidates.empty()) candidates = all;
  PlacedLabel out{request.at, request.text, request.size, std::nullopt, {}};
  const double toward = std::hypot(request.toward.x, request.toward.y);
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Placement c = candidates[i];
    // Each ring costs more than any number of the rest can make up for
    // within the ring below it, but for the lines crossed.
    double cost = 100.0 * (c.ring - 1) + 0.001 * static_cast<double>(i);
    if (toward > 0) {
      const SideInfo& info = InfoOf(c.side);
      const double cosine = (info.dx * request.toward.x + info.dy * request.toward.y) /
                            (toward * std::hypot(info.dx, info.dy));
      cost += 3.0 * (1.0 - cosine);
    }
    if (cost >= best) continue;
    const Anchored box{request.at, LabelBoxPx(c, request.size)};
    if (!free(box)) continue;
    cost += 20.0 * crossings(box, lines_);
    if (cost < best) {
      best = cost;
      out.placement = c;
    }
  }
  if (out.placement) {
    taken_.push_back(out.box());
  } else {
    out.leftOut = kNoRoom;
  }
  return out;
}

std::vector<std::string> LabelProblems(std::span<const PlacedLabel> labels, const Frame& frame,
                                       Scales smallest, std::span<const Pt> marks) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const PlacedLabel& a = labels[i];
    if (!a.placement) continue;
    if (!InsideAtEveryScale(a.box(), frame, smallest))
      problems.push_back(a.text + " lies outside the plot");
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      if (labels[j].placement && !ApartAtEveryScale(a.box(), labels[j].box(), smallest))
        problems.push_back(a.text + " covers " + labels[j].text);
    for (const Pt& m : marks)
      if (!ApartAtEveryScale(a.box(), {m, MarkBoxPx()}, smallest))
        problems.push_back(a.text + " covers a mark");
  }
  return problems;
}

}  // namespace skarvel::plot
