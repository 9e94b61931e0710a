// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/layouts/track.h"

namespace skarvel::kivtletk3 {

// No picture and the toolkit's own background and font.
constinit const WindowSpec kWindow{
    .id = WindowId::Track,
    .name = "kivtletk3",
    .caption = "Kiv TLE/TRACK",
    .called = "track window",
    .left = 1710,
    .top = 1200,
    .width = 6900,
    .height = 5475,
    .back = std::nullopt,
    .controls = kControls,
};

}  // namespace skarvel::kivtletk3
