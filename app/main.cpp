// skarvel: the desktop program, or with --headless the scripted driver.
//
//   skarvel [--clock "YYYY-MM-DD HH:MM:SS"]
//   skarvel --headless [--clock "YYYY-MM-DD HH:MM:SS"] [SCRIPT]
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/headless.h"
#include "windows/clock_source.h"
#include "windows/driver.h"

#ifdef SKARVEL_HAVE_GUI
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

}  // namespace

int main(int argc, char** argv) {
  bool headless = false;
  std::optional<skarvel::DateSerial> clock;
  std::optional<std::string> script;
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
    return skarvel::view::RunDesktop(argc, argv, clock);
#else
    return Usage("this build has no desktop windows; use --headless");
#endif
  }

  const skarvel::DateSerial start = clock ? *clock : skarvel::SystemLocalNow();
  if (script) {
    std::ifstream file(*script, std::ios::binary);
    if (!file) return Usage("cannot open the script \"" + *script + "\"");
    return skarvel::app::RunHeadless(&file, start);
  }
  return skarvel::app::RunHeadless(nullptr, start);
}
