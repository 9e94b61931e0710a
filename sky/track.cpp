// SPDX-License-Identifier: GPL-3.0-or-later
#include "sky/track.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <utility>

#include "sky/detail.h"
#include "sky/skew.h"
#include "values/calendar_text.h"

namespace skarvel::sky {

namespace {

// The extremes are wanted to the second.
constexpr double kSearchToleranceSeconds = 1.0;

}  // namespace

SkyFix SkyAt(const TemeSource& source, const SiteFrame& site, UtcInstant utc) {
  SkyFix fix;
  TemeFix teme = source(utc);
  if (!teme.error.empty()) {
    fix.error = "No position for " + UtcText(utc) + ": " + teme.error;
    return fix;
  }
  const Vec3 p = teme.positionKm;
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    fix.error = "No position for " + UtcText(utc) + ": the position is not a number";
    return fix;
  }
  const Vec3 earthFixed = TemeToEarthFixed(p, utc);
  fix.point.utc = utc;
  fix.point.look = LookFromEarthFixed(site, earthFixed);
  fix.point.skewDeg = LnbSkewDeg(site, fix.point.look, earthFixed);
  return fix;
}

SkySamples SampleTrack(const TemeSource& source, const SiteFrame& site, UtcInstant start,
                       double spanSeconds, double stepSeconds) {
  SkySamples out;
  if (!(stepSeconds > 0) || !std::isfinite(stepSeconds)) {
    out.error = "The track's step must be a number of seconds above 0.";
    return out;
  }
  if (!(spanSeconds >= 0) || !std::isfinite(spanSeconds)) {
    out.error = "The track's span must be a number of seconds, 0 or more.";
    return out;
  }
  // A hair of slack so that a span that is a whole number of steps keeps its
  // last point despite rounding (86400 / 300 and the like).
  const double steps = std::floor(spanSeconds / stepSeconds * (1 + 1e-12));
  if (steps + 1 > kMaxTrackPoints) {
    out.error = "The track would have more than " +
                std::to_string(static_cast<long>(kMaxTrackPoints)) +
                " points: take a longer step or a shorter span.";
    return out;
  }
  const auto count = static_cast<std::size_t>(steps) + 1;
  out.points.reserve(count);
  for (std::size_t k = 0; k < count; ++k) {
    SkyFix fix = SkyAt(source, site, start.plusSeconds(static_cast<double>(k) * stepSeconds));
    if (!fix.error.empty()) {
      out.error = std::move(fix.error);
      break;
    }
    out.points.push_back(fix.point);
  }
  return out;
}

namespace {

// An angle brought into (-half, half].
double Centred(double angle, double period) {
  double a = std::fmod(angle, period);
  if (a > period / 2) a -= period;
  if (a <= -period / 2) a += period;
  return a;
}

// Searches [a, b] (seconds from origin) for the largest score, starting from
// the best sample, by golden-section search down to the tolerance. Keeps the
// best point seen, so that an extreme at an end of the span stands.
class ExtremeSearch {
 public:
  ExtremeSearch(const TemeSource& source, const SiteFrame& site, UtcInstant origin)
      : source_(source), site_(site), origin_(origin) {}

  template <class Score>
  bool Maximise(double a, double b, const SkyPoint& seed, Score score, SkyPoint& best) {
    best = seed;
    double bestScore = score(seed);
    auto eval = [&](double s, double& value) {
      SkyFix fix = SkyAt(source_, site_, origin_.plusSeconds(s));
      if (!fix.error.empty()) {
        error_ = std::move(fix.error);
        return false;
      }
      value = score(fix.point);
      if (value > bestScore) {
        bestScore = value;
        best = fix.point;
      }
      return true;
    };
    // Golden-section search (Kiefer 1953; Press et al., "Numerical Recipes",
    // 3rd ed., sec. 10.2): the bracket shrinks by 0.618 a step.
    const double g = (std::sqrt(5.0) - 1) / 2;
    double c = b - g * (b - a), d = a + g * (b - a);
    double fc = 0, fd = 0;
    if (b - a <= kSearchToleranceSeconds) return true;
    if (!eval(c, fc) || !eval(d, fd)) return false;
    while (b - a > kSearchToleranceSeconds) {
      if (fc > fd) {
        b = d, d = c, fd = fc;
        c = b - g * (b - a);
        if (!eval(c, fc)) return false;
      } else {
        a = c, c = d, fc = fd;
        d = a + g * (b - a);
        if (!eval(d, fd)) return false;
      }
    }
    return true;
  }

