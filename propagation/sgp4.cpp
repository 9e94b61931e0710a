// SPDX-License-Identifier: GPL-3.0-or-later
// SGP4 and SDP4 from Hoots and Roehrich, Spacetrack Report No. 3 (1980)
// ("STR#3" below), with the corrections of Vallado, Crawford, Hujsak and
// Kelso, AIAA 2006-6753 ("V2006"), in its improved mode. Distances are in
// Earth radii and times in minutes inside the model, as in STR#3; the result
// is converted to km and km/s at the end.
#include "propagation/sgp4.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

namespace skarvel {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kTwoThirds = 2.0 / 3.0;
constexpr double kDegToRad = kPi / 180.0;

// STR#3's constants in its units (Earth radius, minute), from WGS-72.
// ke = sqrt(GM) in Earth radii^1.5 per minute.
const double kKe = 60.0 / std::sqrt(kWgs72EarthRadiusKm * kWgs72EarthRadiusKm *
                                    kWgs72EarthRadiusKm / kWgs72MuKm3PerS2);
constexpr double kJ3OverJ2 = kWgs72J3 / kWgs72J2;
// Velocity unit: Earth radii per minute in km/s.
const double kKmPerSecondPerUnit = kWgs72EarthRadiusKm * kKe / 60.0;

// STR#3, SGP4: the density function's parameters s = 1 + 78 km / aE and
// (q0 - s)^4 with q0 = 1 + 120 km / aE.
constexpr double kS = 78.0 / kWgs72EarthRadiusKm + 1.0;
constexpr double kQ0MinusS4 =
    ((120.0 - 78.0) / kWgs72EarthRadiusKm) * ((120.0 - 78.0) / kWgs72EarthRadiusKm) *
    ((120.0 - 78.0) / kWgs72EarthRadiusKm) * ((120.0 - 78.0) / kWgs72EarthRadiusKm);

// V2006, the fix for divisions by 1 + cos i at 180 degrees: the smallest
// value that stands for 1 + cos i.
constexpr double kSmall = 1.5e-12;

// SDP4 (STR#3, DEEP): the Sun's and the Moon's mean motions (rad/min) and
// eccentricities, the solar and lunar perturbation constants, the Sun's
// orbit orientation, and the Earth's rotation rate (rad/min).
constexpr double kZns = 1.19459e-5;
constexpr double kZes = 0.01675;
constexpr double kZnl = 1.5835218e-4;
constexpr double kZel = 0.05490;
constexpr double kC1ss = 2.9864797e-6;
constexpr double kC1l = 4.7968065e-7;
constexpr double kZsinis = 0.39785416;
constexpr double kZcosis = 0.91744867;
constexpr double kZcosgs = 0.1945905;
constexpr double kZsings = -0.98088458;
constexpr double kRptim = 4.37526908801129966e-3;

// STR#3, DEEP: the resonance coefficients and phases.
constexpr double kQ22 = 1.7891679e-6;
constexpr double kQ31 = 2.1460748e-6;
constexpr double kQ33 = 2.2123015e-7;
constexpr double kRoot22 = 1.7891679e-6;
constexpr double kRoot44 = 7.3636953e-9;
constexpr double kRoot54 = 2.1765803e-9;
constexpr double kRoot32 = 3.7393792e-7;
constexpr double kRoot52 = 1.1428639e-7;
constexpr double kFasx2 = 0.13130908;
constexpr double kFasx4 = 2.8843198;
constexpr double kFasx6 = 0.37448087;
constexpr double kG22 = 5.7686396;
constexpr double kG32 = 0.95240898;
constexpr double kG44 = 1.8014998;
constexpr double kG52 = 1.0508330;
constexpr double kG54 = 4.4108898;
// The integrator's step (min) and half its square.
constexpr double kStep = 720.0;
constexpr double kHalfStepSquared = kStep * kStep / 2;

// V2006: 3 degrees, below which (or within which of 180 degrees) the lunar
// and solar node rates are left out.
constexpr double kNearEquatorial = 5.2359877e-2;

// The Julian date of 1950 January 0.0, from which SDP4 counts its epoch.
constexpr double kJd1950 = 2433281.5;

// Greenwich mean sidereal time (rad) of a UT1 Julian date, the IAU 1982
// expression that V2006's improved mode uses.
double GreenwichSiderealTime(double jdUt1) {
  const double tut1 = (jdUt1 - kJ2000) / 36525.0;
  double seconds = -6.2e-6 * tut1 * tut1 * tut1 + 0.093104 * tut1 * tut1 +
                   (876600.0 * 3600 + 8640184.812866) * tut1 + 67310.54841;
  double theta = std::fmod(seconds * kDegToRad / 240.0, kTwoPi);
  if (theta < 0) theta += kTwoPi;
  return theta;
}

bool Finite(double x) { return std::isfinite(x); }

// An angle's sine and cosine, and those of sums, differences and doubles of
// angles by the addition theorems: the resonance terms take sines of ten
// combinations of two angles, which these give from one sine and cosine of
// each (a few units of 1e-16 from the sines of the combined angles).
struct SinCos {
  double s = 0, c = 1;
  static SinCos Of(double angle) { return {std::sin(angle), std::cos(angle)}; }
  SinCos Plus(SinCos b) const { return {s * b.c + c * b.s, c * b.c - s * b.s}; }
  SinCos Minus(SinCos b) const { return {s * b.c - c * b.s, c * b.c + s * b.s}; }
  SinCos Double() const { return {2.0 * s * c, (c - s) * (c + s)}; }
  // The same for an angle that is usually small, as the short-period terms,
  // the later Kepler corrections and the Sun's and Moon's equations of the
  // centre are: below 1/8 rad by the Taylor series to x^11 and x^12, whose
  // next terms are below 1e-21.
  static constexpr double kSmallAngle = 0.125;
  static SinCos OfSmall(double x) {
    if (!(std::fabs(x) < kSmallAngle)) return Of(x);
    constexpr double s3 = -1.0 / 6, s5 = 1.0 / 120, s7 = -1.0 / 5040, s9 = 1.0 / 362880,
                     s11 = -1.0 / 39916800;
    constexpr double c2 = -1.0 / 2, c4 = 1.0 / 24, c6 = -1.0 / 720, c8 = 1.0 / 40320,
                     c10 = -1.0 / 3628800, c12 = 1.0 / 479001600;
    const double x2 = x * x;
    return {x + x * x2 * (s3 + x2 * (s5 + x2 * (s7 + x2 * (s9 + x2 * s11)))),
            1.0 + x2 * (c2 + x2 * (c4 + x2 * (c6 + x2 * (c8 + x2 * (c10 + x2 * c12)))))};
  }
};

// The resonance phases (STR#3, DEEP) as sines and cosines, and the
// multiples of them the one-day terms take.
const struct ResonancePhases {
  SinCos fasx2 = SinCos::Of(kFasx2);
  SinCos fasx4x2 = SinCos::Of(2.0 * kFasx4);
  SinCos fasx6x3 = SinCos::Of(3.0 * kFasx6);
  SinCos g22 = SinCos::Of(kG22), g32 = SinCos::Of(kG32), g44 = SinCos::Of(kG44);
  SinCos g52 = SinCos::Of(kG52), g54 = SinCos::Of(kG54);
} kPhase;

// An angle brought into (-2 pi, 2 pi) as fmod does, without its cost for the
// angles already there.
double Wrap(double angle) { return std::fabs(angle) < kTwoPi ? angle : std::fmod(angle, kTwoPi); }

}  // namespace

