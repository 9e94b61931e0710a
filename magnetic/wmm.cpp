// SPDX-License-Identifier: GPL-3.0-or-later
// The World Magnetic Model's synthesis, written from the model equations of
// the WMM2025 technical report (Chulliat et al. 2025). The comments name each
// equation by what it is and write it out; a prime marks the geocentric
// (spherical) quantities, as in the report.
#include "magnetic/wmm.h"

#include <array>
#include <cmath>

#include "magnetic/wmm2025_coefficients.h"

namespace skarvel::magnetic {

namespace {

// The WGS-84 ellipsoid (NIMA TR8350.2), the report's A and 1/f.
constexpr double kSemiMajorAxisKm = 6378.137;
constexpr double kInverseFlattening = 298.257223563;
constexpr double kFlattening = 1.0 / kInverseFlattening;
// e^2 = f (2 - f), the ellipsoid's first eccentricity squared.
constexpr double kEccentricitySquared = kFlattening * (2.0 - kFlattening);
// a, the geomagnetic reference radius of the potential's expansion (the
// report's "a = 6371200 m").
constexpr double kReferenceRadiusKm = 6371.2;

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180.0;

constexpr int kN = kWmm2025MaxDegree;
using Table = std::array<std::array<double, kN + 1>, kN + 1>;

// The coefficients of the recursions for the Schmidt semi-normalised
// associated Legendre functions, fixed by n and m alone.
struct Recursion {
  Table along{};                          // (2n - 1) / sqrt(n^2 - m^2), for n > m
  Table behind{};                         // sqrt(((n - 1)^2 - m^2) / (n^2 - m^2)), for n > m
  std::array<double, kN + 1> diagonal{};  // sqrt((2n - 1) / (2n)), for n >= 2
};

Recursion MakeRecursion() {
  Recursion r;
  for (int n = 1; n <= kN; ++n) {
    if (n >= 2) r.diagonal[n] = std::sqrt((2.0 * n - 1.0) / (2.0 * n));
    for (int m = 0; m < n; ++m) {
      const double nm = static_cast<double>(n * n - m * m);
      r.along[n][m] = (2.0 * n - 1.0) / std::sqrt(nm);
      r.behind[n][m] = std::sqrt(((n - 1.0) * (n - 1.0) - m * m) / nm);
    }
  }
  return r;
}

const Recursion& TheRecursion() {
  static const Recursion r = MakeRecursion();
  return r;
}

// The Schmidt semi-normalised associated Legendre functions of the report,
//   P~(n,m)(mu) = sqrt(2 (n-m)! / (n+m)!) P(n,m)(mu)  for m > 0,
//   P~(n,0)(mu) = P(n,0)(mu),
//   P(n,m)(mu) = (1 - mu^2)^(m/2) d^m/dmu^m P(n)(mu)   (no Condon-Shortley phase),
// at mu = sin(phi'), with their derivatives by phi'. The functions are built
// by the standard recursions that follow from these definitions:
//   P~(1,1) = cos(phi'),  P~(n,n) = sqrt((2n-1)/(2n)) cos(phi') P~(n-1,n-1),
//   P~(n,m) = [(2n-1) mu P~(n-1,m) - sqrt((n-1)^2 - m^2) P~(n-2,m)] / sqrt(n^2 - m^2),
// the second with P~(m-1,m) = 0, and their derivatives by phi' taken term by
// term (d mu / d phi' = cos(phi'), d cos(phi') / d phi' = -mu).
//
// The report's east component divides sum m (...) P~(n,m) by cos(phi'),
// which is zero at the geographic poles. Every P~(n,m) with m >= 1 is
// cos(phi') times a polynomial in mu and cos(phi'), and the column recursion
// in n is linear, so Q(n,m) = P~(n,m) / cos(phi') follows the same recursion
// from Q(1,1) = 1 and Q(n,n) = sqrt((2n-1)/(2n)) cos(phi') Q(n-1,n-1). Q is
// computed so, with no division, and P~(n,m) = cos(phi') Q(n,m): the sums are
// the report's at every latitude and their limit at the poles, where Q(n,1)
// stays finite and Q(n,m) for m >= 2 vanishes.
struct Legendre {
  Table p{};   // P~(n,m)(sin phi')
  Table dp{};  // d P~(n,m) / d phi'
  Table q{};   // P~(n,m) / cos(phi'), m >= 1
};

void FillLegendre(double mu, double c, Legendre& f) {
  const Recursion& r = TheRecursion();
  f.p[0][0] = 1.0;
  f.dp[0][0] = 0.0;
  for (int m = 0; m <= kN; ++m) {
    if (m == 1) {
      f.q[1][1] = 1.0;
    } else if (m >= 2) {
      f.q[m][m] = r.diagonal[m] * c * f.q[m - 1][m - 1];
    }
    if (m >= 1) {
      f.p[m][m] = c * f.q[m][m];
      // The derivative of P~(m,m) = k cos(phi') P~(m-1,m-1), k = 1 for m = 1.
      const double k = m == 1 ? 1.0 : r.diagonal[m];
      f.dp[m][m] = k * (c * f.dp[m - 1][m - 1] - mu * f.p[m - 1][m - 1]);
    }
    for (int n = m + 1; n <= kN; ++n) {
      const double a = r.along[n][m];
      const double b = r.behind[n][m];
      const double p2 = n - 2 >= m ? f.p[n - 2][m] : 0.0;
      const double dp2 = n - 2 >= m ? f.dp[n - 2][m] : 0.0;
      f.p[n][m] = a * mu * f.p[n - 1][m] - b * p2;
      f.dp[n][m] = a * (mu * f.dp[n - 1][m] + c * f.p[n - 1][m]) - b * dp2;
      if (m >= 1) {
        const double q2 = n - 2 >= m ? f.q[n - 2][m] : 0.0;
        f.q[n][m] = a * mu * f.q[n - 1][m] - b * q2;
      }
    }
  }
}

bool Finite(double x) { return std::isfinite(x); }

}  // namespace

std::optional<MagneticField> WmmField(const GeodeticSite& site, double decimalYear) {
  if (!Finite(site.latitudeDeg) || !Finite(site.longitudeEastDeg) || !Finite(site.heightKm) ||
      !Finite(decimalYear)) {
    return std::nullopt;
  }
  if (std::fabs(site.latitudeDeg) > 90.0) return std::nullopt;
  if (site.heightKm < kWmmLowestHeightKm || site.heightKm > kWmmHighestHeightKm) {
    return std::nullopt;
  }

  // Geodetic to spherical geocentric coordinates, with Rc the radius of
  // curvature of the ellipsoid in the prime vertical at the latitude phi:
  //   Rc = A / sqrt(1 - e^2 sin^2 phi),
  //   p = (Rc + h) cos phi,  z = (Rc (1 - e^2) + h) sin phi,
  //   r = sqrt(p^2 + z^2),   phi' = arcsin(z / r);  the longitude is unchanged.
  const double phi = site.latitudeDeg * kRadPerDeg;
  const double sinPhi = std::sin(phi);
  const double cosPhi = std::cos(phi);
  const double rc = kSemiMajorAxisKm / std::sqrt(1.0 - kEccentricitySquared * sinPhi * sinPhi);
  const double p = (rc + site.heightKm) * cosPhi;
  const double z = (rc * (1.0 - kEccentricitySquared) + site.heightKm) * sinPhi;
  const double r = std::hypot(p, z);
  const double sinPhiC = z / r;  // sin(phi')
  const double cosPhiC = p / r;  // cos(phi'), >= 0

  // The Gauss coefficients at the date t, from their values and secular
  // variation at the epoch t0 = 2025.0:
  //   g(n,m)(t) = g(n,m)(t0) + (t - t0) g'(n,m)(t0), and likewise h.
  const double dt = decimalYear - kWmm2025EpochYear;

  Legendre f;
  FillLegendre(sinPhiC, cosPhiC, f);

  // cos(m lambda) and sin(m lambda) by the angle-addition recursion.
  const double lambda = site.longitudeEastDeg * kRadPerDeg;
  std::array<double, kN + 1> cosM{}, sinM{};
  cosM[0] = 1.0;
  sinM[0] = 0.0;
  cosM[1] = std::cos(lambda);
  sinM[1] = std::sin(lambda);
  for (int m = 2; m <= kN; ++m) {
    cosM[m] = cosM[m - 1] * cosM[1] - sinM[m - 1] * sinM[1];
    sinM[m] = sinM[m - 1] * cosM[1] + cosM[m - 1] * sinM[1];
  }

  // The field in geocentric components, minus the gradient of the potential
  //   V = a sum(n=1..12) (a/r)^(n+1) sum(m=0..n) (g cos m lambda + h sin m lambda) P~(n,m):
  //   X' = -sum (a/r)^(n+2) sum (g cos m lambda + h sin m lambda) dP~(n,m)/dphi',
  //   Y' = 1/cos(phi') sum (a/r)^(n+2) sum m (g sin m lambda - h cos m lambda) P~(n,m),
  //   Z' = -sum (n+1) (a/r)^(n+2) sum (g cos m lambda + h sin m lambda) P~(n,m),
  // Y' with P~(n,m) / cos(phi') = Q(n,m) (see FillLegendre).
  const double ratio = kReferenceRadiusKm / r;
  double power = ratio * ratio;  // (a/r)^(n+2) for n = 0, raised as n grows
  double xC = 0.0, yC = 0.0, zC = 0.0;
  const WmmCoefficient* c = kWmm2025Coefficients;
  for (int n = 1; n <= kN; ++n) {
    power *= ratio;
    double xn = 0.0, yn = 0.0, zn = 0.0;
    for (int m = 0; m <= n; ++m, ++c) {
      const double g = c->g + dt * c->gDot;
      const double h = c->h + dt * c->hDot;
      const double cosPart = g * cosM[m] + h * sinM[m];
      xn += cosPart * f.dp[n][m];
      zn += cosPart * f.p[n][m];
      if (m >= 1) yn += m * (g * sinM[m] - h * cosM[m]) * f.q[n][m];
    }
    xC -= power * xn;
    yC += power * yn;
    zC -= (n + 1) * power * zn;
  }

  // Back to the ellipsoid's north-east-down frame, turning by phi' - phi:
  //   X = X' cos(phi' - phi) - Z' sin(phi' - phi),  Y = Y',
  //   Z = X' sin(phi' - phi) + Z' cos(phi' - phi).
  const double sinTurn = sinPhiC * cosPhi - cosPhiC * sinPhi;
  const double cosTurn = cosPhiC * cosPhi + sinPhiC * sinPhi;
  MagneticField out;
  out.northNt = xC * cosTurn - zC * sinTurn;
  out.eastNt = yC;
  out.downNt = xC * sinTurn + zC * cosTurn;
  // The elements: H = sqrt(X^2 + Y^2), F = sqrt(H^2 + Z^2),
  //   I = arctan(Z, H), D = arctan(Y, X), both with the four-quadrant arctangent.
  out.horizontalNt = std::hypot(out.northNt, out.eastNt);
  out.totalNt = std::hypot(out.horizontalNt, out.downNt);
  out.declinationDeg = std::atan2(out.eastNt, out.northNt) / kRadPerDeg;
  out.inclinationDeg = std::atan2(out.downNt, out.horizontalNt) / kRadPerDeg;
  out.outOfPeriod = decimalYear < kWmmValidFromYear || decimalYear > kWmmValidUntilYear;
  return out;
}

CompassZone CompassZoneOf(const MagneticField& field) {
  if (field.horizontalNt < kBlackoutHorizontalNt) return CompassZone::kBlackout;
  if (field.horizontalNt < kCautionHorizontalNt) return CompassZone::kCaution;
  return CompassZone::kReliable;
}

double MagneticAzimuthDeg(double trueAzimuthDeg, double declinationDeg) {
  double a = std::fmod(trueAzimuthDeg - declinationDeg, 360.0);
  if (a < 0.0) a += 360.0;
  if (a >= 360.0) a = 0.0;  // a tiny negative remainder rounded up by the addition
  return a;
}

double DecimalYear(const UtcInstant& t) {
  const int year = ToCalendar(UtcInstant{t.jd1, 0.0}).year;
  const UtcInstant start = UtcInstant::FromCalendar(year, 1, 1);
  const UtcInstant next = UtcInstant::FromCalendar(year + 1, 1, 1);
  return year + t.daysSince(start) / next.daysSince(start);
}

}  // namespace skarvel::magnetic
