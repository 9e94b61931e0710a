// SPDX-License-Identifier: GPL-3.0-or-later
#include "magnetic/compass_mark.h"

#include <cmath>
#include <cstdio>

#include "values/field_text.h"

namespace skarvel::magnetic {

namespace {

std::string WholeNt(double nt) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", std::floor(nt));
  return text;
}

}  // namespace

std::optional<std::string> CompassMark(const MagneticField& field) {
  const std::string h = "the horizontal field is " + WholeNt(field.horizontalNt) + " nT, inside ";
  switch (CompassZoneOf(field)) {
    case CompassZone::kBlackout:
      return "a compass cannot be trusted here: " + h +
             "the World Magnetic Model's blackout zone (below " + NumText(kBlackoutHorizontalNt) +
             " nT)";
    case CompassZone::kCaution:
      return "a compass may be unreliable here: " + h +
             "the World Magnetic Model's caution zone (" + NumText(kBlackoutHorizontalNt) + " to " +
             NumText(kCautionHorizontalNt) + " nT)";
    case CompassZone::kReliable: break;
  }
  return std::nullopt;
}

}  // namespace skarvel::magnetic