Sgp4Elements Sgp4ElementsOf(const ElementSet& s) {
  Sgp4Elements e;
  e.epoch = s.epoch;
  e.bstarPerEarthRadius = s.bstarPerEarthRadius;
  e.inclinationRad = s.inclinationDeg * kDegToRad;
  e.raanRad = s.raanDeg * kDegToRad;
  e.eccentricity = s.eccentricity;
  e.argumentOfPerigeeRad = s.argumentOfPerigeeDeg * kDegToRad;
  e.meanAnomalyRad = s.meanAnomalyDeg * kDegToRad;
  e.meanMotionRadPerMin = s.meanMotionRevPerDay * kTwoPi / 1440.0;
  return e;
}

Sgp4Init Sgp4::Init(const ElementSet& set) { return Init(Sgp4ElementsOf(set)); }

Sgp4Init Sgp4::Init(const Sgp4Elements& el) {
  auto refuse = [](Sgp4Fault f, double value) { return Sgp4Error{f, 0, value}; };
  for (double x : {el.bstarPerEarthRadius, el.inclinationRad, el.raanRad, el.eccentricity,
                   el.argumentOfPerigeeRad, el.meanAnomalyRad, el.meanMotionRadPerMin, el.epoch.jd1,
                   el.epoch.jd2})
    if (!Finite(x)) return refuse(Sgp4Fault::kNotFinite, 0);
  const double e0 = el.eccentricity;
  if (!(e0 >= 0 && e0 < 1)) return refuse(Sgp4Fault::kMeanEccentricity, e0);
  if (!(el.meanMotionRadPerMin > 0)) return refuse(Sgp4Fault::kMeanMotion, el.meanMotionRadPerMin);
  if (!(el.inclinationRad >= 0 && el.inclinationRad <= kPi))
    return refuse(Sgp4Fault::kInclination, el.inclinationRad);

  Sgp4 m;
  m.elements_ = el;
  NearEarth& k = m.near_;
  const double i0 = el.inclinationRad, node0 = el.raanRad, argp0 = el.argumentOfPerigeeRad;
  const double m0 = el.meanAnomalyRad, bstar = el.bstarPerEarthRadius;

  // STR#3, SGP4: recover Brouwer's mean motion n0'' and semi-major axis a0''
  // from the element set's (Kozai) mean motion. k2 = J2 / 2 with aE = 1.
  const double e0sq = e0 * e0;
  const double beta0sq = 1.0 - e0sq;
  const double beta0 = std::sqrt(beta0sq);
  const double theta = std::cos(i0);
  const double theta2 = theta * theta;
  const double a1 = std::pow(kKe / el.meanMotionRadPerMin, kTwoThirds);
  const double delta1Factor = 0.75 * kWgs72J2 * (3.0 * theta2 - 1.0) / (beta0 * beta0sq);
  const double delta1 = delta1Factor / (a1 * a1);
  const double a0 =
      a1 * (1.0 - delta1 * delta1 - delta1 * (1.0 / 3.0 + 134.0 * delta1 * delta1 / 81.0));
  const double delta0 = delta1Factor / (a0 * a0);
  k.n0 = el.meanMotionRadPerMin / (1.0 + delta0);
  if (!(k.n0 > 0) || !Finite(k.n0)) return refuse(Sgp4Fault::kMeanMotion, k.n0);
  // a0'' from n0'' by Kepler's third law, as V2006 has it.
  k.a0 = std::pow(kKe / k.n0, kTwoThirds);
  const double ao = k.a0;

  k.cosi0 = theta;
  k.sini0 = std::sin(i0);
  k.x3thm1 = 3.0 * theta2 - 1.0;
  k.x1mth2 = 1.0 - theta2;
  k.x7thm1 = 7.0 * theta2 - 1.0;
  const double p0 = ao * beta0sq;
  const double p0sq = p0 * p0;
  const double perigee = ao * (1.0 - e0);  // Earth radii from the centre

  // STR#3, SGP4: a perigee below 220 km keeps only the C1 drag term
  // ("isimp"); below 156 km the density parameter s is lowered to the perigee
  // height less 78 km, and below 98 km held at 20 km (V2006, low perigees).
  k.simple = perigee < 220.0 / kWgs72EarthRadiusKm + 1.0;
  double s = kS;
  double qms4 = kQ0MinusS4;
  const double perigeeKm = (perigee - 1.0) * kWgs72EarthRadiusKm;
  if (perigeeKm < 156.0) {
    double sKm = perigeeKm - 78.0;
    if (perigeeKm < 98.0) sKm = 20.0;
    const double q = (120.0 - sKm) / kWgs72EarthRadiusKm;
    qms4 = q * q * q * q;
    s = sKm / kWgs72EarthRadiusKm + 1.0;
  }

  // STR#3, SGP4: xi, eta and the drag coefficients C1 to C5.
  const double xi = 1.0 / (ao - s);
  const double eta = ao * e0 * xi;
  const double eta2 = eta * eta;
  const double eeta = e0 * eta;
  const double psi2 = std::fabs(1.0 - eta2);
  const double coef = qms4 * std::pow(xi, 4.0);
  const double coef1 = coef / std::pow(psi2, 3.5);
  const double c2 = coef1 * k.n0 *
                    (ao * (1.0 + 1.5 * eta2 + eeta * (4.0 + eta2)) +
                     0.375 * kWgs72J2 * xi / psi2 * k.x3thm1 * (8.0 + 3.0 * eta2 * (8.0 + eta2)));
  k.eta = eta;
  k.c1 = bstar * c2;
  const double c3 = e0 > 1.0e-4 ? -2.0 * coef * xi * kJ3OverJ2 * k.n0 * k.sini0 / e0 : 0.0;
  k.c4 = 2.0 * k.n0 * coef1 * ao * beta0sq *
         (eta * (2.0 + 0.5 * eta2) + e0 * (0.5 + 2.0 * eta2) -
          kWgs72J2 * xi / (ao * psi2) *
              (-3.0 * k.x3thm1 * (1.0 - 2.0 * eeta + eta2 * (1.5 - 0.5 * eeta)) +
               0.75 * k.x1mth2 * (2.0 * eta2 - eeta * (1.0 + eta2)) * std::cos(2.0 * argp0)));
  k.c5 = 2.0 * coef1 * ao * beta0sq * (1.0 + 2.75 * (eta2 + eeta) + eeta * eta2);

  // STR#3, SGP4: the secular rates of M, omega and the node from J2 and J4
  // (k4 = -3/8 J4).
  const double theta4 = theta2 * theta2;
  const double temp1 = 1.5 * kWgs72J2 / p0sq * k.n0;
  const double temp2 = 0.5 * temp1 * kWgs72J2 / p0sq;
  const double temp3 = -0.46875 * kWgs72J4 / p0sq / p0sq * k.n0;
  k.mdot = k.n0 + 0.5 * temp1 * beta0 * k.x3thm1 +
           0.0625 * temp2 * beta0 * (13.0 - 78.0 * theta2 + 137.0 * theta4);
  k.argpdot = -0.5 * temp1 * (1.0 - 5.0 * theta2) +
              0.0625 * temp2 * (7.0 - 114.0 * theta2 + 395.0 * theta4) +
              temp3 * (3.0 - 36.0 * theta2 + 49.0 * theta4);
  const double xhdot1 = -temp1 * theta;
  k.nodedot =
      xhdot1 + (0.5 * temp2 * (4.0 - 19.0 * theta2) + 2.0 * temp3 * (3.0 - 7.0 * theta2)) * theta;
  const double xpidot = k.argpdot + k.nodedot;
  k.omgcof = bstar * c3 * std::cos(argp0);
  k.xmcof = e0 > 1.0e-4 ? -kTwoThirds * coef * bstar / eeta : 0.0;
  k.nodecf = 3.5 * beta0sq * xhdot1 * k.c1;
  k.t2cof = 1.5 * k.c1;
  // STR#3, the long-period coefficients, with V2006's guard against the
  // division by 1 + cos i at 180 degrees.
  const double onePlusCos = std::fabs(theta + 1.0) > kSmall ? 1.0 + theta : kSmall;
  k.xlcof = -0.25 * kJ3OverJ2 * k.sini0 * (3.0 + 5.0 * theta) / onePlusCos;
  k.aycof = -0.5 * kJ3OverJ2 * k.sini0;
  const double delmoBase = 1.0 + eta * std::cos(m0);
  k.delmo = delmoBase * delmoBase * delmoBase;
  k.sinmao = std::sin(m0);

  // STR#3: periods of 225 minutes and more take the deep-space model.
  if (kTwoPi / k.n0 >= 225.0) {
    m.deep_ = true;
    k.simple = true;
    LunarSolar& ls = m.lunarSolar_;
    ResonanceTerms& rs = m.res_;
    // SDP4 takes its epoch as a Julian date in one double, as the
    // verification output of V2006 was made: rounded to within 20
    // microseconds. That moves the lunar and solar terms by far less than a
    // millimetre for most orbits; for 23333 of the verification set
    // (eccentricity 0.97, at perigee) the more exact epoch gives 4 mm more.
    const double jdEpoch = el.epoch.jd1 + el.epoch.jd2;
    rs.gsto = GreenwichSiderealTime(jdEpoch);

    // STR#3, DEEP (DPINIT): the lunar and solar terms. Days from 1900
    // January 0.5, from which the Sun's and Moon's elements are counted.
    const double day = (jdEpoch - kJd1950) + 18261.5;
    const double snodm = std::sin(node0), cnodm = std::cos(node0);
    const double sinomm = std::sin(argp0), cosomm = std::cos(argp0);
    const double sinim = k.sini0, cosim = theta;
    const double emsq = e0sq;
    const double betasq = beta0sq;
    const double rtemsq = beta0;
    // The Moon's node, and its orbit's orientation against the equator.
    const double xnodce = std::fmod(4.5236020 - 9.2422029e-4 * day, kTwoPi);
    const double stem = std::sin(xnodce), ctem = std::cos(xnodce);
    const double zcosil = 0.91375164 - 0.03568096 * ctem;
    const double zsinil = std::sqrt(1.0 - zcosil * zcosil);
    const double zsinhl = 0.089683511 * stem / zsinil;
    const double zcoshl = std::sqrt(1.0 - zsinhl * zsinhl);
    const double gam = 5.8351514 + 0.0019443680 * day;
    double zx = 0.39785416 * stem / zsinil;
    const double zy = zcoshl * ctem + 0.91744867 * zsinhl * stem;
    zx = std::atan2(zx, zy);
    zx = gam + zx - xnodce;
    const double zcosgl = std::cos(zx), zsingl = std::sin(zx);

    // The same sums for the Sun (first) and the Moon (second).
    struct Body {
      double s1, s2, s3, s4, s5, s6, s7;
      double z1, z2, z3, z11, z12, z13, z21, z22, z23, z31, z32, z33;
    } sun{}, moon{};
    double zcosg = kZcosgs, zsing = kZsings, zcosi = kZcosis, zsini = kZsinis;
    double zcosh = cnodm, zsinh = snodm;
    double cc = kC1ss;
    const double xnoi = 1.0 / k.n0;
    for (Body* b : {&sun, &moon}) {
      const double a1s = zcosg * zcosh + zsing * zcosi * zsinh;
      const double a3 = -zsing * zcosh + zcosg * zcosi * zsinh;
      const double a7 = -zcosg * zsinh + zsing * zcosi * zcosh;
      const double a8 = zsing * zsini;
      const double a9 = zsing * zsinh + zcosg * zcosi * zcosh;
      const double a10 = zcosg * zsini;
      const double a2 = cosim * a7 + sinim * a8;
      const double a4 = cosim * a9 + sinim * a10;
      const double a5 = -sinim * a7 + cosim * a8;
      const double a6 = -sinim * a9 + cosim * a10;

      const double x1 = a1s * cosomm + a2 * sinomm;
      const double x2 = a3 * cosomm + a4 * sinomm;
      const double x3 = -a1s * sinomm + a2 * cosomm;
      const double x4 = -a3 * sinomm + a4 * cosomm;
      const double x5 = a5 * sinomm;
      const double x6 = a6 * sinomm;
      const double x7 = a5 * cosomm;
      const double x8 = a6 * cosomm;

      b->z31 = 12.0 * x1 * x1 - 3.0 * x3 * x3;
      b->z32 = 24.0 * x1 * x2 - 6.0 * x3 * x4;
      b->z33 = 12.0 * x2 * x2 - 3.0 * x4 * x4;
      b->z1 = 3.0 * (a1s * a1s + a2 * a2) + b->z31 * emsq;
      b->z2 = 6.0 * (a1s * a3 + a2 * a4) + b->z32 * emsq;
      b->z3 = 3.0 * (a3 * a3 + a4 * a4) + b->z33 * emsq;
      b->z11 = -6.0 * a1s * a5 + emsq * (-24.0 * x1 * x7 - 6.0 * x3 * x5);
      b->z12 = -6.0 * (a1s * a6 + a3 * a5) +
               emsq * (-24.0 * (x2 * x7 + x1 * x8) - 6.0 * (x3 * x6 + x4 * x5));
      b->z13 = -6.0 * a3 * a6 + emsq * (-24.0 * x2 * x8 - 6.0 * x4 * x6);
      b->z21 = 6.0 * a2 * a5 + emsq * (24.0 * x1 * x5 - 6.0 * x3 * x7);
      b->z22 = 6.0 * (a4 * a5 + a2 * a6) +
               emsq * (24.0 * (x2 * x5 + x1 * x6) - 6.0 * (x4 * x7 + x3 * x8));
      b->z23 = 6.0 * a4 * a6 + emsq * (24.0 * x2 * x6 - 6.0 * x4 * x8);
      b->z1 = b->z1 + b->z1 + betasq * b->z31;
      b->z2 = b->z2 + b->z2 + betasq * b->z32;
      b->z3 = b->z3 + b->z3 + betasq * b->z33;
      b->s3 = cc * xnoi;
      b->s2 = -0.5 * b->s3 / rtemsq;
      b->s4 = b->s3 * rtemsq;
      b->s1 = -15.0 * e0 * b->s4;
      b->s5 = x1 * x3 + x2 * x4;
      b->s6 = x2 * x3 + x1 * x4;
      b->s7 = x2 * x4 - x1 * x3;

      // The Moon's orbit for the second pass.
      zcosg = zcosgl;
      zsing = zsingl;
      zcosi = zcosil;
      zsini = zsinil;
      zcosh = zcoshl * cnodm + zsinhl * snodm;
      zsinh = snodm * zcoshl - cnodm * zsinhl;
      cc = kC1l;
    }
    // The mean anomalies of the Moon and the Sun at the epoch.
    ls.zmol = std::fmod(4.7199672 + 0.22997150 * day - gam, kTwoPi);
    ls.zmos = std::fmod(6.2565837 + 0.017201977 * day, kTwoPi);

    // The coefficients of the long-period periodics.
    ls.se2 = 2.0 * sun.s1 * sun.s6;
    ls.se3 = 2.0 * sun.s1 * sun.s7;
    ls.si2 = 2.0 * sun.s2 * sun.z12;
    ls.si3 = 2.0 * sun.s2 * (sun.z13 - sun.z11);
    ls.sl2 = -2.0 * sun.s3 * sun.z2;
    ls.sl3 = -2.0 * sun.s3 * (sun.z3 - sun.z1);
    ls.sl4 = -2.0 * sun.s3 * (-21.0 - 9.0 * emsq) * kZes;
    ls.sgh2 = 2.0 * sun.s4 * sun.z32;
    ls.sgh3 = 2.0 * sun.s4 * (sun.z33 - sun.z31);
    ls.sgh4 = -18.0 * sun.s4 * kZes;
    ls.sh2 = -2.0 * sun.s2 * sun.z22;
    ls.sh3 = -2.0 * sun.s2 * (sun.z23 - sun.z21);
    ls.ee2 = 2.0 * moon.s1 * moon.s6;
    ls.e3 = 2.0 * moon.s1 * moon.s7;
    ls.xi2 = 2.0 * moon.s2 * moon.z12;
    ls.xi3 = 2.0 * moon.s2 * (moon.z13 - moon.z11);
    ls.xl2 = -2.0 * moon.s3 * moon.z2;
    ls.xl3 = -2.0 * moon.s3 * (moon.z3 - moon.z1);
    ls.xl4 = -2.0 * moon.s3 * (-21.0 - 9.0 * emsq) * kZel;
    ls.xgh2 = 2.0 * moon.s4 * moon.z32;
    ls.xgh3 = 2.0 * moon.s4 * (moon.z33 - moon.z31);
    ls.xgh4 = -18.0 * moon.s4 * kZel;
    ls.xh2 = -2.0 * moon.s2 * moon.z22;
    ls.xh3 = -2.0 * moon.s2 * (moon.z23 - moon.z21);

    // STR#3, DEEP: the secular rates from the Sun and the Moon. V2006 drops
    // the node terms within 3 degrees of the equator, where dividing by sin i
    // makes them meaningless (and at 0 and 180 degrees infinite).
    const bool nearEquatorial = i0 < kNearEquatorial || i0 > kPi - kNearEquatorial;
    const double ses = sun.s1 * kZns * sun.s5;
    const double sis = sun.s2 * kZns * (sun.z11 + sun.z13);
    const double sls = -kZns * sun.s3 * (sun.z1 + sun.z3 - 14.0 - 6.0 * emsq);
    const double sghs = sun.s4 * kZns * (sun.z31 + sun.z33 - 6.0);
    double shs = -kZns * sun.s2 * (sun.z21 + sun.z23);
    if (nearEquatorial) shs = 0.0;
    if (sinim != 0.0) shs = shs / sinim;
    const double sgs = sghs - cosim * shs;
    ls.dedt = ses + moon.s1 * kZnl * moon.s5;
    ls.didt = sis + moon.s2 * kZnl * (moon.z11 + moon.z13);
    ls.dmdt = sls - kZnl * moon.s3 * (moon.z1 + moon.z3 - 14.0 - 6.0 * emsq);
    const double sghl = moon.s4 * kZnl * (moon.z31 + moon.z33 - 6.0);
    double shll = -kZnl * moon.s2 * (moon.z21 + moon.z23);
    if (nearEquatorial) shll = 0.0;
    ls.domdt = sgs + sghl;
    ls.dnodt = shs;
    if (sinim != 0.0) {
      ls.domdt = ls.domdt - cosim / sinim * shll;
      ls.dnodt = ls.dnodt + shll / sinim;
    }

    // STR#3, DEEP: the resonances. One day: a mean motion between 0.8 and
    // 1.2 revolutions a day (0.0034906585 to 0.0052359877 rad/min); half a day:
    // 1.893 to 2.117 revolutions a day with an eccentricity of 0.5 or more.
    const double nm = k.n0;
    if (nm < 0.0052359877 && nm > 0.0034906585) m.resonance_ = Sgp4Resonance::kOneDay;
    if (nm >= 8.26e-3 && nm <= 9.24e-3 && e0 >= 0.5) m.resonance_ = Sgp4Resonance::kHalfDay;
    const double thetaG = std::fmod(rs.gsto, kTwoPi);
    if (m.resonance_ != Sgp4Resonance::kNone) {
      const double aonv = std::pow(nm / kKe, kTwoThirds);
      if (m.resonance_ == Sgp4Resonance::kHalfDay) {
        // The eccentricity functions G of the tesseral terms, fits in e over
        // the ranges of Molniya-type orbits.
        const double em = e0;
        const double eoc = em * emsq;
        const double g201 = -0.306 - (em - 0.64) * 0.440;
        double g211, g310, g322, g410, g422, g520, g521, g532, g533;
        if (em <= 0.65) {
          g211 = 3.616 - 13.2470 * em + 16.2900 * emsq;
          g310 = -19.302 + 117.3900 * em - 228.4190 * emsq + 156.5910 * eoc;
          g322 = -18.9068 + 109.7927 * em - 214.6334 * emsq + 146.5816 * eoc;
          g410 = -41.122 + 242.6940 * em - 471.0940 * emsq + 313.9530 * eoc;
          g422 = -146.407 + 841.8800 * em - 1629.014 * emsq + 1083.4350 * eoc;
          g520 = -532.114 + 3017.977 * em - 5740.032 * emsq + 3708.2760 * eoc;
        } else {
          g211 = -72.099 + 331.819 * em - 508.738 * emsq + 266.724 * eoc;
          g310 = -346.844 + 1582.851 * em - 2415.925 * emsq + 1246.113 * eoc;
          g322 = -342.585 + 1554.908 * em - 2366.899 * emsq + 1215.972 * eoc;
          g410 = -1052.797 + 4758.686 * em - 7193.992 * emsq + 3651.957 * eoc;
          g422 = -3581.690 + 16178.110 * em - 24462.770 * emsq + 12422.520 * eoc;
          if (em > 0.715) {
            g520 = -5149.66 + 29936.92 * em - 54087.36 * emsq + 31324.56 * eoc;
          } else {
            g520 = 1464.74 - 4664.75 * em + 3763.64 * emsq;
          }
        }
        if (em < 0.7) {
          g533 = -919.22770 + 4988.6100 * em - 9064.7700 * emsq + 5542.21 * eoc;
          g521 = -822.71072 + 4568.6173 * em - 8491.4146 * emsq + 5337.524 * eoc;
          g532 = -853.66600 + 4690.2500 * em - 8624.7700 * emsq + 5341.4 * eoc;
        } else {
          g533 = -37995.780 + 161616.52 * em - 229838.20 * emsq + 109377.94 * eoc;
          g521 = -51752.104 + 218913.95 * em - 309468.16 * emsq + 146349.42 * eoc;
          g532 = -40023.880 + 170470.89 * em - 242699.48 * emsq + 115605.82 * eoc;
        }
        // The inclination functions F.
        const double cosisq = cosim * cosim;
        const double sini2 = sinim * sinim;
        const double f220 = 0.75 * (1.0 + 2.0 * cosim + cosisq);
        const double f221 = 1.5 * sini2;
        const double f321 = 1.875 * sinim * (1.0 - 2.0 * cosim - 3.0 * cosisq);
        const double f322 = -1.875 * sinim * (1.0 + 2.0 * cosim - 3.0 * cosisq);
        const double f441 = 35.0 * sini2 * f220;
        const double f442 = 39.3750 * sini2 * sini2;
        const double f522 = 9.84375 * sinim *
                            (sini2 * (1.0 - 2.0 * cosim - 5.0 * cosisq) +
                             0.33333333 * (-2.0 + 4.0 * cosim + 6.0 * cosisq));
        const double f523 = sinim * (4.92187512 * sini2 * (-2.0 - 4.0 * cosim + 10.0 * cosisq) +
                                     6.56250012 * (1.0 + 2.0 * cosim - 3.0 * cosisq));
        const double f542 =
            29.53125 * sinim * (2.0 - 8.0 * cosim + cosisq * (-12.0 + 8.0 * cosim + 10.0 * cosisq));
        const double f543 =
            29.53125 * sinim * (-2.0 - 8.0 * cosim + cosisq * (12.0 + 8.0 * cosim - 10.0 * cosisq));
        const double xno2 = nm * nm;
        const double ainv2 = aonv * aonv;
        double t1 = 3.0 * xno2 * ainv2;
        double t = t1 * kRoot22;
        rs.d2201 = t * f220 * g201;
        rs.d2211 = t * f221 * g211;
        t1 = t1 * aonv;
        t = t1 * kRoot32;
        rs.d3210 = t * f321 * g310;
        rs.d3222 = t * f322 * g322;
        t1 = t1 * aonv;
        t = 2.0 * t1 * kRoot44;
        rs.d4410 = t * f441 * g410;
        rs.d4422 = t * f442 * g422;
        t1 = t1 * aonv;
        t = t1 * kRoot52;
        rs.d5220 = t * f522 * g520;
        rs.d5232 = t * f523 * g532;
        t = 2.0 * t1 * kRoot54;
        rs.d5421 = t * f542 * g521;
        rs.d5433 = t * f543 * g533;
        rs.xlamo = std::fmod(m0 + node0 + node0 - thetaG - thetaG, kTwoPi);
        rs.xfact = k.mdot + ls.dmdt + 2.0 * (k.nodedot + ls.dnodt - kRptim) - k.n0;
      } else {
        // The synchronous terms.
        const double g200 = 1.0 + emsq * (-2.5 + 0.8125 * emsq);
        const double g310 = 1.0 + 2.0 * emsq;
        const double g300 = 1.0 + emsq * (-6.0 + 6.60937 * emsq);
        const double f220 = 0.75 * (1.0 + cosim) * (1.0 + cosim);
        const double f311 = 0.9375 * sinim * sinim * (1.0 + 3.0 * cosim) - 0.75 * (1.0 + cosim);
        double f330 = 1.0 + cosim;
        f330 = 1.875 * f330 * f330 * f330;
        const double del1 = 3.0 * nm * nm * aonv * aonv;
        rs.del2 = 2.0 * del1 * f220 * g200 * kQ22;
        rs.del3 = 3.0 * del1 * f330 * g300 * kQ33 * aonv;
        rs.del1 = del1 * f311 * g310 * kQ31 * aonv;
        rs.xlamo = std::fmod(m0 + node0 + argp0 - thetaG, kTwoPi);
        rs.xfact = k.mdot + xpidot - kRptim + ls.dmdt + ls.domdt + ls.dnodt - k.n0;
      }
    }
  } else if (!k.simple) {
    // STR#3, SGP4: the drag terms beyond C1 for perigees of 220 km and more.
    const double c1sq = k.c1 * k.c1;
    k.d2 = 4.0 * ao * xi * c1sq;
    const double t = k.d2 * xi * k.c1 / 3.0;
    k.d3 = (17.0 * ao + s) * t;
    k.d4 = 0.5 * t * ao * xi * (221.0 * ao + 31.0 * s) * k.c1;
    k.t3cof = k.d2 + 2.0 * c1sq;
    k.t4cof = 0.25 * (3.0 * k.d3 + k.c1 * (12.0 * k.d2 + 10.0 * c1sq));
    k.t5cof = 0.2 * (3.0 * k.d4 + 12.0 * k.c1 * k.d3 + 6.0 * k.d2 * k.d2 +
                     15.0 * c1sq * (2.0 * k.d2 + c1sq));
  }

  // Every term must be a number for the model to mean anything.
  const LunarSolar& ls = m.lunarSolar_;
  const ResonanceTerms& rs = m.res_;
  // clang-format off
  for (double x : {k.n0, k.a0, k.cosi0, k.sini0, k.x3thm1, k.x1mth2, k.x7thm1, k.eta, k.c1, k.c4,
                   k.c5, k.d2, k.d3, k.d4, k.t2cof, k.t3cof, k.t4cof, k.t5cof, k.mdot, k.argpdot,
                   k.nodedot, k.nodecf, k.omgcof, k.xmcof, k.delmo, k.sinmao, k.xlcof, k.aycof,
                   ls.se2, ls.se3, ls.si2, ls.si3, ls.sl2, ls.sl3, ls.sl4, ls.sgh2, ls.sgh3,
                   ls.sgh4, ls.sh2, ls.sh3, ls.ee2, ls.e3, ls.xi2, ls.xi3, ls.xl2, ls.xl3, ls.xl4,
                   ls.xgh2, ls.xgh3, ls.xgh4, ls.xh2, ls.xh3, ls.zmos, ls.zmol, ls.dedt, ls.didt,
                   ls.dmdt, ls.domdt, ls.dnodt, rs.del1, rs.del2, rs.del3, rs.d2201, rs.d2211,
                   rs.d3210, rs.d3222, rs.d4410, rs.d4422, rs.d5220, rs.d5232, rs.d5421, rs.d5433,
                   rs.xlamo, rs.xfact, rs.gsto})
    if (!Finite(x)) return refuse(Sgp4Fault::kNotFinite, 0);
  // clang-format on

  if (m.resonance_ != Sgp4Resonance::kNone) {
    Integration epoch;
    epoch.n = k.n0;
    epoch.lambda = m.res_.xlamo;
    m.epochRates_ = m.RatesAt(epoch);
    if (!Finite(m.epochRates_.nDot) || !Finite(m.epochRates_.nDdot) ||
        !Finite(m.epochRates_.lambdaDot))
      return refuse(Sgp4Fault::kNotFinite, 0);
  }

  // The epoch itself must propagate.
  Integration fresh;
  const Sgp4Result atEpoch = m.Propagate(0.0, fresh);
  if (const auto* e = std::get_if<Sgp4Error>(&atEpoch)) {
    Sgp4Error error = *e;
    // An orbit whose mean axis lies inside the Earth is no decay but a mean
    // motion that no satellite has.
    if (error.fault == Sgp4Fault::kDecayed && k.a0 < 1.0)
      error.meanMotionInsideTheEarthRevPerDay = el.meanMotionRadPerMin * 1440.0 / kTwoPi;
    return error;
  }
  return m;
}

