// SPDX-License-Identifier: GPL-3.0-or-later
// A window that exists only in the tests, to show that a window takes one
// folder and one registry row: a counter with its button and timer, a plot
// and a table, with the program's three windows before it in a registry of
// the tests' own.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "model/layout.h"
#include "model/window_set.h"

namespace skarvel::tiny {

// Its row follows the program's three.
inline constexpr WindowId kId = static_cast<WindowId>(3);

struct Vars {
  int clicks = 0;
};

inline constexpr std::string_view kColumns[] = {"Name", "West longitude"};

// clang-format off
inline constexpr std::array<ControlSpec, 5> kControls = {{
    {.name = "Count",
     .kind = Kind::TextBox,
     .left = 120,
     .top = 120,
     .width = 1200,
     .height = 315,
     .text = "none",
     .tabIndex = 0},
    {.name = "Bump",
     .kind = Kind::Button,
     .left = 1440,
     .top = 120,
     .width = 900,
     .height = 315,
     .text = "Bump",
     .tabIndex = 1},
    {.name = "Tick", .kind = Kind::Timer, .interval = 1000},
    {.name = "Plot",
     .kind = Kind::Series,
     .left = 120,
     .top = 600,
     .width = 3000,
     .height = 3000,
     .tabIndex = 2,
     .equalAxes = true},
    {.name = "List",
     .kind = Kind::Table,
     .left = 3240,
     .top = 600,
     .width = 3600,
     .height = 3000,
     .tabIndex = 3,
     .columns = kColumns},
}};
// clang-format on

consteval ControlRef ref(std::string_view name) { return FindControl(kId, kControls, name); }

inline constexpr ControlRef Count = ref("Count");
inline constexpr ControlRef Bump = ref("Bump");
inline constexpr ControlRef Tick = ref("Tick");
inline constexpr ControlRef Plot = ref("Plot");
inline constexpr ControlRef List = ref("List");

// What the load handler puts into the plot and the table.
std::vector<SeriesLine> PlotLines();
std::vector<TableRow> ListRows();

extern const WindowSpec kWindow;
extern const WindowBehaviour kBehaviour;

// The program's registry with this window as its fourth row.
std::span<const WindowRow> Registry();

}  // namespace skarvel::tiny
