// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/catalogue.h"

#include <charconv>  // std::to_chars: every digit of a value, for the set's key
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "catalogue/health.h"
#include "orbit/limits.h"
#include "values/field_text.h"

namespace skarvel {

namespace {

// The entry's propagator model from its set, or why there is none.
void MakeModel(CatalogueEntry& entry) {
  // The inclination by the check every window makes of it.
  if (const std::string_view wrong = InclinationProblem(entry.set->inclinationDeg);
      !wrong.empty()) {
    entry.unpropagatable =
        "the inclination " + NumText(entry.set->inclinationDeg) + " degrees " + std::string(wrong);
    return;
  }
  Sgp4Init init = Sgp4::Init(*entry.set);
  if (const auto* e = std::get_if<Sgp4Error>(&init)) {
    entry.unpropagatable = e->message();
    return;
  }
  entry.model = std::make_shared<Sgp4Cursor>(std::get<Sgp4>(std::move(init)));
  entry.source = [model = entry.model](UtcInstant t) {
    const Sgp4Result r = model->At(t);
    if (const auto* e = std::get_if<Sgp4Error>(&r)) return sky::TemeFix{{}, e->message()};
    return sky::TemeFix{std::get<TemeState>(r).positionKm, {}};
  };
}

// Every value of a set, each as the shortest text that reads back as it.
std::string SetValues(const ElementSet& s) {
  std::string out;
  char buffer[32];
  auto put = [&](auto value) {
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) out.append(buffer, end);
    out += ' ';
  };
  put(s.catalogueNumber);
  out += s.classification;
  out += ' ' + s.internationalDesignator + ' ';
  for (double v :
       {s.epochDay, s.epoch.jd1, s.epoch.jd2, s.meanMotionDotOver2RevPerDay2,
        s.meanMotionDdotOver6RevPerDay3, s.bstarPerEarthRadius, s.inclinationDeg, s.raanDeg,
        s.eccentricity, s.argumentOfPerigeeDeg, s.meanAnomalyDeg, s.meanMotionRevPerDay})
    put(v);
  for (int v : {s.epochYear, s.ephemerisType, s.elementSetNumber, s.revolutionNumber}) put(v);
  return out;
}

}  // namespace

CatalogueEntry MakeEntry(std::string name, std::string line1, std::string line2) {
  CatalogueEntry entry;
  entry.name = std::move(name);
  entry.line1 = std::move(line1);
  entry.line2 = std::move(line2);
  ElementSetParse parse = ParseElementSet(entry.line1, entry.line2);
  if (auto* set = std::get_if<ElementSet>(&parse)) {
    entry.problems = std::move(set->warnings);
    entry.set = std::move(*set);
  } else {
    entry.problems = ElementSetProblems(parse, entry.line1, entry.line2);
    const auto& errors = std::get<std::vector<FieldError>>(parse);
    if (!errors.empty()) entry.unreadable = errors.front().message;
    return entry;
  }
  MakeModel(entry);
  return entry;
}

CatalogueEntry WithElements(const CatalogueEntry& base, ElementSet set) {
  CatalogueEntry entry;
  entry.name = base.name;
  entry.line1 = base.line1;
  entry.line2 = base.line2;
  entry.problems = base.problems;
  entry.noLines = base.noLines;
  entry.set = std::move(set);
  MakeModel(entry);
  return entry;
}

CatalogueEntry MakeEntry(CatalogueFileEntry read) {
  CatalogueEntry entry;
  entry.name = std::move(read.name);
  entry.line1 = std::move(read.line1);
  entry.line2 = std::move(read.line2);
  entry.set = std::move(read.set);
  entry.problems = std::move(read.problems);
  entry.noLines = std::move(read.noLines);
  if (!entry.set) {
    // The first field that cannot be read: of the lines, as their parse
    // names it; of an OMM record (no lines), its first fault.
    if (!entry.line1.empty() || !entry.line2.empty()) {
      const ElementSetParse parse = ParseElementSet(entry.line1, entry.line2);
      if (const auto* errors = std::get_if<std::vector<FieldError>>(&parse);
          errors != nullptr && !errors->empty())
        entry.unreadable = errors->front().message;
    } else if (!entry.problems.empty()) {
      entry.unreadable = entry.problems.front();
    }
    return entry;
  }
  entry.set->warnings.clear();  // they are the entry's problems
  MakeModel(entry);
  return entry;
}

CatalogueFileEntry FileEntryOf(const CatalogueEntry& entry) {
  CatalogueFileEntry out;
  out.name = entry.name;
  out.line1 = entry.line1;
  out.line2 = entry.line2;
  out.set = entry.set;
  out.problems = entry.problems;
  out.noLines = entry.noLines;
  return out;
}

std::string CatalogueNumberText(std::string_view line1, const std::optional<ElementSet>& set) {
  if (line1.size() > 2) {
    // Trailing blanks and tabs, then leading blanks, taken off.
    std::string columns(line1.substr(2, 5));
    columns.erase(columns.find_last_not_of(" \t") + 1);
    columns.erase(0, columns.find_first_not_of(' '));
    const bool letterForm = !columns.empty() && columns[0] >= 'A' && columns[0] <= 'Z';
    if (!letterForm || !set) return columns;
  }
  return set ? std::to_string(set->catalogueNumber) : std::string();
}

std::string CatalogueNumberText(const CatalogueEntry& entry) {
  return CatalogueNumberText(entry.line1, entry.set);
}

std::string NoLinesText(const CatalogueEntry& entry) {
  return "two lines cannot hold this element set: " + entry.noLines;
}

void Select(Selection& s, const CatalogueEntry& entry) {
  s.satnam = entry.name;
  s.tleln1 = entry.line1;
  s.tleln2 = entry.line2;
  s.noLines = entry.line1.empty() && entry.line2.empty() && entry.set ? entry.noLines : "";
  if (!s.noLines.empty()) {
    s.key = s.noLines + '\n' + SetValues(*entry.set);
  } else if (!s.tleln1.empty() || !s.tleln2.empty()) {
    s.key = s.tleln1 + '\n' + s.tleln2;
  } else {
    s.key.clear();
  }
}

const CatalogueEntry* SelectedEntry(WindowSet& ws) {
  if (const Selection& s = SelectionOf(ws); s.edited) return s.edited.get();
  const int at = SelectionOf(ws).satidx;
  if (at < 1 || at > kCatalogueSize) return nullptr;
  return &CatalogueOf(ws).satlist[static_cast<std::size_t>(at - 1)];
}

}  // namespace skarvel
