// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/tiny/tiny.h"

#include <string>

#include "windows/registry.h"

namespace skarvel::tiny {

namespace {

Vars& VarsOfTiny(WindowSet& ws) { return VarsOf<Vars>(ws, kId); }

void Load(WindowSet& ws) { ws.setText(Count, "0"); }

void Bump_Click(WindowSet& ws) {
  Vars& v = VarsOfTiny(ws);
  ws.setText(Count, std::to_string(++v.clicks));
}

constexpr EventBinding kEvents[] = {
    {Bump, Event::Click, Bump_Click},
    {Tick, Event::Timer, Bump_Click},
};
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

std::span<const WindowRow> Registry() {
  static const std::array<WindowRow, 4> rows = [] {
    const std::span<const WindowRow> program = skarvel::Registry();
    return std::array<WindowRow, 4>{
        program[0], program[1], program[2],
        WindowRow{.id = kId,
                  .layout = &kWindow,
                  .behaviour = &kBehaviour,
                  .closing = Closing::ItselfOnly,
                  .makeVars = MakeVars<Vars>}};
  }();
  return rows;
}

}  // namespace skarvel::tiny