// Inlined: it is the body of every integration step.
[[gnu::always_inline]] inline Sgp4::ResonanceRates Sgp4::RatesAt(const Integration& st) const {
  // STR#3, DEEP (DPSEC): the rates of the resonance's mean motion and angle,
  // and the rate of the mean motion's rate.
  const ResonanceTerms& r = res_;
  ResonanceRates out;
  out.lambdaDot = st.n + r.xfact;
  const SinCos li = SinCos::Of(st.lambda);
  if (resonance_ == Sgp4Resonance::kOneDay) {
    const SinCos li2 = li.Double();
    const SinCos a = li.Minus(kPhase.fasx2);
    const SinCos b = li2.Minus(kPhase.fasx4x2);
    const SinCos c = li2.Plus(li).Minus(kPhase.fasx6x3);
    out.nDot = r.del1 * a.s + r.del2 * b.s + r.del3 * c.s;
    out.nDdot = r.del1 * a.c + 2.0 * r.del2 * b.c + 3.0 * r.del3 * c.c;
  } else {
    const SinCos om = SinCos::Of(elements_.argumentOfPerigeeRad + near_.argpdot * st.minutes);
    const SinCos om2 = om.Double();
    const SinCos li2 = li.Double();
    const SinCos liPlusOm = li.Plus(om), liMinusOm = li.Minus(om);
    const SinCos li2PlusOm = li2.Plus(om), li2MinusOm = li2.Minus(om);
    const SinCos t2201 = li.Plus(om2).Minus(kPhase.g22), t2211 = li.Minus(kPhase.g22);
    const SinCos t3210 = liPlusOm.Minus(kPhase.g32), t3222 = liMinusOm.Minus(kPhase.g32);
    const SinCos t4410 = li2.Plus(om2).Minus(kPhase.g44), t4422 = li2.Minus(kPhase.g44);
    const SinCos t5220 = liPlusOm.Minus(kPhase.g52), t5232 = liMinusOm.Minus(kPhase.g52);
    const SinCos t5421 = li2PlusOm.Minus(kPhase.g54), t5433 = li2MinusOm.Minus(kPhase.g54);
    out.nDot = r.d2201 * t2201.s + r.d2211 * t2211.s + r.d3210 * t3210.s + r.d3222 * t3222.s +
               r.d4410 * t4410.s + r.d4422 * t4422.s + r.d5220 * t5220.s + r.d5232 * t5232.s +
               r.d5421 * t5421.s + r.d5433 * t5433.s;
    out.nDdot =
        r.d2201 * t2201.c + r.d2211 * t2211.c + r.d3210 * t3210.c + r.d3222 * t3222.c +
        r.d5220 * t5220.c + r.d5232 * t5232.c +
        2.0 * (r.d4410 * t4410.c + r.d4422 * t4422.c + r.d5421 * t5421.c + r.d5433 * t5433.c);
  }
  out.nDdot = out.nDdot * out.lambdaDot;
  return out;
}

