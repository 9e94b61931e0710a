// SPDX-License-Identifier: GPL-3.0-or-later
// The element-set reader, the field extraction and the browser on any file.
// The input is a few browser steps and then the bytes of tvro.tle, which
// the start-up reads into the catalogue. Checked: the catalogue holds the
// file's records exactly as the file reader finds them in the same bytes
// (catalogue/catalogue_file.h, fuzzed on its own by fuzz_catalogue_file),
// and nothing when it refuses them; the selection and Text24 show entry 1;
// the nine element fields and the four copies hold what Val reads from the
// columns, or a record's own values where two lines cannot hold it (or are
// marked when there is no element set); every browser step lands on an
// acceptable entry or puts the bar back; and after the timers have run on
// the new elements no field shows a NaN or an infinity.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/element_set.h"
#include "fuzz/fuzz_support.h"
#include "model/clock_source.h"
#include "model/window_set.h"
#include "values/date_serial.h"
#include "values/field_text.h"
#include "windows/layouts/main.h"
#include "windows/layouts/track.h"
#include "windows/main/state.h"
#include "windows/registry/registry.h"
#include "windows/shared/state.h"

namespace {

using namespace skarvel;

constexpr std::string_view kCutTooLarge = "the element line holds a number too large to use";

class Messages final : public ModelObserver {
 public:
  void message(std::string_view text) override {
    FUZZ_CHECK(!text.empty(), "an empty message for the user");
    all.emplace_back(text);
  }
  std::vector<std::string> all;
};

std::string Shown(const CatalogueEntry& e) {
  if (e.line1.empty() && e.line2.empty() && e.set && !e.noLines.empty())
    return e.name + "\r\n" + NoLinesText(e);
  return e.name + "\r\n" + e.line1 + "\r\n" + e.line2;
}

// What the browser takes: a line 1, or a set.
bool Accepted(const CatalogueEntry& e) { return e.line1.starts_with('1') || e.set.has_value(); }

struct Column {
  ControlRef field;
  int line;  // 1 or 2
  int start, count;
  bool point;  // the eccentricity: a "." goes in front
};
// clang-format off
constexpr Column kColumns[] = {
    {kivtletk3::epoctim, 1, 19, 14, false}, {kivtletk3::incl, 2, 9, 8, false},
    {kivtletk3::raofnode, 2, 18, 8, false}, {kivtletk3::ecc, 2, 27, 7, true},
    {kivtletk3::arcofper, 2, 35, 8, false}, {kivtletk3::meananom, 2, 44, 8, false},
    {kivtletk3::meanmot, 2, 53, 11, false}, {kivtletk3::decayrt, 1, 34, 10, false},
    {kivtletk3::epocrev, 2, 64, 5, false},
};
// clang-format on

// The nine element fields hold the number text of what Val reads from
// their columns of the selected entry, or keep their texts and say that
// there is no element set; the main window's hidden copies follow four of
// them.
void CheckExtraction(WindowSet& ws, const CatalogueEntry& e) {
  // No element lines: nothing is cut, and every field says why; a record
  // that two lines cannot hold gives its values whole.
  const bool none = e.line1.empty() && e.line2.empty();
  if (none && e.set && !e.noLines.empty()) {
    const ElementSet& set = *e.set;
    const std::pair<ControlRef, double> values[] = {
        {kivtletk3::incl, set.inclinationDeg},
        {kivtletk3::raofnode, set.raanDeg},
        {kivtletk3::ecc, set.eccentricity},
        {kivtletk3::arcofper, set.argumentOfPerigeeDeg},
        {kivtletk3::meananom, set.meanAnomalyDeg},
        {kivtletk3::meanmot, set.meanMotionRevPerDay},
        {kivtletk3::decayrt, set.meanMotionDotOver2RevPerDay2}};
    for (const auto& [field, value] : values)
      FUZZ_CHECK(!std::isfinite(value) || ws.peek(field).text == NumText(value),
                 ControlName(field) + " = \"" + ws.peek(field).text + "\" for the record's value");
    return;
  }
  for (const Column& col : kColumns) {
    if (none) {
      FUZZ_CHECK(ws.peek(col.field).problem == kNoElementSet,
                 ControlName(col.field) + " is not marked for an entry without element lines");
      continue;
    }
    const std::string cut =
        (col.point ? "." : "") + Mid(col.line == 1 ? e.line1 : e.line2, col.start, col.count);
    const double v = Val(cut);
    const ControlState& s = ws.peek(col.field);
    if (std::isfinite(v)) {
      FUZZ_CHECK(s.text == NumText(v),
                 ControlName(col.field) + " = \"" + s.text + "\" for the cut \"" + cut + "\"");
      // The derivation, which follows a browse at once, may mark a value it
      // cannot use (a mean motion of 0); the cut marks only a number too
      // large to hold.
      FUZZ_CHECK(s.problem != kCutTooLarge, ControlName(col.field) + " is marked: " + s.problem);
    } else {
      FUZZ_CHECK(!s.problem.empty(),
                 ControlName(col.field) + " is not marked for the cut \"" + cut + "\"");
    }
  }
  const std::pair<ControlRef, ControlRef> copies[] = {{kivtletk3::epoctim, kivtle::ept},
                                                      {kivtletk3::raofnode, kivtle::raon},
                                                      {kivtletk3::arcofper, kivtle::aop},
                                                      {kivtletk3::meananom, kivtle::mnan}};
  // A field that has never taken a number still shows its initial text, and
  // its copy its own.
  auto initial = [](ControlRef c) { return SpecOf(c.window).controls[c.index].text; };
  for (const auto& [from, to] : copies)
    FUZZ_CHECK(ws.peek(from).text == initial(from) ? ws.peek(to).text == initial(to)
                                                   : ws.peek(from).text == ws.peek(to).text,
               ControlName(to) + " = \"" + ws.peek(to).text + "\", " + ControlName(from) + " = \"" +
                   ws.peek(from).text + "\"");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::EnterScratchDir(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Byte 0: the number of browser steps, up to 7; then two bytes a step, a
  // Value from -2 to 302 (the bar clamps the few outside 1 to 299); the
  // rest is the element-set file.
  if (size == 0) return -1;
  const std::size_t steps = data[0] % 8;
  if (size < 1 + 2 * steps) return -1;
  std::vector<int> to;
  for (std::size_t i = 0; i < steps; ++i)
    to.push_back((data[1 + 2 * i] | data[2 + 2 * i] << 8) % 305 - 2);
  const std::string_view file(reinterpret_cast<const char*>(data) + 1 + 2 * steps,
                              size - 1 - 2 * steps);
  fuzz::WriteFile("tvro.tle", file);

  VirtualClock clock(MakeSerial(2026, 8, 8, 12, 0, 0));
  Messages log;
  WindowSet ws(Registry(), clock, &log);
  ws.start();

  const Catalogue& cat = CatalogueOf(ws);
  const Selection& sel = SelectionOf(ws);
  // The catalogue holds what the file reader makes of the same bytes; a
  // file it refuses leaves the catalogue empty, as it was before the read.
  CatalogueReadOptions options;
  options.maxRecords = kCatalogueSize;
  const CatalogueFileRead expected = ReadCatalogueText(file, "tvro.tle", options);
  const bool refused = !expected.accepted();
  const std::size_t records = refused ? 0 : expected.entries.size();
  for (std::size_t n = 0; n < static_cast<std::size_t>(kCatalogueSize); ++n) {
    const CatalogueEntry& e = cat.satlist[n];
    const std::string at = "entry " + std::to_string(n + 1) + " of " + std::to_string(records);
    if (n < records) {
      const CatalogueFileEntry& x = expected.entries[n];
      FUZZ_CHECK(e.name == x.name && e.line1 == x.line1 && e.line2 == x.line2 &&
                     e.set.has_value() == x.set.has_value() && e.noLines == x.noLines,
                 at + " differs from the file's record");
    } else {
      FUZZ_CHECK(!Filled(e), at + " is not empty");
    }
  }
  // A refused file leaves the selection and the fields as they were before
  // the read; any other read selects entry 1.
  if (!refused) {
    FUZZ_CHECK(sel.satnam == cat.satlist[0].name && sel.tleln1 == cat.satlist[0].line1 &&
                   sel.tleln2 == cat.satlist[0].line2,
               "the selection is not entry 1");
    FUZZ_CHECK(ws.peek(kivtle::Text24).text == Shown(cat.satlist[0]),
               "Text24 does not show entry 1");
    FUZZ_CHECK(sel.satidx == 1 && ws.peek(kivtle::VScroll1).value == 1,
               "the bar is not at entry 1");
  }
  if (records == 0 || refused) FUZZ_CHECK(!log.all.empty(), "an empty catalogue is not reported");
  CheckExtraction(ws, cat.satlist[0]);

  for (int step : to) {
    const int before = sel.satidx;
    ws.userScroll(kivtle::VScroll1, step);
    const int at = step < 1 ? 1 : step > kCatalogueSize ? kCatalogueSize : step;
    const CatalogueEntry& target = cat.satlist[static_cast<std::size_t>(at - 1)];
    const std::string where =
        "a step from " + std::to_string(before) + " to " + std::to_string(step);
    if (Accepted(target)) {
      FUZZ_CHECK(sel.satidx == at, where + " is not accepted");
    } else {
      FUZZ_CHECK(sel.satidx == before, where + " changes satidx to " + std::to_string(sel.satidx));
    }
    FUZZ_CHECK(ws.peek(kivtle::VScroll1).value == sel.satidx,
               where + " leaves the bar at " + std::to_string(ws.peek(kivtle::VScroll1).value) +
                   " and satidx at " + std::to_string(sel.satidx));
    // An entry the browser accepted is the selection; entry 1 may stand
    // selected by the read whatever it holds.
    const CatalogueEntry& selected = cat.satlist[static_cast<std::size_t>(sel.satidx - 1)];
    if (Accepted(selected)) {
      FUZZ_CHECK(sel.tleln1 == selected.line1 && sel.tleln2 == selected.line2,
                 where + ": the selection is not entry " + std::to_string(sel.satidx));
      FUZZ_CHECK(ws.peek(kivtle::Text24).text == Shown(selected), where + ": Text24");
      CheckExtraction(ws, selected);
    }
  }

  // The timers run on the new elements: orbit derivation, tracking, the
  // pointing computation and the clocks.
  RunVirtual(ws, clock, 2500);
  fuzz::CheckNoNonNumbers(ws, [](ControlRef c) { return c == kivtle::Text24; });
  return 0;
}
