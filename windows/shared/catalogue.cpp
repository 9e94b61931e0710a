// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/shared/catalogue.h"

#include <utility>
#include <variant>

#include "catalogue/health.h"

namespace skarvel {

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
  Sgp4Init init = Sgp4::Init(*entry.set);
  if (const auto* e = std::get_if<Sgp4Error>(&init)) {
    entry.unpropagatable = e->message();
    return entry;
  }
  entry.model = std::make_shared<Sgp4Cursor>(std::get<Sgp4>(std::move(init)));
  entry.source = [model = entry.model](UtcInstant t) {
    const Sgp4Result r = model->At(t);
    if (const auto* e = std::get_if<Sgp4Error>(&r)) return sky::TemeFix{{}, e->message()};
    return sky::TemeFix{std::get<TemeState>(r).positionKm, {}};
  };
  return entry;
}

const CatalogueEntry* SelectedEntry(WindowSet& ws) {
  const int at = SelectionOf(ws).satidx;
  if (at < 1 || at > kCatalogueSize) return nullptr;
  return &CatalogueOf(ws).satlist[static_cast<std::size_t>(at - 1)];
}

}  // namespace skarvel
