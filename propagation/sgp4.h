// SPDX-License-Identifier: GPL-3.0-or-later
// The SGP4/SDP4 propagator of the NORAD element sets: position and velocity
// in the TEME frame (true equator, mean equinox of the element set's epoch)
// at a time given in minutes from the epoch. It follows Hoots and Roehrich,
// "Models for Propagation of NORAD Element Sets", Spacetrack Report No. 3
// (1980), with the corrections of Vallado, Crawford, Hujsak and Kelso,
// "Revisiting Spacetrack Report #3", AIAA 2006-6753, in their "improved"
// mode, and the WGS-72 constants the element sets are fitted with.
//
// Near-Earth orbits (period below 225 minutes) take the SGP4 model, the rest
// SDP4: lunar and solar perturbations and, for 12-hour and 24-hour orbits,
// the geopotential resonances, integrated numerically from the epoch.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

#include "catalogue/element_set.h"
#include "values/instant.h"
#include "values/vec3.h"

namespace skarvel {

// WGS-72, the constants of Spacetrack Report No. 3 (the "wgs72" set of
// Vallado et al. 2006).
inline constexpr double kWgs72EarthRadiusKm = 6378.135;
inline constexpr double kWgs72MuKm3PerS2 = 398600.8;
inline constexpr double kWgs72J2 = 0.001082616;
inline constexpr double kWgs72J3 = -0.00000253881;
inline constexpr double kWgs72J4 = -0.00000165597;

// Propagation is refused beyond 100 Julian years from the epoch: far past any
// use of an element set, and it bounds the resonance integration.
inline constexpr double kSgp4MaxMinutesFromEpoch = 100 * 365.25 * 1440;

// Why an element set cannot be propagated, at initialisation or at a time.
enum class Sgp4Fault : std::uint8_t {
  kMeanEccentricity,       // the mean eccentricity outside -0.001 to below 1
  kMeanMotion,             // the mean motion not above 0
  kPerturbedEccentricity,  // the eccentricity with the lunar-solar terms outside 0 to 1
  kSemiLatusRectum,        // the semi-latus rectum below 0
  kDecayed,                // the satellite below the Earth's surface
  kInclination,            // the element set's inclination outside 0 to 180 degrees
  kTime,                   // the time is not a number, or more than 100 years from the epoch
  kNotFinite,              // a term of the model is no longer a finite number
};

struct Sgp4Error {
  Sgp4Fault fault = Sgp4Fault::kNotFinite;
  double minutesSinceEpoch = 0;  // when it happened; 0 at initialisation
  double value = 0;              // the quantity out of its range (0 when none)
  // kDecayed at the epoch of an orbit whose mean semi-major axis is shorter
  // than the Earth's radius: the element set's mean motion, revolutions a
  // day, which no orbit outside the Earth can have; 0 otherwise.
  double meanMotionInsideTheEarthRevPerDay = 0;

  // What went wrong, for the user, as a clause that a caller may put after a
  // satellite's name: "the satellite has decayed: 55 minutes after the epoch
  // it is 6353.64 km from the Earth's centre, below the surface", "the mean
  // motion 99999 revolutions a day is too high for any orbit outside the
  // Earth: ...". It never shows "nan" or "inf", nor a distance below 0.
  std::string message() const;
};

// Position and velocity in the TEME frame.
struct TemeState {
  Vec3 positionKm;
  Vec3 velocityKmPerS;
};

using Sgp4Result = std::variant<TemeState, Sgp4Error>;

// The mean elements the model starts from, as an element set gives them
// but in radians and radians per minute.
struct Sgp4Elements {
  UtcInstant epoch;
  double bstarPerEarthRadius = 0;
  double inclinationRad = 0;
  double raanRad = 0;
  double eccentricity = 0;
  double argumentOfPerigeeRad = 0;
  double meanAnomalyRad = 0;
  double meanMotionRadPerMin = 0;  // Kozai's mean motion, as the element set gives it
};

Sgp4Elements Sgp4ElementsOf(const ElementSet& set);

enum class Sgp4Resonance : std::uint8_t { kNone, kHalfDay, kOneDay };

class Sgp4;
using Sgp4Init = std::variant<Sgp4, Sgp4Error>;

class Sgp4 {
 public:
  // The model for an element set, or why it cannot be propagated at all:
  // out-of-range elements, or a failure at the epoch itself.
  static Sgp4Init Init(const ElementSet& set);
  static Sgp4Init Init(const Sgp4Elements& elements);

  // Position and velocity at a time from the epoch (negative minutes before
  // it), or the error. A pure function of the time: the resonance terms are
  // integrated from the epoch on every call. Sgp4Cursor gives the same bits
  // faster when many times lie far from the epoch.
  Sgp4Result At(double minutesSinceEpoch) const;
  Sgp4Result At(const UtcInstant& t) const { return At(t.minutesSince(elements_.epoch)); }

