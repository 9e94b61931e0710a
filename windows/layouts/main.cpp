// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/layouts/main.h"

namespace skarvel::kivtle {

constinit const WindowSpec kWindow{
    .id = WindowId::Main,
    .name = "KIVTLE",
    .caption = "SKARVEL",
    .called = "main window",
    .left = 270,
    .top = 720,
    .width = 9300,
    .height = 6330,
    .back = kWindowBack,
    .pictureWidth = 640,  // a decorative picture in 256 colours covers the background
    .pictureHeight = 438,
    .fontFace = "MS Sans Serif",
    .controls = kControls,
};

}  // namespace skarvel::kivtle
