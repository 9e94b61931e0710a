// SPDX-License-Identifier: GPL-3.0-or-later
// The headless driver's entry point: its streams on the program's standard
// input, output and error. Kept apart so that no standard stream is made
// (nor the iostreams' locale set up) when the desktop program starts.
#pragma once

#include <iosfwd>
#include <optional>

#include "values/date_serial.h"

namespace skarvel::app {

// Runs the script (standard input when there is none) from the local time
// start (none: now); the exit status of the driver.
int RunHeadless(std::istream* script, std::optional<DateSerial> start);

}  // namespace skarvel::app
