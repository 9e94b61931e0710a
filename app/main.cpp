// SPDX-License-Identifier: GPL-3.0-or-later
// skarvel: the desktop program, or with --headless the scripted driver.
//
//   skarvel [--clock "YYYY-MM-DD HH:MM:SS"] [-platform NAME]
//   skarvel --headless [--clock "YYYY-MM-DD HH:MM:SS"] [SCRIPT]
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/headless.h"
#include "driver/driver.h"
#include "model/clock_source.h"

#ifdef SKARVEL_HAVE_GUI
#include <sys/stat.h>
#include <xcb/xcb.h>

#include <cstdlib>

#include "app/display_check.h"
#include "view/desktop.h"
#endif

namespace {

constexpr std::string_view kUsage =
    "usage: skarvel [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
    "       skarvel --headless [--clock \"YYYY-MM-DD HH:MM:SS\"] [SCRIPT]\n";

// Standard error and output through the C streams: the desktop program
// makes no iostreams.
int Usage(std::string_view problem) {
  std::fprintf(stderr, "skarvel: %.*s\n%.*s", static_cast<int>(problem.size()), problem.data(),
               static_cast<int>(kUsage.size()), kUsage.data());
  return 2;
}

#ifdef SKARVEL_HAVE_GUI
std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// Whether the display Qt would use can be opened, tried the way Qt's own
// platforms connect: xcb_connect for X, the socket for Wayland.
std::optional<std::string> NoDisplay(const std::optional<std::string>& platform) {
  const skarvel::app::DisplaySettings settings{.platformArgument = platform,
                                               .qpaPlatform = Env("QT_QPA_PLATFORM"),
                                               .display = Env("DISPLAY"),
                                               .waylandDisplay = Env("WAYLAND_DISPLAY"),
                                               .runtimeDir = Env("XDG_RUNTIME_DIR"),
                                               .sessionType = Env("XDG_SESSION_TYPE")};
  const skarvel::app::DisplayProbes probes{
      [](const std::string& display) {
        xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
        const bool answers = xcb_connection_has_error(c) == 0;
        xcb_disconnect(c);  // also frees a connection that failed
        return answers;
      },
      [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
      }};
  return skarvel::app::NoDisplayReason(settings, probes);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::optional<skarvel::DateSerial> clock;
  std::optional<std::string> script;
  std::optional<std::string> platform;  // Qt's -platform, which Qt reads from the arguments itself
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--clock") {
      if (i + 1 >= argc) return Usage("--clock needs a date and time");
      clock = skarvel::driver::ParseClock(argv[++i]);
      if (!clock) return Usage("--clock takes a local date and time as \"YYYY-MM-DD HH:MM:SS\"");
#ifdef SKARVEL_HAVE_GUI
    } else if (arg == "--screenshots" && !headless) {
      // Saves a picture of each window into the directory and ends; the
      // desktop program reads it from the arguments itself.
      if (i + 1 >= argc) return Usage("--screenshots needs a directory");
      ++i;
    } else if (arg == "--open" && !headless) {
      // Chooses these items of the main window's menus once it shows
      // (scripts/window_fit.sh); the desktop program reads them itself.
      if (i + 1 >= argc) return Usage("--open needs menu items, as in gosky,goallsats");
      ++i;
    } else if ((arg == "-platform" || arg == "--platform") && !headless) {
      if (i + 1 >= argc) return Usage(std::string(arg) + " needs the name of a Qt platform");
      platform = argv[++i];
#endif
    } else if (arg == "--help" || arg == "-h") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      return 0;
    } else if (headless && !script && !arg.starts_with("-")) {
      script = std::string(arg);
    } else {
      return Usage("unknown argument \"" + std::string(arg) + "\"");
    }
  }

  if (!headless) {
#ifdef SKARVEL_HAVE_GUI
    if (const std::optional<std::string> reason = NoDisplay(platform)) {
      const std::string message = skarvel::app::NoDisplayMessage(*reason);
      std::fwrite(message.data(), 1, message.size(), stderr);
      return 2;
    }
    return skarvel::view::RunDesktop(argc, argv, clock);
#else
    return Usage("this build has no desktop windows; use --headless");
#endif
  }

  if (script) {
    std::ifstream file(*script, std::ios::binary);
    if (!file) return Usage("cannot open the script \"" + *script + "\"");
    return skarvel::app::RunHeadless(&file, clock);
  }
  return skarvel::app::RunHeadless(nullptr, clock);
}