void Sgp4::Integrate(double t, Integration& st, double& n, double& lambda) const {
  // STR#3, DEEP (DPSEC): the resonance angle lambda and mean motion n are
  // integrated in steps of 720 minutes by a second-order Taylor (Euler-
  // Maclaurin) step, and from the last step to t by the Taylor series. V2006:
  // the integration restarts from the epoch whenever t lies nearer the epoch
  // than the last step or on its other side, so that the same t always takes
  // the same steps.
  if (st.minutes == 0.0 || t * st.minutes <= 0.0 || std::fabs(t) < std::fabs(st.minutes)) {
    st.minutes = 0.0;
    st.n = near_.n0;
    st.lambda = res_.xlamo;
  }
  const double delt = t > 0.0 ? kStep : -kStep;
  // The rates at the epoch are those of every integration's first step,
  // worked out once at initialisation.
  ResonanceRates d = st.minutes == 0.0 ? epochRates_ : RatesAt(st);
  while (std::fabs(t - st.minutes) >= kStep) {
    st.lambda = st.lambda + d.lambdaDot * delt + d.nDot * kHalfStepSquared;
    st.n = st.n + d.nDot * delt + d.nDdot * kHalfStepSquared;
    st.minutes = st.minutes + delt;
    d = RatesAt(st);
  }
  const double ft = t - st.minutes;
  n = st.n + d.nDot * ft + d.nDdot * ft * ft * 0.5;
  lambda = st.lambda + d.lambdaDot * ft + d.nDot * ft * ft * 0.5;
}

