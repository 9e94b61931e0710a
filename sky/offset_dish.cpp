// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/offset_dish.h"

#include <cmath>
#include <optional>

#include "values/field_text.h"
#include "values/typed_number.h"

namespace skarvel::sky {

namespace {

// " must be from 0 to 45 degrees (0 for a prime-focus dish)."
std::string Limits() {
  return " must be from 0 to " + NumText(kMaxOffsetDeg) + " degrees (0 for a prime-focus dish).";
}

}  // namespace

OffsetReading OffsetDishReading(double trueElevationDeg, double offsetDeg) {
  OffsetReading r;
  if (!std::isfinite(trueElevationDeg) || !(std::abs(trueElevationDeg) <= 90)) {
    r.error = "no reading for the dish's scale: the elevation is no number";
    return r;
  }
  if (std::string why = OffsetError(offsetDeg); !why.empty()) {
    r.error = "no reading for the dish's scale: " + why;
    return r;
  }
  r.scaleElevationDeg = trueElevationDeg - offsetDeg;
  if (r.scaleElevationDeg > kVerticalToleranceDeg) {
    r.tilt = FaceTilt::kUp;
  } else if (r.scaleElevationDeg < -kVerticalToleranceDeg) {
    r.tilt = FaceTilt::kDown;
  } else {
    r.tilt = FaceTilt::kVertical;
  }
  r.facesDown = r.tilt == FaceTilt::kDown;
  return r;
}

std::string_view FaceTiltText(FaceTilt tilt) {
  switch (tilt) {
    case FaceTilt::kUp: return "the face tilts up";
    case FaceTilt::kVertical: return "the face stands vertical";
    case FaceTilt::kDown: return "the face tilts down";
  }
  return "";
}

std::string OffsetError(double offsetDeg) {
  if (!std::isfinite(offsetDeg)) return "The offset angle is no number: it" + Limits();
  if (!(offsetDeg >= 0 && offsetDeg <= kMaxOffsetDeg)) return "The offset angle" + Limits();
  return {};
}

OffsetInput ReadOffset(std::string_view text) {
  // A decimal comma is taken where it cannot group thousands ("17,3"), as
  // the dish's other inputs take it.
  const TypedNumber typed = ReadTypedNumber(text);
  if (typed.ambiguousComma)
    return {0, "The offset angle " + AmbiguousCommaMessage(text) + " degrees."};
  const std::optional<double> n = typed.value;
  if (!n) return {0, "The offset angle is no number: it" + Limits()};
  OffsetInput in{*n, OffsetError(*n)};
  if (!in.error.empty()) in.value = 0;
  return in;
}

}  // namespace skarvel::sky
