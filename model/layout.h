// SPDX-License-Identifier: GPL-3.0-or-later
// Layouts as data: each window is a table of its controls, read by the model
// to create its controls and by the desktop view to draw them. Positions and
// sizes are in twips (1440 to the inch).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace skarvel {

// A window: the index of its row in the registry the window set is given.
// The model knows no particular window; the windows layer names its own
// (windows/layouts/window_id.h).
enum class WindowId : std::uint8_t;

// What a window does: its handlers (model/window_set.h).
struct WindowBehaviour;

enum class Kind : std::uint8_t {
  TextBox,
  Label,
  HScrollBar,
  VScrollBar,
  Button,
  MenuTitle,
  MenuItem,
  Timer,
  DriveList,
  DirList,
  FileList,
  Series,  // lines of points, drawn as a plot
  Table,   // rows of cells under column titles, sortable
};

struct Rgb {
  std::uint8_t r, g, b;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

// How a control follows a window that can be resized (WindowSpec::resizable):
// the share, 0 to 1, of the window's growth beyond its layout size (or of
// its shrinking below it, down to its smallest) by which each of the
// control's edges moves. None: the control keeps its place and size;
// {.right = 1, .bottom = 1}: it grows with the window both ways;
// {.left = 1, .right = 1}: it keeps its distance to the right edge; two
// controls side by side share the growth across as {.right = 0.5} and
// {.left = 0.5, .right = 1}.
struct Follow {
  double left = 0, top = 0, right = 0, bottom = 0;
  friend constexpr bool operator==(const Follow&, const Follow&) = default;
};

struct ControlSpec {
  std::string_view name;
  Kind kind;
  int left = 0, top = 0, width = 0, height = 0;                   // twips
  std::string_view text = {};                                     // initial text or caption
  int min = 0, max = 0, smallStep = 1, largeStep = 1, value = 0;  // scroll bars
  int interval = 0;                                               // timers, milliseconds
  std::optional<Rgb> back = {}, fore = {};  // colours; none: the toolkit's own
  double fontPt = 0;                        // 0: the toolkit's standard size
  bool multiLine = false;
  bool scrollBars = false;  // a multi-line box with both scroll bars
  bool visible = true;
  int tabIndex = -1;                               // keyboard focus order; -1 takes no focus
  std::string_view menu = {};                      // a menu item: the name of its title
  bool equalAxes = false;                          // a series: one unit is as long on both axes
  std::span<const std::string_view> columns = {};  // a table: its column titles
  bool cancel = false;  // a button that ESC clicks, anywhere in its window, while it is shown
  // A field as the problem marks name it ("mean motion"; model/marks.h), and
  // the one line its tool tip says: what it shows, and its unit.
  std::string_view called = {};
  std::string_view tip = {};
  Follow follow = {};  // in a window that can be resized
};

// Where a window opens when it is first shown.
enum class Opening : std::uint8_t {
  AtItsPlace,   // at the layout's left and top
  BesideFirst,  // beside the registry's first window (the main window): see model/placement.h
};

struct WindowSpec {
  WindowId id;
  std::string_view name;  // as the driver names it: KIVTLE, kivtime, kivtletk3
  std::string_view caption;
  std::string_view called = {};  // as the problem marks name it: "track window"
  int left, top, width, height;  // client area, twips
  std::optional<Rgb> back;
  int pictureWidth = 0, pictureHeight = 0;  // background picture, pixels
  std::string_view fontFace = {};
  std::span<const ControlSpec> controls;
  // A window the user may resize. Its client area grows and shrinks with it
  // down to minWidth by minHeight twips (0: its layout size either way),
  // below which the area scrolls; each control follows as its Follow says.
  // Its layout size (width, height) is the size it opens at, where the
  // screen has room for it.
  bool resizable = false;
  int minWidth = 0, minHeight = 0;
  Opening opens = Opening::AtItsPlace;
};

// A control's place in twips.
struct TwipsRect {
  int left = 0, top = 0, width = 0, height = 0;
  friend constexpr bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// Where a control of width by height twips (its layout size, or the one
// the model gave it) stands in a client area grown by growWidth and
// growHeight twips beyond its window's layout size (less than 0: shrunk).
// Never narrower or lower than 0.
constexpr TwipsRect FollowedRect(const ControlSpec& c, int width, int height, int growWidth,
                                 int growHeight) {
  auto moved = [](int at, double share, int grow) {
    const double d = share * grow;
    return at + static_cast<int>(d < 0 ? d - 0.5 : d + 0.5);
  };
  const int left = moved(c.left, c.follow.left, growWidth);
  const int top = moved(c.top, c.follow.top, growHeight);
  const int right = moved(c.left + width, c.follow.right, growWidth);
  const int bottom = moved(c.top + height, c.follow.bottom, growHeight);
  return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
}

// The smallest client area of a window, twips: its layout size when it
// cannot be resized or gives no smallest.
constexpr int MinWidthOf(const WindowSpec& w) {
  return w.resizable && w.minWidth > 0 ? w.minWidth : w.width;
}
constexpr int MinHeightOf(const WindowSpec& w) {
  return w.resizable && w.minHeight > 0 ? w.minHeight : w.height;
}

// One control of one window, resolved at compile time from its name.
struct ControlRef {
  WindowId window;
  std::uint16_t index;
  friend constexpr bool operator==(ControlRef, ControlRef) = default;
};

// Finds a control by name in a layout table; a name missing from the table
// fails the build.
template <std::size_t N>
consteval ControlRef FindControl(WindowId window, const std::array<ControlSpec, N>& table,
                                 std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].name == name) return {window, static_cast<std::uint16_t>(i)};
  throw "no control of that name in the layout table";
}

}  // namespace skarvel
