// SPDX-License-Identifier: GPL-3.0-or-later
// The display check before Qt starts: which platforms Qt would try, and for
// each surrounding whether a display can be opened, or why not. The probes
// are stand-ins that answer as the case says; the binary's own runs are in
// tests/driver/start_bad_input_test.cpp.
#include "app/display_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace skarvel::app {
namespace {

TEST(DisplayCheck, QtTriesTheArgumentThenTheVariableThenItsDefault) {
  const struct {
    const char* name;
    DisplaySettings settings;
    std::vector<std::string> candidates;
  } kCases[] = {
      {"nothing set", {}, {"xcb"}},
      {"a Wayland display set", {.waylandDisplay = "wayland-1"}, {"wayland", "xcb"}},
      {"a Wayland session", {.sessionType = "wayland"}, {"wayland", "xcb"}},
      {"an X session", {.sessionType = "x11"}, {"xcb"}},
      {"the variable", {.qpaPlatform = "offscreen", .waylandDisplay = "wayland-1"}, {"offscreen"}},
      {"an empty variable is no variable", {.qpaPlatform = ""}, {"xcb"}},
      {"a list with options", {.qpaPlatform = "vnc:size=800x600;xcb"}, {"vnc", "xcb"}},
      {"the argument before the variable",
       {.platformArgument = "xcb", .qpaPlatform = "offscreen"},
       {"xcb"}},
      {"empty names of a list are dropped", {.qpaPlatform = ";wayland-egl;;"}, {"wayland-egl"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlatformCandidates(c.settings), c.candidates);
  }
}

struct DisplayCase {
  const char* name;
  DisplaySettings settings;
  std::set<std::string> xServers;  // the DISPLAY values an X server answers at
  std::set<std::string> sockets;   // the paths that are sockets
  std::optional<std::string> reason;
};

// clang-format off
const DisplayCase kDisplayCases[] = {
    {"nothing set", {}, {}, {}, "DISPLAY is not set; WAYLAND_DISPLAY is not set"},
    {"an X server that answers", {.display = ":0"}, {":0"}, {}, std::nullopt},
    {"an X server that does not answer", {.display = ":93"}, {":0"}, {},
     "no X server answers at DISPLAY \":93\"; WAYLAND_DISPLAY is not set"},
    {"an empty DISPLAY", {.display = ""}, {""}, {}, "DISPLAY is not set; WAYLAND_DISPLAY is not set"},
    {"a Wayland socket in the runtime folder",
     {.waylandDisplay = "wayland-1", .runtimeDir = "/run/user/1000"}, {}, {"/run/user/1000/wayland-1"},
     std::nullopt},
    {"a Wayland display whose socket is missing, and no X",
     {.waylandDisplay = "wayland-1", .runtimeDir = "/run/user/1000"}, {}, {"/run/user/1000/wayland-0"},
     "there is no Wayland socket \"/run/user/1000/wayland-1\"; DISPLAY is not set"},
    {"a missing Wayland socket, with X to fall back on",
     {.display = ":0", .waylandDisplay = "wayland-1", .runtimeDir = "/run/user/1000"}, {":0"}, {},
     std::nullopt},
    {"a Wayland display given as a path", {.waylandDisplay = "/tmp/w"}, {}, {"/tmp/w"}, std::nullopt},
    {"a Wayland display with no runtime folder", {.waylandDisplay = "wayland-1"}, {}, {"wayland-1"},
     "XDG_RUNTIME_DIR is not set, which holds the Wayland socket \"wayland-1\"; DISPLAY is not set"},
    {"a Wayland session without WAYLAND_DISPLAY uses wayland-0",
     {.runtimeDir = "/run/user/7", .sessionType = "wayland"}, {}, {"/run/user/7/wayland-0"},
     std::nullopt},
    {"a Wayland session without a socket",
     {.runtimeDir = "/run/user/7", .sessionType = "wayland"}, {}, {},
     "WAYLAND_DISPLAY is not set, and there is no Wayland socket \"/run/user/7/wayland-0\"; "
     "DISPLAY is not set"},
    {"offscreen needs no display", {.qpaPlatform = "offscreen"}, {}, {}, std::nullopt},
    {"minimal needs no display", {.platformArgument = "minimal"}, {}, {}, std::nullopt},
    {"vnc with options needs no display", {.qpaPlatform = "vnc:size=640x480"}, {}, {}, std::nullopt},
    {"a platform Qt alone knows is left to it", {.qpaPlatform = "eglfs"}, {}, {}, std::nullopt},
    {"xcb asked for without a display", {.qpaPlatform = "xcb"}, {}, {}, "DISPLAY is not set"},
    {"the argument wins over offscreen", {.platformArgument = "xcb", .qpaPlatform = "offscreen"},
     {}, {}, "DISPLAY is not set"},
    {"the argument offscreen wins over xcb", {.platformArgument = "offscreen", .qpaPlatform = "xcb"},
     {}, {}, std::nullopt},
    {"a list that ends in offscreen", {.qpaPlatform = "xcb;offscreen"}, {}, {}, std::nullopt},
    {"a list of two display servers, neither there",
     {.qpaPlatform = "wayland;xcb", .runtimeDir = "/r"}, {}, {},
     "WAYLAND_DISPLAY is not set, and there is no Wayland socket \"/r/wayland-0\"; DISPLAY is not set"},
    {"wayland-egl is a Wayland platform too", {.qpaPlatform = "wayland-egl", .runtimeDir = "/r"},
     {}, {}, "WAYLAND_DISPLAY is not set, and there is no Wayland socket \"/r/wayland-0\""},
    {"the same platform twice is one reason", {.qpaPlatform = "xcb;xcb"}, {}, {}, "DISPLAY is not set"},
    {"a DISPLAY with a control byte is shown escaped", {.display = ":0\x1b"}, {}, {},
     "no X server answers at DISPLAY \":0\\x1B\"; WAYLAND_DISPLAY is not set"},
};
// clang-format on

TEST(DisplayCheck, ADisplayIsFoundOrEveryDisplayTriedSaysWhyNot) {
  for (const DisplayCase& c : kDisplayCases) {
    SCOPED_TRACE(c.name);
    const DisplayProbes probes{
        [&](const std::string& display) { return c.xServers.contains(display); },
        [&](const std::string& path) { return c.sockets.contains(path); }};
    EXPECT_EQ(NoDisplayReason(c.settings, probes), c.reason);
  }
}

TEST(DisplayCheck, TheMessageSaysWhatIsMissingAndWhatToDo) {
  EXPECT_EQ(NoDisplayMessage("DISPLAY is not set"),
            "skarvel: no display could be opened for the windows: DISPLAY is not set.\n"
            "skarvel: start it in a desktop session, or run \"skarvel --headless\" to use it "
            "without windows.\n");
}

}  // namespace
}  // namespace skarvel::app
