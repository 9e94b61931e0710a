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
};

}  // namespace skarvel::allsats
