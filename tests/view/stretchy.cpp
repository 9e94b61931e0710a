// SPDX-License-Identifier: GPL-3.0-or-later
#include "stretchy.h"

#include "windows/registry/registry.h"

namespace skarvel::stretchy {

constinit const WindowSpec kWindow{
    .id = kId,
    .name = "stretchy",
    .caption = "A window that can be resized",
    .left = 0,
    .top = 0,
    .width = 5520,
    .height = 1740,
    .back = std::nullopt,
    .controls = kControls,
    .resizable = true,
    .minWidth = 4920,
    .minHeight = 1440,
    .opens = Opening::BesideFirst,
};

namespace {
const WindowBehaviour kBehaviour{};
}  // namespace

std::span<const WindowRow> Registry() {
  static const std::array<WindowRow, 4> rows = [] {
    const std::span<const WindowRow> program = skarvel::Registry();
    return std::array<WindowRow, 4>{program[0], program[1], program[2],
                                    WindowRow{.id = kId,
                                              .layout = &kWindow,
                                              .behaviour = &kBehaviour,
                                              .closing = Closing::ItselfOnly}};
  }();
  return rows;
}

}  // namespace skarvel::stretchy
