// SPDX-License-Identifier: GPL-3.0-or-later
// Constants and one vector helper shared by the sky computations' sources.
#pragma once

#include <cmath>

#include "values/vec3.h"

namespace skarvel::sky::detail {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kRadPerDeg = kPi / 180.0;
inline constexpr double kDegPerRad = 180.0 / kPi;

// The length of a vector whose squares cannot overflow (kilometres, unit
// vectors): the plain root, several times quicker than std::hypot's three
// arguments.
inline double Length(Vec3 v) { return std::sqrt(Dot(v, v)); }
inline Vec3 UnitOf(Vec3 v) { return v / Length(v); }

}  // namespace skarvel::sky::detail
