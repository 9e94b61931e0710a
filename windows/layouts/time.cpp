// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/layouts/time.h"

namespace skarvel::kivtime {

// The picture covers the window from its top-left corner; the background
// colour shows where it does not reach. The toolkit's own font.
constinit const WindowSpec kWindow{
    .id = WindowId::Time,
    .name = "kivtime",
    .caption = "KIV TIME CONVERTER",
    .called = "time window",
    .left = 4710,
    .top = 840,
    .width = 4620,
    .height = 6210,
    .back = Rgb{255, 255, 128},
    .pictureWidth = 535,
    .pictureHeight = 373,
    .controls = kControls,
};

}  // namespace skarvel::kivtime
