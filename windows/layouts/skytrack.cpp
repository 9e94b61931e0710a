// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/layouts/skytrack.h"

namespace skarvel::skytrack {

// The toolkit's own background and font.
constinit const WindowSpec kWindow{
    .id = WindowId::Sky,
    .name = "sky",
    .caption = "SKY TRACK",
    .left = 900,
    .top = 600,
    .width = 24240,
    .height = 10800,
    .back = std::nullopt,
    .controls = kControls,
};

}  // namespace skarvel::skytrack