Sgp4Result Sgp4::Propagate(double t, Integration& state) const {
  auto fail = [t](Sgp4Fault f, double value) { return Sgp4Error{f, t, value}; };
  if (!(std::fabs(t) <= kSgp4MaxMinutesFromEpoch))
    return Sgp4Error{Sgp4Fault::kTime, std::isfinite(t) ? t : 0.0, 0.0};
  const NearEarth& k = near_;
  const Sgp4Elements& el = elements_;

  // STR#3, SGP4: the secular effects of gravitation and drag.
  const double xmdf = el.meanAnomalyRad + k.mdot * t;
  const double argpdf = el.argumentOfPerigeeRad + k.argpdot * t;
  const double nodedf = el.raanRad + k.nodedot * t;
  double argpm = argpdf;
  double mm = xmdf;
  const double t2 = t * t;
  double nodem = nodedf + k.nodecf * t2;
  double tempa = 1.0 - k.c1 * t;
  double tempe = el.bstarPerEarthRadius * k.c4 * t;
  double templ = k.t2cof * t2;
  if (!k.simple) {
    const double delomg = k.omgcof * t;
    const double delmBase = 1.0 + k.eta * std::cos(xmdf);
    const double delm = k.xmcof * (delmBase * delmBase * delmBase - k.delmo);
    const double temp = delomg + delm;
    mm = xmdf + temp;
    argpm = argpdf - temp;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    tempa = tempa - k.d2 * t2 - k.d3 * t3 - k.d4 * t4;
    tempe = tempe + el.bstarPerEarthRadius * k.c5 * (std::sin(mm) - k.sinmao);
    templ = templ + k.t3cof * t3 + t4 * (k.t4cof + t * k.t5cof);
  }

  double nm = k.n0;
  double em = el.eccentricity;
  double inclm = el.inclinationRad;
  if (deep_) {
    // STR#3, DEEP (DPSEC): the secular lunar-solar rates, and the
    // resonances.
    const LunarSolar& ls = lunarSolar_;
    em = em + ls.dedt * t;
    inclm = inclm + ls.didt * t;
    argpm = argpm + ls.domdt * t;
    nodem = nodem + ls.dnodt * t;
    mm = mm + ls.dmdt * t;
    if (resonance_ != Sgp4Resonance::kNone) {
      double lambda = 0, n = 0;
      Integrate(t, state, n, lambda);
      const double dndt = n - k.n0;
      nm = k.n0 + dndt;
      const double thetaT = Wrap(res_.gsto + t * kRptim);
      if (resonance_ == Sgp4Resonance::kHalfDay) {
        mm = lambda - 2.0 * nodem + 2.0 * thetaT;
      } else {
        mm = lambda - nodem - argpm + thetaT;
      }
    }
  }
  if (!(nm > 0.0)) return fail(Sgp4Fault::kMeanMotion, nm);

  // (ke / nm)^(2/3) is a0'' whenever nm is n0'', as always near the Earth.
  const double am = (nm == k.n0 ? k.a0 : std::pow(kKe / nm, kTwoThirds)) * tempa * tempa;
  nm = kKe / (am * std::sqrt(am));
  em = em - tempe;
  // V2006: the mean eccentricity may fall a little below 0 through drag;
  // beyond -0.001 (or at 1 and above) the model no longer holds.
  if (em >= 1.0 || em < -0.001) return fail(Sgp4Fault::kMeanEccentricity, em);
  if (em < 1.0e-6) em = 1.0e-6;
  mm = mm + k.n0 * templ;
  double xlm = mm + argpm + nodem;
  nodem = Wrap(nodem);
  argpm = Wrap(argpm);
  xlm = Wrap(xlm);
  mm = Wrap(xlm - argpm - nodem);

  // The lunar-solar periodics (STR#3, DEEP, DPPER).
  double ep = em, xincp = inclm, argpp = argpm, nodep = nodem, mp = mm;
  double sinip = k.sini0, cosip = k.cosi0;  // of inclm, which is i0 near the Earth
  double xlcof = k.xlcof, aycof = k.aycof;
  // sin and cos of nodep once the Lyddane form has given them.
  bool nodeKnown = false;
  SinCos node;
  double x3thm1 = k.x3thm1, x1mth2 = k.x1mth2, x7thm1 = k.x7thm1;
  if (deep_) {
    const LunarSolar& ls = lunarSolar_;
    // The Sun's and the Moon's mean anomalies at t, and the periodic terms.
    // zf = zm + 2 e sin zm, its sine and cosine by turning those of zm.
    SinCos zm = SinCos::Of(ls.zmos + kZns * t);
    SinCos zf = zm.Plus(SinCos::OfSmall(2.0 * kZes * zm.s));
    double sinzf = zf.s;
    double f2 = 0.5 * sinzf * sinzf - 0.25;
    double f3 = -0.5 * sinzf * zf.c;
    const double ses = ls.se2 * f2 + ls.se3 * f3;
    const double sis = ls.si2 * f2 + ls.si3 * f3;
    const double sls = ls.sl2 * f2 + ls.sl3 * f3 + ls.sl4 * sinzf;
    const double sghs = ls.sgh2 * f2 + ls.sgh3 * f3 + ls.sgh4 * sinzf;
    const double shs = ls.sh2 * f2 + ls.sh3 * f3;
    zm = SinCos::Of(ls.zmol + kZnl * t);
    zf = zm.Plus(SinCos::OfSmall(2.0 * kZel * zm.s));
    sinzf = zf.s;
    f2 = 0.5 * sinzf * sinzf - 0.25;
    f3 = -0.5 * sinzf * zf.c;
    const double sel = ls.ee2 * f2 + ls.e3 * f3;
    const double sil = ls.xi2 * f2 + ls.xi3 * f3;
    const double sll = ls.xl2 * f2 + ls.xl3 * f3 + ls.xl4 * sinzf;
    const double sghl = ls.xgh2 * f2 + ls.xgh3 * f3 + ls.xgh4 * sinzf;
    const double shll = ls.xh2 * f2 + ls.xh3 * f3;
    const double pe = ses + sel;
    const double pinc = sis + sil;
    const double pl = sls + sll;
    double pgh = sghs + sghl;
    double ph = shs + shll;

    xincp = xincp + pinc;
    ep = ep + pe;
    // sin and cos of the perturbed inclination, turned from those of i0.
    const SinCos incp = SinCos{k.sini0, k.cosi0}.Plus(SinCos::OfSmall(xincp - el.inclinationRad));
    sinip = incp.s;
    cosip = incp.c;
    // V2006, the Lyddane choice: the periodics are added to the elements
    // directly when the perturbed inclination is 0.2 rad or more, and
    // through Lyddane's non-singular variables below it.
    if (xincp >= 0.2) {
      ph = ph / sinip;
      pgh = pgh - cosip * ph;
      argpp = argpp + pgh;
      nodep = nodep + ph;
      mp = mp + pl;
    } else {
      const double sinop = std::sin(nodep), cosop = std::cos(nodep);
      double alfdp = sinip * sinop;
      double betdp = sinip * cosop;
      const double dalf = ph * cosop + pinc * cosip * sinop;
      const double dbet = -ph * sinop + pinc * cosip * cosop;
      alfdp = alfdp + dalf;
      betdp = betdp + dbet;
      nodep = Wrap(nodep);
      double xls = mp + argpp + cosip * nodep;
      const double dls = pl + pgh - pinc * nodep * sinip;
      xls = xls + dls;
      const double xnoh = nodep;
      nodep = std::atan2(alfdp, betdp);
      // V2006, the quadrant fix: atan2 gives the node within half a turn of
      // 0; keep it within half a turn of the node before the periodics.
      if (std::fabs(xnoh - nodep) > kPi) {
        if (nodep < xnoh) {
          nodep = nodep + kTwoPi;
        } else {
          nodep = nodep - kTwoPi;
        }
      }
      mp = mp + pl;
      argpp = xls - mp - cosip * nodep;
      // (alfdp, betdp) points along the node atan2 gave; when it is too short
      // to scale, the node's sine and cosine are taken from the angle.
      const double rho2 = alfdp * alfdp + betdp * betdp;
      if (rho2 >= std::numeric_limits<double>::min()) {
        const double unit = 1.0 / std::sqrt(rho2);
        node = {alfdp * unit, betdp * unit};
        nodeKnown = true;
      }
    }
    // V2006: an inclination driven below 0 is the same orbit with the node
    // half a turn round.
    if (xincp < 0.0) {
      xincp = -xincp;
      nodep = nodep + kPi;
      argpp = argpp - kPi;
      sinip = std::sin(xincp);
      cosip = std::cos(xincp);
      node = {-node.s, -node.c};
    }
    if (ep < 0.0 || ep > 1.0) return fail(Sgp4Fault::kPerturbedEccentricity, ep);

    // The long-period coefficients for the perturbed inclination, with the
    // guard at 180 degrees.
    aycof = -0.5 * kJ3OverJ2 * sinip;
    const double onePlusCos = std::fabs(cosip + 1.0) > kSmall ? 1.0 + cosip : kSmall;
    xlcof = -0.25 * kJ3OverJ2 * sinip * (3.0 + 5.0 * cosip) / onePlusCos;
    const double cosisq = cosip * cosip;
    x3thm1 = 3.0 * cosisq - 1.0;
    x1mth2 = 1.0 - cosisq;
    x7thm1 = 7.0 * cosisq - 1.0;
  }

  // STR#3, SGP4: the long-period periodics.
  const double axnl = ep * std::cos(argpp);
  double temp = 1.0 / (am * (1.0 - ep * ep));
  const double aynl = ep * std::sin(argpp) + temp * aycof;
  const double xl = mp + argpp + nodep + temp * xlcof * axnl;

  // STR#3, SGP4: Kepler's equation for E + omega by Newton-Raphson. V2006:
  // at most 10 iterations, each correction held within 0.95 rad, stopping at
  // 1e-12 rad.
  const double u = Wrap(xl - nodep);
  // The sine and cosine of each new estimate are those of the last turned by
  // the correction, which soon becomes small.
  double eo1 = u;
  double tem5 = 9999.9;
  double sineo1 = 0, coseo1 = 0;
  SinCos e = SinCos::Of(eo1);
  for (int iteration = 1; std::fabs(tem5) >= 1.0e-12 && iteration <= 10; ++iteration) {
    sineo1 = e.s;
    coseo1 = e.c;
    tem5 = 1.0 - coseo1 * axnl - sineo1 * aynl;
    tem5 = (u - aynl * coseo1 + axnl * sineo1 - eo1) / tem5;
    if (std::fabs(tem5) >= 0.95) tem5 = tem5 > 0.0 ? 0.95 : -0.95;
    eo1 = eo1 + tem5;
    e = std::fabs(tem5) < SinCos::kSmallAngle ? e.Plus(SinCos::OfSmall(tem5)) : SinCos::Of(eo1);
  }

  // STR#3, SGP4: the short-period preliminary quantities.
  const double ecose = axnl * coseo1 + aynl * sineo1;
  const double esine = axnl * sineo1 - aynl * coseo1;
  const double el2 = axnl * axnl + aynl * aynl;
  const double pl = am * (1.0 - el2);
  if (pl < 0.0) return fail(Sgp4Fault::kSemiLatusRectum, pl);
  const double rl = am * (1.0 - ecose);
  const double rdotl = std::sqrt(am) * esine / rl;
  const double rvdotl = std::sqrt(pl) / rl;
  const double betal = std::sqrt(1.0 - el2);
  temp = esine / (1.0 + betal);
  const double sinu = am / rl * (sineo1 - aynl - axnl * temp);
  const double cosu = am / rl * (coseo1 - axnl + aynl * temp);
  const double sin2u = (cosu + cosu) * sinu;
  const double cos2u = 1.0 - 2.0 * sinu * sinu;
  temp = 1.0 / pl;
  const double temp1 = 0.5 * kWgs72J2 * temp;
  const double temp2 = temp1 * temp;

  // STR#3, SGP4: the short-period periodics.
  const double mrt = rl * (1.0 - 1.5 * temp2 * betal * x3thm1) + 0.5 * temp1 * x1mth2 * cos2u;
  // u less its short-period term du, turned by the addition theorem from
  // the unit vector (cos u, sin u) instead of through atan2 and back.
  const SinCos du = SinCos::OfSmall(0.25 * temp2 * x7thm1 * sin2u);
  // (As atan2 would, a vector too short to scale stands for u = 0.)
  const double rho2 = sinu * sinu + cosu * cosu;
  const double unit = rho2 >= std::numeric_limits<double>::min() ? 1.0 / std::sqrt(rho2) : 0.0;
  const SinCos su = (unit > 0.0 ? SinCos{sinu * unit, cosu * unit} : SinCos{}).Minus(du);
  const double dnode = 1.5 * temp2 * cosip * sin2u;
  const SinCos xnode = nodeKnown ? node.Plus(SinCos::OfSmall(dnode)) : SinCos::Of(nodep + dnode);
  const SinCos inc =
      SinCos{sinip, cosip}.Plus(SinCos::OfSmall(1.5 * temp2 * cosip * sinip * cos2u));
  const double mvt = rdotl - nm * temp1 * x1mth2 * sin2u / kKe;
  const double rvdot = rvdotl + nm * temp1 * (x1mth2 * cos2u + 1.5 * x3thm1) / kKe;

  // STR#3, SGP4: the orientation vectors U and V, and position and velocity.
  const double sinsu = su.s, cossu = su.c;
  const double snod = xnode.s, cnod = xnode.c;
  const double sini = inc.s, cosi = inc.c;
  const double xmx = -snod * cosi;
  const double xmy = cnod * cosi;
  const Vec3 uv{xmx * sinsu + cnod * cossu, xmy * sinsu + snod * cossu, sini * sinsu};
  const Vec3 vv{xmx * cossu - cnod * sinsu, xmy * cossu - snod * sinsu, sini * cossu};
  TemeState out;
  out.positionKm = (mrt * kWgs72EarthRadiusKm) * uv;
  out.velocityKmPerS = kKmPerSecondPerUnit * (mvt * uv + rvdot * vv);

  // V2006: below the Earth's surface the satellite has decayed.
  if (mrt < 1.0) return fail(Sgp4Fault::kDecayed, mrt);
  for (double x : {out.positionKm.x, out.positionKm.y, out.positionKm.z, out.velocityKmPerS.x,
                   out.velocityKmPerS.y, out.velocityKmPerS.z})
    if (!Finite(x)) return fail(Sgp4Fault::kNotFinite, 0);
  return out;
}