  std::string& error() { return error_; }

 private:
  const TemeSource& source_;
  const SiteFrame& site_;
  UtcInstant origin_;
  std::string error_;
};

}  // namespace

ExtremesFix FindExtremes(const TemeSource& source, const SiteFrame& site,
                         std::span<const SkyPoint> samples) {
  ExtremesFix out;
  if (samples.empty()) {
    out.error = "The track has no points.";
    return out;
  }
  // Circular means: of the azimuths, and of the skews at twice their angle
  // (a skew and that skew plus 180 are the same setting).
  double sx = 0, sy = 0, kx = 0, ky = 0;
  for (const SkyPoint& p : samples) {
    sx += std::sin(p.look.azimuthDeg * detail::kRadPerDeg);
    sy += std::cos(p.look.azimuthDeg * detail::kRadPerDeg);
    kx += std::sin(2 * p.skewDeg * detail::kRadPerDeg);
    ky += std::cos(2 * p.skewDeg * detail::kRadPerDeg);
  }
  const double meanAz = std::hypot(sx, sy) > 1e-9 * static_cast<double>(samples.size())
                            ? NormalAzimuthDeg(std::atan2(sx, sy) / detail::kRadPerDeg)
                            : samples.front().look.azimuthDeg;
  const double meanSkew = std::hypot(kx, ky) > 1e-9 * static_cast<double>(samples.size())
                              ? std::atan2(kx, ky) / detail::kRadPerDeg / 2
                              : samples.front().skewDeg;
  TrackExtremes& x = out.extremes;
  x.meanAzimuthDeg = meanAz;

  auto elevation = [](const SkyPoint& p) { return p.look.elevationDeg; };
  auto azimuthOffset = [meanAz](const SkyPoint& p) {
    return Centred(p.look.azimuthDeg - meanAz, 360.0);
  };
  auto skewOffset = [meanSkew](const SkyPoint& p) { return Centred(p.skewDeg - meanSkew, 180.0); };

  const UtcInstant origin = samples.front().utc;
  ExtremeSearch search(source, site, origin);
  // The best sample by score, then the search one sample either side of it.
  auto extreme = [&](auto score, SkyPoint& found) {
    std::size_t best = 0;
    double bestScore = score(samples[0]);
    for (std::size_t i = 1; i < samples.size(); ++i) {
      const double s = score(samples[i]);
      if (s > bestScore) best = i, bestScore = s;
    }
    const double a = samples[best == 0 ? 0 : best - 1].utc.secondsSince(origin);
    const double b = samples[best + 1 < samples.size() ? best + 1 : best].utc.secondsSince(origin);
    return search.Maximise(a, b, samples[best], score, found);
  };
  SkyPoint high, low, clockwise, anticlockwise, skewHigh, skewLow;
  const bool ok = extreme(elevation, high) &&
                  extreme([&](const SkyPoint& p) { return -elevation(p); }, low) &&
                  extreme(azimuthOffset, clockwise) &&
                  extreme([&](const SkyPoint& p) { return -azimuthOffset(p); }, anticlockwise) &&
                  extreme(skewOffset, skewHigh) &&
                  extreme([&](const SkyPoint& p) { return -skewOffset(p); }, skewLow);
  if (!ok) {
    out.error = std::move(search.error());
    return out;
  }
  auto as = [](const SkyPoint& p) {
    return SkyExtreme{p.utc, p.look.azimuthDeg, p.look.elevationDeg};
  };
  x.highest = as(high);
  x.lowest = as(low);
  const bool clockwiseIsEast = std::sin(clockwise.look.azimuthDeg * detail::kRadPerDeg) >=
                               std::sin(anticlockwise.look.azimuthDeg * detail::kRadPerDeg);
  x.easternmost = as(clockwiseIsEast ? clockwise : anticlockwise);
  x.westernmost = as(clockwiseIsEast ? anticlockwise : clockwise);
  x.skewHighDeg = Centred(meanSkew + skewOffset(skewHigh), 180.0);
  x.skewLowDeg = Centred(meanSkew + skewOffset(skewLow), 180.0);
  x.skewHighUtc = skewHigh.utc;
  x.skewLowUtc = skewLow.utc;
  return out;
}

}  // namespace skarvel::sky