  const Sgp4Elements& elements() const { return elements_; }
  const UtcInstant& epoch() const { return elements_.epoch; }
  bool IsDeepSpace() const { return deep_; }
  Sgp4Resonance resonance() const { return resonance_; }
  // Brouwer's mean motion and semi-major axis at the epoch, the Kozai mean
  // motion of the element set recovered as the model does.
  double meanMotionRadPerMin() const { return near_.n0; }
  double semiMajorAxisKm() const { return near_.a0 * kWgs72EarthRadiusKm; }
  double periodMinutes() const;
  double perigeeHeightKm() const;  // above the WGS-72 equatorial radius
  double apogeeHeightKm() const;

 private:
  friend class Sgp4Cursor;

  // Where the resonance integration has got to: the time of its last whole
  // step and the resonance angle and mean motion there.
  struct Integration {
    double minutes = 0;
    double lambda = 0;
    double n = 0;
  };

  // Terms of the SGP4 model fixed at initialisation (Spacetrack Report No. 3,
  // the SGP4 model; names follow its equations).
  struct NearEarth {
    double n0 = 0, a0 = 0;  // Brouwer's mean motion (rad/min) and semi-major axis (Earth radii)
    double cosi0 = 0, sini0 = 0, x3thm1 = 0, x1mth2 = 0, x7thm1 = 0;
    double eta = 0, c1 = 0, c4 = 0, c5 = 0, d2 = 0, d3 = 0, d4 = 0;
    double t2cof = 0, t3cof = 0, t4cof = 0, t5cof = 0;
    double mdot = 0, argpdot = 0, nodedot = 0, nodecf = 0;
    double omgcof = 0, xmcof = 0, delmo = 0, sinmao = 0, xlcof = 0, aycof = 0;
    bool simple = false;  // perigee below 220 km: the drag terms beyond C1 dropped
  };

  // Lunar and solar terms of SDP4, fixed at initialisation.
  struct LunarSolar {
    double se2 = 0, se3 = 0, si2 = 0, si3 = 0, sl2 = 0, sl3 = 0, sl4 = 0;
    double sgh2 = 0, sgh3 = 0, sgh4 = 0, sh2 = 0, sh3 = 0;
    double ee2 = 0, e3 = 0, xi2 = 0, xi3 = 0, xl2 = 0, xl3 = 0, xl4 = 0;
    double xgh2 = 0, xgh3 = 0, xgh4 = 0, xh2 = 0, xh3 = 0;
    double zmos = 0, zmol = 0;
    // Secular rates of the elements.
    double dedt = 0, didt = 0, dmdt = 0, domdt = 0, dnodt = 0;
  };

  // The geopotential resonance terms of SDP4.
  struct ResonanceTerms {
    double del1 = 0, del2 = 0, del3 = 0;                                      // one-day
    double d2201 = 0, d2211 = 0, d3210 = 0, d3222 = 0, d4410 = 0, d4422 = 0;  // half-day
    double d5220 = 0, d5232 = 0, d5421 = 0, d5433 = 0;
    double xlamo = 0, xfact = 0, gsto = 0;
  };

  // The resonance's rates at a point of its integration.
  struct ResonanceRates {
    double nDot = 0, lambdaDot = 0, nDdot = 0;
  };

  Sgp4() = default;
  Sgp4Result Propagate(double t, Integration& state) const;
  ResonanceRates RatesAt(const Integration& state) const;
  void Integrate(double t, Integration& state, double& n, double& lambda) const;

  Sgp4Elements elements_;
  NearEarth near_;
  LunarSolar lunarSolar_;
  ResonanceTerms res_;
  ResonanceRates epochRates_;
  bool deep_ = false;
  Sgp4Resonance resonance_ = Sgp4Resonance::kNone;
};

// A model that keeps where its resonance integration got to between calls,
// so that a run of times far from the epoch costs a few steps each instead of
// an integration from the epoch. It gives the same bits as Sgp4::At for every
// time, whatever was asked before: each whole step of the integration is the
// same computation from the same state, and a time nearer the epoch than the
// state, or on its other side, starts again from the epoch. Not for sharing
// between threads; copy it instead.
class Sgp4Cursor {
 public:
  explicit Sgp4Cursor(Sgp4 model) : model_(std::move(model)) {}
  Sgp4Result At(double minutesSinceEpoch) { return model_.Propagate(minutesSinceEpoch, state_); }
  Sgp4Result At(const UtcInstant& t) { return At(t.minutesSince(model_.epoch())); }
  const Sgp4& model() const { return model_; }

 private:
  Sgp4 model_;
  Sgp4::Integration state_;
};

}  // namespace skarvel
