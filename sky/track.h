// SPDX-License-Identifier: GPL-3.0-or-later
// The satellite's path across the site's sky: points at a fixed step from a
// position source (the propagator), and the day's extremes found to the
// second between them.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "sky/look.h"
#include "values/instant.h"
#include "values/vec3.h"

namespace skarvel::sky {

// One sidereal day, 23 h 56 min 4.09 s: the period after which a
// geosynchronous satellite's track repeats.
inline constexpr double kSiderealDaySeconds = 23 * 3600.0 + 56 * 60.0 + 4.09;
// The step of the day's track.
inline constexpr double kTrackStepSeconds = 300.0;
// The most points one call samples, so that a mistyped step cannot fill the
// memory.
inline constexpr double kMaxTrackPoints = 1e6;

// A position source's answer: the TEME position, km, or why there is none
// (error not empty), as the propagator gives it.
struct TemeFix {
  Vec3 positionKm;
  std::string error;
};
using TemeSource = std::function<TemeFix(UtcInstant)>;

// The satellite in the site's sky at one instant.
struct SkyPoint {
  UtcInstant utc;
  Look look;
  double skewDeg = 0;  // sky/skew.h
};

// The point at t, or the source's error with the instant, for example
// "No position for 2026-08-08 12:05:00 UTC: the satellite has decayed".
struct SkyFix {
  SkyPoint point;
  std::string error;
};
SkyFix SkyAt(const TemeSource& source, const SiteFrame& site, UtcInstant utc);

// Points at start + k step for k = 0, 1, ... while k step <= spanSeconds.
// On the first instant without a position the points stop there and error
// says why. A step that is not above 0, a negative span or more than
// kMaxTrackPoints points give no points and the message.
struct SkySamples {
  std::vector<SkyPoint> points;
  std::string error;
};
SkySamples SampleTrack(const TemeSource& source, const SiteFrame& site, UtcInstant start,
                       double spanSeconds, double stepSeconds);

// An extreme of the track and when it is reached.
struct SkyExtreme {
  UtcInstant utc;
  double azimuthDeg = 0;
  double elevationDeg = 0;
};

// The day's extremes, each found between the samples by golden-section
// search on the source itself, to 1 s.
//
// Azimuths are measured as offsets from the track's mean direction (the
// circular mean of the points' azimuths), so that a track that crosses north
// (a site south of the equator looking across 0/360) has the two ends it
// looks to have. Of the two ends of the offsets, the easternmost is the one
// nearer east (the greater sine of azimuth): for a site that looks south it
// has the smaller azimuth, for one that looks north the larger.
//
// The skew's range is found in the same way, about its own circular mean
// (of period 180 degrees), so that a skew near +-90 that turns past 90 keeps
// one range: low may then read above high, as in "80 to -85" through 90.
struct TrackExtremes {
  SkyExtreme highest, lowest, easternmost, westernmost;
  double meanAzimuthDeg = 0;
  double skewLowDeg = 0, skewHighDeg = 0;
  UtcInstant skewLowUtc, skewHighUtc;
};
struct ExtremesFix {
  TrackExtremes extremes;
  std::string error;
};
// The samples must be in time order, at least one of them, as SampleTrack
// gives them; each extreme is searched within one step either side of the
// best sample and not outside the samples' span.
ExtremesFix FindExtremes(const TemeSource& source, const SiteFrame& site,
                         std::span<const SkyPoint> samples);

}  // namespace skarvel::sky
