// SPDX-License-Identifier: GPL-3.0-or-later
// Where a new window opens on the screen, and how large: beside the main
// window where the screen has room, else where it hides the least of it;
// never larger than the screen. In the screen's pixels; the desktop
// measures the windows and the screen and moves the window, and the rule is
// here, so that it is the same on every desktop and is tested without one.
#pragma once

namespace skarvel {

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

struct ScreenSize {
  int width = 0, height = 0;
  friend constexpr bool operator==(const ScreenSize&, const ScreenSize&) = default;
};

// The size a window opens at: its wanted size (its frame: the client area,
// the menu bar and the window manager's borders), shrunk to the screen's
// free area where it is larger.
ScreenSize FitOnScreen(ScreenSize wanted, const ScreenRect& screen);

// Where the frame of a window of size opens: right of the other window
// (its frame), else left of it, below it, above it, each aligned with the
// other's top or left edge and moved along that edge to stay on the
// screen, the first of them that lies wholly on the screen's free area
// without covering the other; where none does, the place on the screen
// that covers the least of the other window, in that same order when
// several cover as little.
ScreenRect BesidePlace(const ScreenRect& other, ScreenSize size, const ScreenRect& screen);

}  // namespace skarvel
