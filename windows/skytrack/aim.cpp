// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/aim.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "values/field_text.h"
#include "values/fixed_text.h"
#include "values/typed_number.h"
#include "windows/layouts/skytrack.h"
#include "windows/shared/typed_field.h"

namespace skarvel::skytrack {

void WriteAim(WindowSet& ws, Vars& v, sky::AzEl aim) {
  v.aim = aim;
  v.aimSet = true;
  ws.setText(AIMAZ, FixedText(aim.azimuthDeg, 2));
  ws.setText(AIMEL, FixedText(aim.elevationDeg, 2));
  ws.clearProblem(AIMAZ);
  ws.clearProblem(AIMEL);
}

namespace {

// A part of the aim as typed, or why it is refused.
struct AimPart {
  std::optional<double> deg;
  std::string error;
};

AimPart ReadAimPart(std::string_view text, bool azimuth) {
  const TypedNumber typed = ReadTypedNumber(text);
  if (typed.ambiguousComma) return {std::nullopt, AmbiguousCommaMessage(text)};
  const std::optional<double> n = typed.value;
  if (azimuth) {
    if (n && std::isfinite(*n)) return {n, {}};
    return {std::nullopt, "not an azimuth in degrees"};
  }
  if (n && std::abs(*n) <= 90) return {n, {}};
  return {std::nullopt, "not an elevation from -90 to 90 degrees"};
}

}  // namespace

bool TakeTypedAim(WindowSet& ws, Vars& v, ControlRef box) {
  const bool azimuth = box == AIMAZ;
  const AimPart part = ReadAimPart(ws.text(box), azimuth);
  if (!part.deg) {
    const double inUse = azimuth ? v.aim.azimuthDeg : v.aim.elevationDeg;
    RefuseTyped(ws, box, part.error, v.aimSet ? FixedText(inUse, 2) + "\xC2\xB0" : "");
    return false;
  }
  TakeTyped(ws, box, NumText(*part.deg));
  sky::AzEl aim = v.aim;
  if (!v.aimSet) {
    // No aim yet: the other part is what its box holds, if it reads.
    const ControlRef other = azimuth ? AIMEL : AIMAZ;
    const AimPart otherPart = ReadAimPart(ws.text(other), !azimuth);
    if (!otherPart.deg) return false;
    (azimuth ? aim.elevationDeg : aim.azimuthDeg) = *otherPart.deg;
    aim.azimuthDeg = sky::NormalAzimuthDeg(aim.azimuthDeg);
  }
  if (azimuth) {
    aim.azimuthDeg = sky::NormalAzimuthDeg(*part.deg);
  } else {
    aim.elevationDeg = *part.deg;
  }
  if (v.aimSet && aim.azimuthDeg == v.aim.azimuthDeg && aim.elevationDeg == v.aim.elevationDeg)
    return false;
  v.aim = aim;
  v.aimSet = true;
  return true;
}

}  // namespace skarvel::skytrack
