// SPDX-License-Identifier: GPL-3.0-or-later
// A satellite of the shipped samples (samples/tvro.tle) with its propagator,
// and the site from which it stands due north or due south, for the rotator
// tests.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "catalogue/element_set.h"
#include "propagation/sgp4.h"
#include "sky/look.h"
#include "sky/track.h"
#include "values/instant.h"

namespace skarvel::rotator::test {

struct SampleSatellite {
  std::string name;
  ElementSet set;
  std::string line1, line2;
  sky::TemeSource source;
};

// The entry whose name line starts with `name`; GALAXY 3C is inclined 3.9
// degrees, its figure-8 some 8 degrees tall.
inline SampleSatellite SampleEntry(std::string_view name = "GALAXY 3C") {
  std::ifstream in(std::string(SKARVEL_SAMPLES) + "/tvro.tle");
  SampleSatellite out;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with(name)) continue;
    out.name = line.substr(0, line.find_last_not_of(" \r") + 1);
    std::getline(in, out.line1);
    std::getline(in, out.line2);
    for (std::string* l : {&out.line1, &out.line2})
      if (!l->empty() && l->back() == '\r') l->pop_back();
    break;
  }
  const ElementSetParse parse = ParseElementSet(out.line1, out.line2);
  EXPECT_TRUE(std::holds_alternative<ElementSet>(parse)) << name;
  if (!std::holds_alternative<ElementSet>(parse)) return out;
  out.set = std::get<ElementSet>(parse);
  Sgp4Init init = Sgp4::Init(out.set);
  auto model = std::make_shared<Sgp4Cursor>(std::get<Sgp4>(std::move(init)));
  out.source = [model](UtcInstant t) {
    const Sgp4Result r = model->At(t);
    if (const auto* e = std::get_if<Sgp4Error>(&r)) return sky::TemeFix{{}, e->message()};
    return sky::TemeFix{std::get<TemeState>(r).positionKm, {}};
  };
  return out;
}

// The satellite's longitude west at t, from its Earth-fixed position.
inline double SubLongitudeWestDeg(const sky::TemeSource& source, UtcInstant t) {
  const Vec3 p = sky::TemeToEarthFixed(source(t).positionKm, t);
  return -std::atan2(p.y, p.x) * 180 / M_PI;
}

// 2026-08-09 02:00:00 UTC, a day after the samples' element sets.
inline const UtcInstant kStart = UtcInstant::FromCalendar(2026, 8, 9, 2, 0, 0);

}  // namespace skarvel::rotator::test
