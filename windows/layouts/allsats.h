// SPDX-License-Identifier: GPL-3.0-or-later
// Layout of the ALL SATELLITES window: a search box, a summary line and the
// sortable table of every catalogue entry, refreshed by a one-minute timer.
#pragma once

#include <array>
#include <string_view>

#include "model/layout.h"
#include "windows/layouts/window_id.h"

namespace skarvel::allsats {

inline constexpr WindowId kId = WindowId::AllSats;

// The table's columns, in order.
// clang-format off
inline constexpr std::string_view kColumns[] = {
    "Name", "Number", "Longitude", "Azimuth", "Elevation", "Magnetic azimuth", "Inclination",
    "Age (days)", "Skew", "Motor angle", "Motor command", "Marks"};
// clang-format on

// Figures are computed anew once a minute.
inline constexpr int kRefreshMs = 60'000;

// clang-format off
inline constexpr std::array<ControlSpec, 5> kControls = {{
    {.name = "Label1",
     .kind = Kind::Label,
     .left = 120,
     .top = 120,
     .width = 900,
     .height = 315,
     .text = "Search"},
    {.name = "search",
     .kind = Kind::TextBox,
     .left = 1080,
     .top = 90,
     .width = 3000,
     .height = 345,
     .text = "",
     .tabIndex = 0},
    {.name = "summary",
     .kind = Kind::Label,
     .left = 4200,
     .top = 120,
     .width = 14280,
     .height = 630,
     .text = "",
     .follow = {.right = 1}},
    {.name = "List",
     .kind = Kind::Table,
     .left = 120,
     .top = 900,
     .width = 18360,
     .height = 6240,
     .tabIndex = 1,
     .columns = kColumns,
     .follow = {.right = 1, .bottom = 1}},
    {.name = "Minute", .kind = Kind::Timer, .interval = kRefreshMs},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) { return FindControl(kId, kControls, name); }

inline constexpr ControlRef search = ref("search");
inline constexpr ControlRef summary = ref("summary");
inline constexpr ControlRef List = ref("List");
inline constexpr ControlRef Minute = ref("Minute");

extern const WindowSpec kWindow;

}  // namespace skarvel::allsats
