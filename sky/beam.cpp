// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/beam.h"

#include <cmath>
#include <cstdio>  // std::snprintf
#include <optional>

#include "values/field_text.h"
#include "values/typed_number.h"

namespace skarvel::sky {

double WavelengthM(double frequencyGHz) { return kSpeedOfLightMs / (frequencyGHz * 1e9); }

double BeamwidthDeg(double diameterM, double frequencyGHz) {
  return kBeamwidthFactorDeg * WavelengthM(frequencyGHz) / diameterM;
}

double PointingLossDb(double offAxisDeg, double beamwidthDeg) {
  const double ratio = offAxisDeg / beamwidthDeg;
  return kPointingLossFactorDb * ratio * ratio;
}

double OffAxisForLossDeg(double lossDb, double beamwidthDeg) {
  return beamwidthDeg * std::sqrt((lossDb > 0 ? lossDb : 0.0) / kPointingLossFactorDb);
}

namespace {

// A number of a message, with up to 3 significant digits ("0.001", "1e-300",
// "25.6").
std::string Short(double x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", x);
  return buf;
}

}  // namespace

Beam BeamOf(double diameterM, double frequencyGHz) {
  const double lambda = WavelengthM(frequencyGHz);
  if (!(diameterM > 0) || !std::isfinite(diameterM) || !(frequencyGHz > 0) ||
      !std::isfinite(lambda))
    return {0, "the dish has no diameter and frequency to compute a beam from"};
  if (diameterM < lambda)
    return {0, "the dish of " + Short(diameterM) + " m is narrower than the wavelength, " +
                   Short(lambda * 1000) + " mm at " + Short(frequencyGHz) +
                   " GHz, and forms no beam"};
  const double width = BeamwidthDeg(diameterM, frequencyGHz);
  if (!std::isfinite(width) || !(width > 0)) return {0, "the dish's beamwidth cannot be computed"};
  return {width, {}};
}

namespace {

// " must be above 0 and at most 100 m."
std::string Limits(double max, const char* unit) {
  return " must be above 0 and at most " + NumText(max) + " " + unit + ".";
}

// Accepts 0 < value <= max; the messages name the quantity and its unit.
std::string RangeError(double value, double max, const char* what, const char* unit) {
  if (!std::isfinite(value)) return std::string(what) + " is no number: it" + Limits(max, unit);
  if (!(value > 0 && value <= max)) return std::string(what) + Limits(max, unit);
  return {};
}

DishInput Read(std::string_view text, double max, const char* what, const char* unit) {
  // A decimal comma is taken where it cannot group thousands ("1,2").
  const TypedNumber typed = ReadTypedNumber(text);
  if (typed.ambiguousComma)
    return {0, std::string(what) + " " + AmbiguousCommaMessage(text) + " " + unit + "."};
  const std::optional<double> n = typed.value;
  if (!n) return {0, std::string(what) + " is no number: it" + Limits(max, unit)};
  DishInput in{*n, RangeError(*n, max, what, unit)};
  if (!in.error.empty()) in.value = 0;
  return in;
}

}  // namespace

std::string DiameterError(double diameterM) {
  return RangeError(diameterM, kMaxDiameterM, "The dish diameter", "m");
}
std::string FrequencyError(double frequencyGHz) {
  return RangeError(frequencyGHz, kMaxFrequencyGHz, "The downlink frequency", "GHz");
}

DishInput ReadDiameter(std::string_view text) {
  return Read(text, kMaxDiameterM, "The dish diameter", "m");
}
DishInput ReadFrequency(std::string_view text) {
  return Read(text, kMaxFrequencyGHz, "The downlink frequency", "GHz");
}

}  // namespace skarvel::sky
