// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tiny/tiny.h"

#include <string>

#include "windows/registry/registry.h"

namespace skarvel::tiny {

namespace {

Vars& VarsOfTiny(WindowSet& ws) { return VarsOf<Vars>(ws, kId); }

void Load(WindowSet& ws) {
  ws.setText(Count, "0");
  ws.setSeries(Plot, PlotLines());
  ws.setTable(List, ListRows());
}

// A double-click on a row shows its name in Count.
void List_DblClick(WindowSet& ws) {
  const int row = ws.activeRow(List);
  ws.setText(Count, "picked " + ws.peek(List).rows[static_cast<std::size_t>(row)][0].text);
}

void Bump_Click(WindowSet& ws) {
  Vars& v = VarsOfTiny(ws);
  ws.setText(Count, std::to_string(++v.clicks));
}

// clang-format off
constexpr EventBinding kEvents[] = {
    {Bump, Event::Click, Bump_Click},
    {Tick, Event::Timer, Bump_Click},
    {List, Event::DblClick, List_DblClick},
};
// clang-format on
static_assert(BindsOnlyItsOwn(kId, kEvents));

}  // namespace

constinit const WindowSpec kWindow{
    .id = kId,
    .name = "tiny",
    .caption = "A window of the tests",
    .left = 600,
    .top = 600,
    .width = 2640,
    .height = 600,
    .back = std::nullopt,
    .controls = kControls,
};

const WindowBehaviour kBehaviour{.load = Load, .events = kEvents};

std::vector<SeriesLine> PlotLines() {
  return {
      {.name = "track",
       .style = LineStyle::Line,
       .points = {{0, 0, "0h"}, {4, 2, "6h"}, {8, 0, "12h"}, {4, -2, "18h"}}},
      {.name = "horizon", .style = LineStyle::Dashed, .points = {{-10, -5, ""}, {10, -5, ""}}},
      {.name = "now", .style = LineStyle::Dots, .points = {{4, 2, "said \"now\", at 6h"}}},
      {.name = "extremes, both", .style = LineStyle::Marks, .points = {{0, 0, ""}, {8, 0, ""}}},
  };
}

std::vector<TableRow> ListRows() {
  return {
      {{"AMC-6", {}}, {"72", 72.0}},
      {{"GALAXY 3C", {}}, {"95", 95.0}},
      {{"ANIK F1R, \"spare\"", {}}, {"107.3", 107.3}},
      {{"SES-1", {}}, {"101", 101.0}},
  };
}

std::span<const WindowRow> Registry() {
  static const std::array<WindowRow, 4> rows = [] {
    const std::span<const WindowRow> program = skarvel::Registry();
    return std::array<WindowRow, 4>{program[0], program[1], program[2],
                                    WindowRow{.id = kId,
                                              .layout = &kWindow,
                                              .behaviour = &kBehaviour,
                                              .closing = Closing::ItselfOnly,
                                              .makeVars = MakeVars<Vars>}};
  }();
  return rows;
}

}  // namespace skarvel::tiny
