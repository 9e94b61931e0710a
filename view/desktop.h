// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: the three windows in Qt 6 Widgets, mirroring the
// window model and driven by the computer's clock.
#pragma once

#include <optional>

#include "values/date_serial.h"

namespace skarvel::view {

// Runs the desktop program until the close cascade has closed every window.
// With a clock, the local time starts there and runs on in real time.
// "--screenshots DIR" among the arguments saves a picture of each window into
// DIR (main.png, track.png, time.png) and ends the program: with status 2 when
// DIR is no directory or takes no file, 1 when a picture cannot be written.
int RunDesktop(int argc, char** argv, std::optional<DateSerial> clock);

}  // namespace skarvel::view
