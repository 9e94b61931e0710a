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
    .width = 20340,
    .height = 10500,
    .back = std::nullopt,
    .controls = kControls,
    // Resized, the plots and the tables between the left column and the
    // installation column share the room; below 1320 by 600 pixels it
    // scrolls: narrower, the plots would have too little room for their
    // numbers (a station-kept satellite's azimuths in hundredths, the sun
    // plot's quarter hours).
    .resizable = true,
    .minWidth = 19800,
    .minHeight = 9000,
    .opens = Opening::BesideFirst,
};

}  // namespace skarvel::skytrack
