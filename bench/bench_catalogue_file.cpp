// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the GEO group (400 records of 2026-08-08, tests/fixtures/omm) as
// three-line records, as OMM CSV and as OMM JSON, XML and KVN: from the
// file, as a FILE OPEN reads it, and from bytes in memory, as a fetched
// answer is read. The goal: CSV and JSON at most twice the three-line cost.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "catalogue/catalogue_file.h"

namespace {

using namespace skarvel;

std::string Path(const char* file) { return std::string(SKARVEL_OMM_FIXTURES) + "/" + file; }

std::string Bytes(const char* file) {
  std::ifstream in(Path(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

CatalogueReadOptions AllRecords() {
  CatalogueReadOptions o;
  o.maxRecords = 400;  // every record parsed, in each form alike
  return o;
}

void ReadFile(benchmark::State& state, const char* file, std::size_t records) {
  const std::string path = Path(file);
  const CatalogueReadOptions options = AllRecords();
  for (auto _ : state) {
    CatalogueFileRead r = ReadCatalogueFile(path, options);
    if (r.entries.size() != records) std::abort();
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
}

void ReadText(benchmark::State& state, const char* file, std::size_t records) {
  const std::string bytes = Bytes(file);
  const CatalogueReadOptions options = AllRecords();
  for (auto _ : state) {
    CatalogueFileRead r = ReadCatalogueText(bytes, file, options);
    if (r.entries.size() != records) std::abort();
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The JSON library's own share: geo.json's events taken and dropped, which
// no JSON read through it can go below.
struct Dropped final : nlohmann::json::json_sax_t {
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
    return false;
  }
};

void JsonLibraryAlone(benchmark::State& state) {
  const std::string bytes = Bytes("geo.json");
  for (auto _ : state) {
    Dropped sax;
    benchmark::DoNotOptimize(nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &sax));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(JsonLibraryAlone)->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(ReadFile, GeoThreeLine, "geo.tle", 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadFile, GeoCsv, "geo.csv", 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadFile, GeoJson, "geo.json", 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadText, GeoThreeLine, "geo.tle", 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadText, GeoCsv, "geo.csv", 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadText, GeoJson, "geo.json", 400)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadText, SpaceTrackJson40, "geo_spacetrack.json", 40)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadText, Xml60, "geo.xml", 60)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadText, Kvn60, "geo.kvn", 60)->Unit(benchmark::kMicrosecond);

}  // namespace
