// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/layouts/fetch.h"

namespace skarvel::fetch {

// 12000 by 7680 twips: 800 by 512 pixels at 96 dots an inch, which a 1366 by
// 768 screen holds with the window's frame and a panel.
constinit const WindowSpec kWindow{
    .id = kId,
    .name = "fetch",
    .caption = "FETCH SATELLITES",
    .called = "fetch window",
    .left = 600,
    .top = 600,
    .width = 12000,
    .height = 7680,
    .back = std::nullopt,
    .controls = kControls,
    // Resized, the status line and the table grow with it; below 600 by 300
    // pixels it scrolls.
    .resizable = true,
    .minWidth = 9000,
    .minHeight = 4500,
    .opens = Opening::BesideFirst,
};

}  // namespace skarvel::fetch
