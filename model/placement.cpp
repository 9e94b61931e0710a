// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/placement.h"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace skarvel {

namespace {

long long Overlap(const ScreenRect& a, const ScreenRect& b) {
  const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
  const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

// Moved into the screen as far as it fits; a window larger than the screen
// keeps its top left corner on it.
ScreenRect OnScreen(ScreenRect r, const ScreenRect& screen) {
  r.x = std::max(screen.x, std::min(r.x, screen.x + screen.width - r.width));
  r.y = std::max(screen.y, std::min(r.y, screen.y + screen.height - r.height));
  return r;
}

bool Within(const ScreenRect& r, const ScreenRect& screen) {
  return r.x >= screen.x && r.y >= screen.y && r.x + r.width <= screen.x + screen.width &&
         r.y + r.height <= screen.y + screen.height;
}

}  // namespace

ScreenSize FitOnScreen(ScreenSize wanted, const ScreenRect& screen) {
  return {std::min(wanted.width, screen.width), std::min(wanted.height, screen.height)};
}

ScreenRect BesidePlace(const ScreenRect& other, ScreenSize size, const ScreenRect& screen) {
  const int w = size.width, h = size.height;
  // Right, left, below, above; each slid along the other's edge to stay on
  // the screen, but never back over the other window.
  const std::array<ScreenRect, 4> beside = {{{other.x + other.width, other.y, w, h},
                                             {other.x - w, other.y, w, h},
                                             {other.x, other.y + other.height, w, h},
                                             {other.x, other.y - h, w, h}}};
  std::vector<ScreenRect> tries;
  for (std::size_t i = 0; i < beside.size(); ++i) {
    ScreenRect r = beside[i];
    if (i < 2) {
      r.y = OnScreen(r, screen).y;
    } else {
      r.x = OnScreen(r, screen).x;
    }
    tries.push_back(r);
  }
  // Beside the other window, none of them covers it.
  for (const ScreenRect& r : tries)
    if (Within(r, screen)) return r;
  // No room beside it: each place moved onto the screen, and the corners of
  // the screen; the one that hides least of the other.
  std::vector<ScreenRect> onScreen;
  for (const ScreenRect& r : tries) onScreen.push_back(OnScreen(r, screen));
  for (const ScreenRect& r :
       {ScreenRect{screen.x + screen.width - w, screen.y, w, h},
        ScreenRect{screen.x, screen.y, w, h},
        ScreenRect{screen.x + screen.width - w, screen.y + screen.height - h, w, h},
        ScreenRect{screen.x, screen.y + screen.height - h, w, h}})
    onScreen.push_back(OnScreen(r, screen));
  ScreenRect best = onScreen.front();
  long long least = LLONG_MAX;
  for (const ScreenRect& r : onScreen) {
    const long long o = Overlap(r, other);
    if (o < least) least = o, best = r;
  }
  return best;
}

}  // namespace skarvel
