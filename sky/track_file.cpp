// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/track_file.h"

#include <cmath>

#include "generated/version.h"
#include "sky/beam.h"
#include "values/calendar_text.h"
#include "values/field_text.h"
#include "values/fixed_text.h"

namespace skarvel::sky {

namespace {

// One line of text: control characters as spaces, trailing blanks dropped.
std::string OneLine(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    out += u < 0x20 || u == 0x7F ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Number(double value) { return std::isfinite(value) ? NumText(value) : "unknown"; }

constexpr FixedFailTexts kUnknown{"unknown", "unknown"};
std::string Fixed(double value, int decimals) { return FixedText(value, decimals, kUnknown); }

// "40 N", "33.87 S", "76.5 W", "151.21 E".
std::string Hemisphere(double deg, char positive, char negative) {
  if (!std::isfinite(deg)) return "unknown";
  return NumText(std::fabs(deg)) + " " + (deg < 0 ? negative : positive);
}

}  // namespace

std::string TrackFileComments(const TrackFileFacts& f) {
  std::string out = "# Skarvel " + std::string(kVersion) + " sky track\n";
  out += "# satellite: " + OneLine(f.satelliteName) + ", catalogue number " +
         OneLine(f.catalogueNumber) + "\n";
  const bool epochKnown = std::isfinite(f.epoch.jd1) && std::isfinite(f.epoch.jd2);
  out += "# element set epoch: " + (epochKnown ? UtcText(f.epoch) : std::string("unknown")) + "\n";
  out += "# site: latitude " + Number(f.latitudeDeg) + ", longitude " + Number(f.westLongitudeDeg) +
         " (north and west positive): " + Hemisphere(f.latitudeDeg, 'N', 'S') + ", " +
         Hemisphere(f.westLongitudeDeg, 'W', 'E') + "\n";
  out += "# dish: " + Number(f.diameterM) + " m at " + Number(f.frequencyGHz) +
         " GHz, 3 dB beamwidth " + Fixed(BeamwidthDeg(f.diameterM, f.frequencyGHz), 3) + " deg\n";
  out += "# aim: azimuth " + Fixed(f.aim.azimuthDeg, 4) + " deg true, elevation " +
         Fixed(f.aim.elevationDeg, 4) + " deg\n";
  return out;
}

}  // namespace skarvel::sky
