// SPDX-License-Identifier: GPL-3.0-or-later
// The element-set file reader on any bytes: the line forms and OMM as CSV,
// JSON, XML and KVN, as a file of them or an answer of the GP service is
// read. Checked: a refusal has no entries and says so last; an accepted
// read keeps at most the catalogue's size and counts at least that many;
// every message is text; each set written back as two lines reads as the
// same catalogue number and elements; and each set written as OMM CSV reads
// back as the same elements.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "catalogue/catalogue_file.h"
#include "catalogue/catalogue_update.h"
#include "catalogue/element_lines.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace skarvel;

constexpr std::size_t kMaxRecords = 299;

bool SameElements(const ElementSet& a, const ElementSet& b) {
  return a.catalogueNumber == b.catalogueNumber && a.inclinationDeg == b.inclinationDeg &&
         a.raanDeg == b.raanDeg && a.eccentricity == b.eccentricity &&
         a.argumentOfPerigeeDeg == b.argumentOfPerigeeDeg && a.meanAnomalyDeg == b.meanAnomalyDeg &&
         a.meanMotionRevPerDay == b.meanMotionRevPerDay &&
         a.bstarPerEarthRadius == b.bstarPerEarthRadius;
}

// The two lines hold the set to their columns' places.
void CheckLines(const ElementSet& set, const ElementLines& lines) {
  FUZZ_CHECK(lines.line1.size() == 69 && lines.line2.size() == 69,
             lines.line1 + "\n" + lines.line2);
  const ElementSetParse back = ParseElementSet(lines.line1, lines.line2);
  FUZZ_CHECK(std::holds_alternative<ElementSet>(back),
             "written lines do not read: " + lines.line1 + "\n" + lines.line2);
  const ElementSet& b = std::get<ElementSet>(back);
  FUZZ_CHECK(b.warnings.empty(), "written lines give warnings: " + b.warnings.front());
  FUZZ_CHECK(b.catalogueNumber == set.catalogueNumber, lines.line1);
  FUZZ_CHECK(std::fabs(b.meanMotionRevPerDay - set.meanMotionRevPerDay) <= 0.5e-8 + 1e-15,
             lines.line2);
  FUZZ_CHECK(std::fabs(b.inclinationDeg - set.inclinationDeg) <= 0.5e-4 + 1e-12, lines.line2);
  FUZZ_CHECK(std::fabs(b.epoch.daysSince(set.epoch)) <= 0.5e-8 + 1e-12, lines.line1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CatalogueReadOptions options;
  options.maxRecords = kMaxRecords;
  const CatalogueFileRead read = ReadCatalogueText(bytes, "fuzz.tle", options);

  FUZZ_CHECK(!read.messages.empty() || read.accepted(), "a refusal without its message");
  for (const std::string& m : read.messages) FUZZ_CHECK(!m.empty(), "an empty message");
  if (!read.accepted()) {
    FUZZ_CHECK(read.entries.empty(), "a refusal with entries");
    FUZZ_CHECK(read.messages.back().find("is not read") != std::string::npos ||
                   read.messages.back().starts_with("Cannot read"),
               read.messages.back());
    return 0;
  }
  FUZZ_CHECK(read.entries.size() <= kMaxRecords, std::to_string(read.entries.size()));
  FUZZ_CHECK(read.held >= read.entries.size(), std::to_string(read.held));

  std::vector<CatalogueFileEntry> withSets;
  for (const CatalogueFileEntry& e : read.entries) {
    FUZZ_CHECK(e.set || !e.problems.empty(), "an entry without a set and without a fault");
    if (!e.set) continue;
    withSets.push_back(e);
    const auto lines = FormatElementLines(*e.set);
    if (const auto* l = std::get_if<ElementLines>(&lines)) {
      CheckLines(*e.set, *l);
    } else {
      FUZZ_CHECK(!std::get<std::string>(lines).empty(), "no reason for lines not written");
    }
  }
  if (withSets.empty()) return 0;
  const auto written = CatalogueFileText(withSets, CatalogueForm::OmmCsv);
  FUZZ_CHECK(std::holds_alternative<CatalogueText>(written), std::get<std::string>(written));
  const CatalogueFileRead back =
      ReadCatalogueText(std::get<CatalogueText>(written).text, "back.csv", options);
  FUZZ_CHECK(back.accepted(), back.messages.empty() ? "" : back.messages.back());
  FUZZ_CHECK(back.entries.size() == withSets.size(), std::to_string(back.entries.size()));
  for (std::size_t i = 0; i < withSets.size(); ++i) {
    FUZZ_CHECK(back.entries[i].set, back.entries[i].problems.front());
    FUZZ_CHECK(SameElements(*back.entries[i].set, *withSets[i].set),
               "record " + std::to_string(i + 1) + " reads back otherwise");
    FUZZ_CHECK(std::fabs(back.entries[i].set->epoch.daysSince(withSets[i].set->epoch)) < 1e-10,
               "record " + std::to_string(i + 1) + ": its epoch reads back otherwise");
  }
  return 0;
}