Sgp4Result Sgp4::At(double minutesSinceEpoch) const {
  Integration fromEpoch;
  return Propagate(minutesSinceEpoch, fromEpoch);
}

double Sgp4::periodMinutes() const { return kTwoPi / near_.n0; }
double Sgp4::perigeeHeightKm() const {
  return (near_.a0 * (1.0 - elements_.eccentricity) - 1.0) * kWgs72EarthRadiusKm;
}
double Sgp4::apogeeHeightKm() const {
  return (near_.a0 * (1.0 + elements_.eccentricity) - 1.0) * kWgs72EarthRadiusKm;
}

std::string Sgp4Error::message() const {
  auto number = [](double x) {
    if (!std::isfinite(x)) return std::string("a value that is not a number");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", x);
    return std::string(buf);
  };
  const bool atEpoch = minutesSinceEpoch == 0;
  const std::string when = atEpoch
                               ? "at the epoch"
                               : number(std::fabs(minutesSinceEpoch)) + " minutes " +
                                     (minutesSinceEpoch > 0 ? "after" : "before") + " the epoch";
  switch (fault) {
    case Sgp4Fault::kMeanEccentricity:
      if (atEpoch)
        return "the eccentricity " + number(value) +
               " is out of range: an element set's is 0 to "
               "below 1";
      return when + " the mean eccentricity is out of range: it is " + number(value) +
             ", and the model needs -0.001 to below 1";
    case Sgp4Fault::kMeanMotion:
      if (atEpoch)
        return "the mean motion " + number(value * 1440.0 / kTwoPi) +
               " revolutions a day is out of range: it must be above 0";
      return when + " the mean motion has fallen below 0: it is " + number(value) + " rad/min";
    case Sgp4Fault::kPerturbedEccentricity:
      return when + " the eccentricity with the Moon's and the Sun's perturbations is out of " +
             "range: it is " + number(value) + ", and the model needs 0 to 1";
    case Sgp4Fault::kSemiLatusRectum:
      return when + " the semi-latus rectum is below 0: it is " + number(value) + " Earth radii";
    case Sgp4Fault::kDecayed:
      if (meanMotionInsideTheEarthRevPerDay > 0) {
        // Kepler's third law in the model's units, a = (ke / n)^(2/3) Earth
        // radii: 17 revolutions a day give 6389 km.
        const double n = meanMotionInsideTheEarthRevPerDay * kTwoPi / 1440.0;
        return "the mean motion " + number(meanMotionInsideTheEarthRevPerDay) +
               " revolutions a day is too high for any orbit outside the Earth: it gives a "
               "semi-major axis of " +
               number(std::pow(kKe / n, kTwoThirds) * kWgs72EarthRadiusKm) +
               " km, less than the Earth's radius of 6378 km (an orbit outside the Earth makes at "
               "most about 17 revolutions a day)";
      }
      if (!(value > 0))
        return "the satellite has decayed: " + when + " its orbit lies deep inside the Earth";
      return "the satellite has decayed: " + when + " it is " +
             number(value * kWgs72EarthRadiusKm) + " km from the Earth's centre, below the surface";
    case Sgp4Fault::kInclination:
      return "the inclination " + number(value / kDegToRad) +
             " degrees is out of range: an element set's is 0 to 180 degrees";
    case Sgp4Fault::kTime:
      if (atEpoch) return "the time is not a number of minutes from the epoch";
      return "the time is out of range: " + when + " is more than 100 years from it";
    case Sgp4Fault::kNotFinite: break;
  }
  return when + " the orbit cannot be computed: a term of the model is no longer a finite number";
}

}  // namespace skarvel
