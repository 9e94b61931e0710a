// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the core: the whole system's work for one virtual second,
// the element-set read, and the procedures and conversions it is made of.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "clock/time_zone.h"
#include "model/clock_source.h"
#include "model/window_set.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/format.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/main/calcaim.h"
#include "windows/main/catalogue.h"
#include "windows/main/state.h"
#include "windows/registry/registry.h"
#include "windows/shared/orbcalc.h"
#include "windows/shared/state.h"
#include "windows/shared/tlefld.h"

namespace {

namespace fs = std::filesystem;

// Runs every benchmark in a scratch directory holding the sample site and a
// 299-entry element-set file.
class Workspace {
 public:
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "skarvel-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    dir_ = pattern;
    fs::copy_file(fs::path(SKARVEL_SAMPLES) / "defaults.txt", dir_ / "defaults.txt");
    fs::copy_file(fs::path(SKARVEL_BENCH_DATA) / "geo299.tle", dir_ / "tvro.tle");
    fs::current_path(dir_);
  }
  ~Workspace() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

 private:
  fs::path dir_;
};

Workspace& TheWorkspace() {
  static Workspace w;
  return w;
}

// A started system, its first ticks run, on a virtual clock: the three
// windows loaded, the time window's timers at their lasting intervals, the
// catalogue full and the track window's orbit worked out.
struct System {
  skarvel::VirtualClock clock{skarvel::MakeSerial(2026, 8, 8, 12, 0, 0)};
  skarvel::WindowSet ws{skarvel::Registry(), clock};
  System() {
    TheWorkspace();
    ws.start();
    advance(10'000);
  }
  // Why the system is not in the state the benchmarks measure, if it is not:
  // a benchmark of a step that does nothing would measure nothing.
  std::optional<std::string> unready() {
    using namespace skarvel;
    for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
      if (!ws.loaded(w)) return "a window is not loaded";
    if (CatalogueOf(ws).satlist[kCatalogueSize - 1].line1.empty())
      return "the catalogue does not hold 299 entries";
    if (ws.peek(kivtletk3::period).text == "period") return "orbcalc has not run";
    if (ws.peek(kivtle::azim).text == "azim") return "calcaim has not run";
    if (ws.peek(kivtime::Timer1).value != 1000)
      return "the time window's clock timer is not at 1000 ms";
    return std::nullopt;
  }
  void advance(std::int64_t ms) {
    const std::int64_t target = ws.nowMs() + ms;
    while (auto due = ws.nextDueMs()) {
      if (*due > target) break;
      clock.advanceTo(*due);
      ws.advanceTo(*due);
    }
    clock.advanceTo(target);
    ws.advanceTo(target);
  }
};

// Runs a benchmark of the started system, or says why it cannot.
template <class Step>
void OnSystem(benchmark::State& state, Step step) {
  System s;
  if (const auto why = s.unready()) {
    state.SkipWithError(why->c_str());
    return;
  }
  for (auto _ : state) step(s);
}

// One second of virtual time: the main window's calcaim, the track window's
// orbcalc and trkcur, and the time window's clocks, each once, and a fifth of
// the time window's five-second tick, writing the fields of all three windows.
void BM_OneVirtualSecond(benchmark::State& state) {
  OnSystem(state, [](System& s) { s.advance(1000); });
  state.SetItemsProcessed(state.iterations());  // items: virtual seconds
}
BENCHMARK(BM_OneVirtualSecond);

// Reads bench/data/geo299.tle, 299 entries of CelesTrak's "geo" group, into
// the catalogue, and selects entry 1.
void BM_Readtle299(benchmark::State& state) {
  OnSystem(state, [](System& s) { skarvel::readtle(s.ws); });
}
BENCHMARK(BM_Readtle299)->Unit(benchmark::kMicrosecond);

void BM_Tlefld(benchmark::State& state) {
  OnSystem(state, [](System& s) { skarvel::tlefld(s.ws); });
}
BENCHMARK(BM_Tlefld);

void BM_Orbcalc(benchmark::State& state) {
  OnSystem(state, [](System& s) { skarvel::orbcalc(s.ws); });
}
BENCHMARK(BM_Orbcalc);

void BM_Calcaim(benchmark::State& state) {
  OnSystem(state, [](System& s) { skarvel::calcaim(s.ws); });
}
BENCHMARK(BM_Calcaim);

void BM_FormatDate(benchmark::State& state) {
  double serial = skarvel::MakeSerial(1995, 10, 7, 13, 5, 9);
  for (auto _ : state) {
    benchmark::DoNotOptimize(skarvel::Format(serial, "MM/DD/YY HH:NN:SS"));
    serial += 1.0 / 86400;
  }
}
BENCHMARK(BM_FormatDate);

void BM_Val(benchmark::State& state) {
  const std::string text = "26220.48216117";
  for (auto _ : state) benchmark::DoNotOptimize(skarvel::Val(text));
}
BENCHMARK(BM_Val);

void BM_NumText(benchmark::State& state) {
  double x = 42163.7512345678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(skarvel::NumText(x));
    x += 1e-7;
  }
}
BENCHMARK(BM_NumText);

