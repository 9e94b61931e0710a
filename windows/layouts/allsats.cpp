// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/layouts/allsats.h"

namespace skarvel::allsats {

constinit const WindowSpec kWindow{
    .id = kId,
    .name = "allsats",
    .caption = "ALL SATELLITES",
    .left = 300,
    .top = 900,
    .width = 18600,
    .height = 7260,
    .back = std::nullopt,
    .controls = kControls,
    // Resized, the summary and the table grow with it; below 600 by 300
    // pixels it scrolls.
    .resizable = true,
    .minWidth = 9000,
    .minHeight = 4500,
    .opens = Opening::BesideFirst,
};

}  // namespace skarvel::allsats
