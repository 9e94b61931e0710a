// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the sky track window with the real propagator, on the
// samples with GALAXY 3C (inclined 3.9 degrees) selected: the once-a-second
// figures, the main window's aim mark, the day's track, extremes and plan as
// the window makes them, and the outage search with its table and plot.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "model/clock_source.h"
#include "model/window_set.h"
#include "values/date_serial.h"
#include "windows/layouts/main.h"
#include "windows/layouts/skytrack.h"
#include "windows/main/fixed_aim.h"
#include "windows/registry/registry.h"
#include "windows/skytrack/figures.h"
#include "windows/skytrack/state.h"

namespace {

namespace fs = std::filesystem;
using namespace skarvel;

// The samples in a scratch directory, made the current one while the window
// set starts (it reads the files there), the previous one restored after.
class SkySystem {
 public:
  SkySystem() {
    const fs::path previous = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "skarvel-bench-sky-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    for (const char* name : {"defaults.txt", "tvro.tle"})
      fs::copy_file(fs::path(SKARVEL_SAMPLES) / name, dir_ / name);
    fs::current_path(dir_);
    ws.start();
    ws.userScroll(kivtle::VScroll1, 3);
    advance(2000);
    ws.userClick(kivtle::gosky);
    advance(1000);
    fs::current_path(previous);
  }
  ~SkySystem() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::optional<std::string> unready() {
    if (!ws.loaded(WindowId::Sky)) return "the sky window is not loaded";
    if (ws.peek(skytrack::PLAN).rows.size() < 2) return "the plan has no re-pointing";
    if (ws.peek(skytrack::OUTAGES).rows.size() < 2) return "no outages were found";
    return std::nullopt;
  }
  void advance(std::int64_t ms) { RunVirtual(ws, clock, ms); }
  // The clock a second on, without running the timers.
  void nextSecond() { clock.advanceTo(clock.monotonicMs() + 1000); }

  VirtualClock clock{MakeSerial(2026, 8, 8, 21, 0, 0)};
  WindowSet ws{Registry(), clock};

 private:
  fs::path dir_;
};

template <class Step>
void OnSky(benchmark::State& state, Step step) {
  SkySystem s;
  if (const auto why = s.unready()) {
    state.SkipWithError(why->c_str());
    return;
  }
  for (auto _ : state) step(s);
}

// Budget 50 us: the window's once-a-second figures (the present direction,
// range, the fixed-slot aim and the angle, the loss, the skew, the magnetic
// azimuth, the motor angle and its bytes, the present dot on the plot), each
// at the next second.
void BM_SkyWindowNow(benchmark::State& state) {
  OnSky(state, [](SkySystem& s) {
    s.nextSecond();
    skytrack::UpdateNow(s.ws);
  });
}
BENCHMARK(BM_SkyWindowNow)->Unit(benchmark::kMicrosecond);

// What the main window's timer adds each second, whether or not the sky
// window has been shown: the true direction against the fixed-slot aim.
void BM_MainAimMark(benchmark::State& state) {
  OnSky(state, [](SkySystem& s) {
    s.nextSecond();
    kivtle::MarkFixedAim(s.ws);
  });
}
BENCHMARK(BM_MainAimMark)->Unit(benchmark::kMicrosecond);

// Budget 3 ms: the day's track, extremes, re-peak plan and fixed aim, with
// the next 1 dB time, the tables and the plot, as the window makes them.
void BM_SkyWindowDay(benchmark::State& state) {
  OnSky(state, [](SkySystem& s) {
    s.nextSecond();
    skytrack::UpdateDay(s.ws);
  });
}
BENCHMARK(BM_SkyWindowDay)->Unit(benchmark::kMicrosecond);

// The outage search over 365 days with its table and plot, made only when
// the satellite, the site or the dish changes.
void BM_SkyWindowOutages(benchmark::State& state) {
  OnSky(state, [](SkySystem& s) {
    VarsOf<skytrack::Vars>(s.ws, WindowId::Sky).outagesMade = false;
    skytrack::UpdateOutages(s.ws);
  });
}
BENCHMARK(BM_SkyWindowOutages)->Unit(benchmark::kMillisecond);

}  // namespace
