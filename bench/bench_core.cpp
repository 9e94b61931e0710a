// Benchmarks of the core: the whole system's work for one virtual second,
// the element-set read, and the procedures and conversions it is made of.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "catalogue/catalogue.h"
#include "catalogue/tlefld.h"
#include "orbit/orbcalc.h"
#include "pointing/calcaim.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "values/format.h"
#include "windows/clock_source.h"
#include "windows/main/layout.h"
#include "windows/window_set.h"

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

// A started system, its first ticks run, on a virtual clock.
struct System {
  skarvel::VirtualClock clock{skarvel::MakeSerial(2026, 8, 8, 12, 0, 0)};
  skarvel::WindowSet ws{clock};
  System() {
    TheWorkspace();
    ws.start();
    advance(10'000);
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

void BM_OneVirtualSecond(benchmark::State& state) {
  System s;
  for (auto _ : state) s.advance(1000);
}
BENCHMARK(BM_OneVirtualSecond);

void BM_Readtle299(benchmark::State& state) {
  System s;
  for (auto _ : state) skarvel::readtle(s.ws);
}
BENCHMARK(BM_Readtle299);

void BM_Tlefld(benchmark::State& state) {
  System s;
  for (auto _ : state) skarvel::tlefld(s.ws);
}
BENCHMARK(BM_Tlefld);

void BM_Orbcalc(benchmark::State& state) {
  System s;
  for (auto _ : state) skarvel::orbcalc(s.ws);
}
BENCHMARK(BM_Orbcalc);

void BM_Calcaim(benchmark::State& state) {
  System s;
  for (auto _ : state) skarvel::calcaim(s.ws);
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

}  // namespace

BENCHMARK_MAIN();
