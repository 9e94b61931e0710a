// SPDX-License-Identifier: GPL-3.0-or-later
// The outage search against Skyfield's outages for a geostationary and an
// inclined satellite (tests/sun/make_sun_reference.py): the satellites'
// directions come from their Earth-fixed positions as Skyfield's SGP4 gives
// them every hour, interpolated, so that the search is compared alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sun/outages.h"

namespace skarvel::sun {
namespace {

struct OutageSpan {
  const char* satellite;
  double startJd;  // midnight UTC
  int days;
};
struct ReferenceOutage {
  const char* satellite;
  double startJd1, startS, peakJd1, peakS, endJd1, endS;  // midnight and seconds, UTC
  double smallestDeg;
};
struct TrackPoint {
  const char* satellite;
  double tableJd;  // midnight UTC of the table's first point
  int hour;
  double xKm, yKm, zKm;
};

// clang-format off
#include "outage_reference.inc"
#include "outage_track.inc"
// clang-format on

const Site kSite{40.0, 76.5};
// 70 lambda / D for a 1.2 m dish at 11.7 GHz.
const double kBeamwidthDeg = 70 * (299792458.0 / 11.7e9) / 1.2;

// The satellite's direction from the site, from its hourly Earth-fixed
// positions by six-point Lagrange interpolation (within 1.2e-5 degrees of
// Skyfield's own, as the script checks).
class TrackTable {
 public:
  TrackTable(std::string_view satellite, double tableJd, const SiteFrame& site)
      : origin_(UtcInstant::FromParts(tableJd, 0)), site_(site.positionKm) {
    for (const TrackPoint& p : kOutageTrack) {
      if (p.satellite == satellite && p.tableJd == tableJd) {
        EXPECT_EQ(p.hour, static_cast<int>(points_.size()));
        points_.push_back({p.xKm, p.yKm, p.zKm});
      }
    }
  }

  std::variant<Vec3, std::string> operator()(const UtcInstant& t) const {
    const double h = t.daysSince(origin_) * 24;
    const double k = std::floor(h);
    if (!(k >= 2 && k + 3 < static_cast<double>(points_.size()))) {
      return std::string("outside the track table");
    }
    const double u = h - k;
    Vec3 p;
    for (int i = -2; i <= 3; ++i) {
      double w = 1;
      for (int j = -2; j <= 3; ++j) {
        if (j != i) w *= (u - j) / (i - j);
      }
      p = p + w * points_[static_cast<size_t>(k) + i];
    }
    return Unit(p - site_);
  }

  size_t size() const { return points_.size(); }

 private:
  UtcInstant origin_;
  Vec3 site_;
  std::vector<Vec3> points_;
};

// The agreement required of the peaks, and of the starts and ends with them.
constexpr double kRequiredS = 5;
// The two sides differ by Skyfield's diurnal aberration and precession model
// (under 0.4", a few hundredths of a second of the sun's motion) and the
// reference's sampling, so they agree far closer than required.
constexpr double kAgreementS = 0.5;
// The smallest angle: the sun's required accuracy.
constexpr double kAngleDeg = 0.005;

TEST(OutageReference, PeaksStartsAndEndsAgreeWithSkyfield) {
  const SiteFrame site = std::get<SiteFrame>(MakeSiteFrame(kSite));
  double worstPeak = 0, worstEdge = 0, worstAngle = 0;
  size_t compared = 0;
  for (const OutageSpan& span : kOutageSpans) {
    SCOPED_TRACE(testing::Message() << span.satellite << " from JD " << std::fixed << span.startJd);
    const TrackTable track(span.satellite, span.startJd - 2, site);
    ASSERT_EQ(track.size(), static_cast<size_t>((span.days + 4) * 24 + 1));
    OutageSearch q;
    q.site = kSite;
    q.beamwidthDeg = kBeamwidthDeg;
    q.from = UtcInstant::FromParts(span.startJd, 0);
    q.days = span.days;
    const OutageList list = FindOutages(q, track);
    ASSERT_EQ(list.status, OutageStatus::kOk) << list.message;

    std::vector<ReferenceOutage> expected;
    for (const ReferenceOutage& r : kReferenceOutages) {
      const double peakJd = r.peakJd1 + r.peakS / 86400;
      if (std::string_view(r.satellite) == span.satellite && peakJd > span.startJd &&
          peakJd < span.startJd + span.days) {
        expected.push_back(r);
      }
    }
    ASSERT_EQ(list.outages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      const ReferenceOutage& r = expected[i];
      const Outage& o = list.outages[i];
      SCOPED_TRACE(testing::Message() << "outage " << i);
      const double dPeak = o.peak.secondsSince(UtcInstant::FromParts(r.peakJd1, r.peakS / 86400));
      const double dStart =
          o.start.secondsSince(UtcInstant::FromParts(r.startJd1, r.startS / 86400));
      const double dEnd = o.end.secondsSince(UtcInstant::FromParts(r.endJd1, r.endS / 86400));
      EXPECT_NEAR(dPeak, 0, kRequiredS);
      EXPECT_NEAR(dStart, 0, kRequiredS);
      EXPECT_NEAR(dEnd, 0, kRequiredS);
      EXPECT_NEAR(dPeak, 0, kAgreementS);
      EXPECT_NEAR(dStart, 0, kAgreementS);
      EXPECT_NEAR(dEnd, 0, kAgreementS);
      EXPECT_NEAR(o.smallestAngleDeg, r.smallestDeg, kAngleDeg);
      worstPeak = std::max(worstPeak, std::abs(dPeak));
      worstEdge = std::max({worstEdge, std::abs(dStart), std::abs(dEnd)});
      worstAngle = std::max(worstAngle, std::abs(o.smallestAngleDeg - r.smallestDeg));
      ++compared;
    }
  }
  EXPECT_EQ(compared, std::size(kReferenceOutages));
  RecordProperty("worst_peak_s", std::to_string(worstPeak));
  RecordProperty("worst_edge_s", std::to_string(worstEdge));
  RecordProperty("worst_angle_deg", std::to_string(worstAngle));
}

TEST(OutageReference, ASearchBeyondTheTableSaysWhy) {
  const SiteFrame site = std::get<SiteFrame>(MakeSiteFrame(kSite));
  const OutageSpan& span = kOutageSpans[0];
  const TrackTable track(span.satellite, span.startJd - 2, site);
  OutageSearch q;
  q.site = kSite;
  q.beamwidthDeg = kBeamwidthDeg;
  q.from = UtcInstant::FromParts(span.startJd, 0);
  q.days = span.days + 3;
  const OutageList list = FindOutages(q, track);
  EXPECT_EQ(list.status, OutageStatus::kFailed);
  EXPECT_EQ(list.message, "outside the track table");
}

}  // namespace
}  // namespace skarvel::sun