// The zone's state at an instant, as a check once a second takes it: within
// the file's transitions (2026) and from the rule that follows them (2050).
void BM_ZoneAt(benchmark::State& state) {
  const skarvel::ZoneLookup z = skarvel::LoadNamedZone("America/New_York", {});
  if (!z.zone) {
    state.SkipWithError(z.problem.c_str());
    return;
  }
  // 2026-08-08 or 2050-08-08, 12:00 UTC.
  const std::int64_t start = state.range(0) == 0 ? 1786190400 : 2543572800;
  std::int64_t t = start;
  for (auto _ : state) {
    benchmark::DoNotOptimize(z.zone->at(t));
    if (++t == start + 86400) t = start;
  }
}
BENCHMARK(BM_ZoneAt)->Arg(0)->Arg(1);

void BM_ZoneAtInstant(benchmark::State& state) {
  const skarvel::ZoneLookup z = skarvel::LoadNamedZone("America/New_York", {});
  if (!z.zone) {
    state.SkipWithError(z.problem.c_str());
    return;
  }
  skarvel::UtcInstant t = skarvel::UtcInstant::FromCalendar(2026, 8, 8, 21, 0, 0);
  for (auto _ : state) {
    benchmark::DoNotOptimize(z.zone->at(t));
    t = t.plusSeconds(1);
  }
}
BENCHMARK(BM_ZoneAtInstant);

void BM_ZoneNextChange(benchmark::State& state) {
  const skarvel::ZoneLookup z = skarvel::LoadNamedZone("America/New_York", {});
  if (!z.zone) {
    state.SkipWithError(z.problem.c_str());
    return;
  }
  const std::int64_t t = state.range(0) == 0 ? 1786190400 : 2543572800;
  for (auto _ : state) benchmark::DoNotOptimize(z.zone->nextChange(t));
}
BENCHMARK(BM_ZoneNextChange)->Arg(0)->Arg(1);

void BM_ZoneFromLocal(benchmark::State& state) {
  const skarvel::ZoneLookup z = skarvel::LoadNamedZone("America/New_York", {});
  if (!z.zone) {
    state.SkipWithError(z.problem.c_str());
    return;
  }
  std::int64_t local = 1786190400;
  for (auto _ : state) benchmark::DoNotOptimize(z.zone->fromLocal(local++));
}
BENCHMARK(BM_ZoneFromLocal);

// Reading a zone file of the database, once at start-up and at each reload.
void BM_LoadNamedZone(benchmark::State& state) {
  for (auto _ : state) {
    const skarvel::ZoneLookup z = skarvel::LoadNamedZone("America/New_York", {});
    if (!z.zone) {
      state.SkipWithError(z.problem.c_str());
      return;
    }
    benchmark::DoNotOptimize(z.zone->name());
  }
}
BENCHMARK(BM_LoadNamedZone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
