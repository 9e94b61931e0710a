// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/skytrack/aim.h"

#include <cmath>
#include <optional>

#include "values/fixed_text.h"
#include "windows/layouts/skytrack.h"

namespace skarvel::skytrack {

void WriteAim(WindowSet& ws, Vars& v, sky::AzEl aim) {
  v.aim = aim;
  v.aimSet = true;
  v.writingAim = true;
  ws.setText(AIMAZ, FixedText(aim.azimuthDeg, 2));
  ws.setText(AIMEL, FixedText(aim.elevationDeg, 2));
  ws.clearProblem(AIMAZ);
  ws.clearProblem(AIMEL);
  v.writingAim = false;
}

bool TakeTypedAim(WindowSet& ws, Vars& v) {
  const std::optional<double> az = ws.numberOf(AIMAZ);
  const std::optional<double> el = ws.numberOf(AIMEL);
  const bool azOk = az && std::isfinite(*az);
  const bool elOk = el && std::abs(*el) <= 90;
  if (azOk)
    ws.clearProblem(AIMAZ);
  else
    ws.markProblem(AIMAZ, "not an azimuth in degrees");
  if (elOk)
    ws.clearProblem(AIMEL);
  else
    ws.markProblem(AIMEL, "not an elevation from -90 to 90 degrees");
  if (!azOk || !elOk) return false;
  v.aim = {sky::NormalAzimuthDeg(*az), *el};
  v.aimSet = true;
  return true;
}

}  // namespace skarvel::skytrack
