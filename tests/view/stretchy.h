// SPDX-License-Identifier: GPL-3.0-or-later
// A window of the view's tests that can be resized: a fixed name box, a
// multi-line box that grows down, a plot that grows both ways and a table
// that grows across, opening beside the main window; with the program's
// three windows before it in a registry of its own.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "model/layout.h"
#include "model/window_set.h"

namespace skarvel::stretchy {

inline constexpr WindowId kId = static_cast<WindowId>(3);

inline constexpr std::string_view kColumns[] = {"Name", "Marks"};

// clang-format off
inline constexpr std::array<ControlSpec, 4> kControls = {{
    {.name = "Name", .kind = Kind::TextBox, .left = 60, .top = 60, .width = 1200, .height = 315, .text = "GALAXY 3C", .tabIndex = 0},
    {.name = "Notes", .kind = Kind::TextBox, .left = 60, .top = 420, .width = 1200, .height = 600, .text = "", .multiLine = true, .tabIndex = 1, .follow = {.bottom = 1}},
    {.name = "Plot", .kind = Kind::Series, .left = 1320, .top = 60, .width = 1020, .height = 960, .tabIndex = 2, .equalAxes = true, .follow = {.right = 1, .bottom = 1}},
    {.name = "List", .kind = Kind::Table, .left = 60, .top = 1080, .width = 2280, .height = 600, .tabIndex = 3, .columns = kColumns, .follow = {.top = 1, .right = 1, .bottom = 1}},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) { return FindControl(kId, kControls, name); }

inline constexpr ControlRef Name = ref("Name");
inline constexpr ControlRef Notes = ref("Notes");
inline constexpr ControlRef Plot = ref("Plot");
inline constexpr ControlRef List = ref("List");

// Its layout size, and its smallest: 2400 by 1740 twips (160 by 116
// pixels), down to 1800 by 1440.
extern const WindowSpec kWindow;

// The program's registry with this window as its fourth row.
std::span<const WindowRow> Registry();

}  // namespace skarvel::stretchy
