// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the FETCH SATELLITES window: the group to fetch, FETCH (REFRESH
// once a group is shown, CANCEL while one is fetched), SAVE, a status line,
// and the table of the group's satellites with a tick for each to save; a
// poll timer while a fetch runs. It fits a 1366 by 768 screen, opens beside
// the main window, and may be resized, its table growing with it.
#pragma once

#include <array>
#include <string_view>

#include "model/layout.h"
#include "windows/layouts/window_id.h"

namespace skarvel::fetch {

inline constexpr WindowId kId = WindowId::Fetch;

// The table's columns, in order; the first holds the tick.
// clang-format off
inline constexpr std::string_view kColumns[] = {
    "Save", "Name", "Number", "Longitude", "Inclination", "Elevation", "Age (days)"};
// clang-format on

// The tick of a satellite to save.
inline constexpr std::string_view kTick = "\xE2\x9C\x93";  // U+2713 CHECK MARK

// clang-format off
inline constexpr std::array<ControlSpec, 7> kControls = {{
    {.name = "Label1", .kind = Kind::Label, .left = 120, .top = 120, .width = 780, .height = 315,
     .text = "Group"},
    {.name = "GROUP", .kind = Kind::TextBox, .left = 900, .top = 90, .width = 2100, .height = 345,
     .text = "", .tabIndex = 0, .called = "group",
     .tip = "the GP service's group to fetch, as CelesTrak names it: geo, intelsat, ses ..."},
    {.name = "FETCHNOW", .kind = Kind::Button, .left = 3120, .top = 60, .width = 1440, .height = 405,
     .text = "FETCH", .tabIndex = 1,
     .tip = "asks the GP service for the group; within 2 hours of its last answer, that answer serves"},
    {.name = "SAVE", .kind = Kind::Button, .left = 4680, .top = 60, .width = 1440, .height = 405,
     .text = "SAVE", .tabIndex = 2, .tip = "writes the ticked satellites, at most 299, as a new file"},
    {.name = "status", .kind = Kind::Label, .left = 6240, .top = 60, .width = 5640, .height = 450,
     .text = "", .fontPt = 8.25, .multiLine = true, .follow = {.right = 1}},
    {.name = "List", .kind = Kind::Table, .left = 120, .top = 600, .width = 11760, .height = 6960,
     .tabIndex = 3, .columns = kColumns,
     .tip = "a double-click on a row ticks or unticks it", .follow = {.right = 1, .bottom = 1}},
    // Polls a fetch while it runs; the load stops it (interval 0) until then.
    {.name = "Poll", .kind = Kind::Timer, .interval = 200},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) { return FindControl(kId, kControls, name); }

inline constexpr ControlRef GROUP = ref("GROUP");
inline constexpr ControlRef FETCHNOW = ref("FETCHNOW");
inline constexpr ControlRef SAVE = ref("SAVE");
inline constexpr ControlRef status = ref("status");
inline constexpr ControlRef List = ref("List");
inline constexpr ControlRef Poll = ref("Poll");

extern const WindowSpec kWindow;

}  // namespace skarvel::fetch
