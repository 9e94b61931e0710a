// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program: the three windows in Qt 6 Widgets, mirroring the
// window model and driven by the computer's clock.
#pragma once

#include <functional>
#include <optional>

#include "values/date_serial.h"

class QApplication;

namespace skarvel::view {

class Session;

// The desktop program's set-up, which the program and its measurements
// (bench/desktop_driver.cpp) share: Qt's attributes, the application with
// its name, style and quit rule, the clock and the session, started in the
// current directory. Then runs body (the program's runs the event loop) and
// returns its status. With a clock, the local time starts there and runs on
// in real time; without, it is the computer's.
int RunSession(int argc, char** argv, std::optional<DateSerial> clock,
               const std::function<int(QApplication& app, Session& session)>& body);

// Runs the desktop program until the close cascade has closed every window.
// "--screenshots DIR" among the arguments saves a picture of each window into
// DIR (main.png, allsats.png, allsats-small.png, track.png, time.png,
// sky.png, sky-small.png: the two new windows also at their smallest) and
// ends the
// program: with status 2 when DIR is no directory or takes no file, 1 when a
// picture cannot be written. "--open ITEMS" chooses the main window's menu
// items ITEMS (names separated by commas, as the driver's click names them:
// gosky,goallsats) a second after the start, as the user does.
int RunDesktop(int argc, char** argv, std::optional<DateSerial> clock);

}  // namespace skarvel::view
