// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/catalogue.h"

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
  entry.set = std::move(set);
  MakeModel(entry);
  return entry;
}

const CatalogueEntry* SelectedEntry(WindowSet& ws) {
  if (const Selection& s = SelectionOf(ws); s.edited) return s.edited.get();
  const int at = SelectionOf(ws).satidx;
  if (at < 1 || at > kCatalogueSize) return nullptr;
  return &CatalogueOf(ws).satlist[static_cast<std::size_t>(at - 1)];
}

}  // namespace skarvel
