// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the desktop windows can have a display, decided before Qt starts:
// without one Qt's platform start-up aborts with its own advice, so the
// program says in its words what is missing and points to --headless.
//
// Qt picks its platform plugin from the -platform argument, else from
// QT_QPA_PLATFORM, else (Qt 6.4 on Linux) "xcb", tried after "wayland" when
// WAYLAND_DISPLAY is set or XDG_SESSION_TYPE is "wayland". Each of these may
// be a list ("wayland;xcb"), and each name may carry options after a colon
// ("vnc:size=800x600"); Qt tries the names in turn. Only xcb and the wayland
// plugins need a display server; the others (offscreen, minimal, vnc,
// eglfs, linuxfb, ...) are left to Qt.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skarvel::app {

// What the start-up knows: each nullopt when not given or not set.
struct DisplaySettings {
  // The word after -platform or --platform.
  std::optional<std::string> platformArgument = std::nullopt;
  // The environment variables of the same names.
  std::optional<std::string> qpaPlatform = std::nullopt;     // QT_QPA_PLATFORM
  std::optional<std::string> display = std::nullopt;         // DISPLAY
  std::optional<std::string> waylandDisplay = std::nullopt;  // WAYLAND_DISPLAY
  std::optional<std::string> runtimeDir = std::nullopt;      // XDG_RUNTIME_DIR
  std::optional<std::string> sessionType = std::nullopt;     // XDG_SESSION_TYPE
};

// The platform names Qt tries, in order, without their options.
std::vector<std::string> PlatformCandidates(const DisplaySettings& settings);

// How a display is tried; the caller connects for real.
struct DisplayProbes {
  std::function<bool(const std::string& display)> x11Answers;    // an X server takes a client
  std::function<bool(const std::string& path)> waylandSocketIs;  // path is a socket
};

// nullopt when one of the candidates has its display, or needs none that
// can be tried beforehand; otherwise why none can be opened, one reason a
// display tried, joined by "; ": "DISPLAY is not set; WAYLAND_DISPLAY is
// not set".
std::optional<std::string> NoDisplayReason(const DisplaySettings& settings,
                                           const DisplayProbes& probes);

// The lines for standard error when reason says why there is no display.
std::string NoDisplayMessage(std::string_view reason);

}  // namespace skarvel::app
