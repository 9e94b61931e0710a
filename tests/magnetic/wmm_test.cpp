// SPDX-License-Identifier: GPL-3.0-or-later
// The World Magnetic Model 2025 against NOAA's published test values, at the
// geographic poles, outside its period and its domain, and the compass
// helpers.
#include "magnetic/wmm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace skarvel::magnetic {
namespace {

const std::string kDir = std::string(SKARVEL_FIXTURES) + "/magnetic/";

// One row of a NOAA table: where, when and what the model gives there.
struct Point {
  double year, heightKm, lat, lon;
  double declination, inclination, h, x, y, z, f;
};

std::vector<std::vector<double>> ReadNumbers(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::vector<double>> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::vector<double> row;
    for (double v; fields >> v;) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

// WMM2025_TestValues.txt: year, height, lat, lon, D, I, H, X, Y, Z, F.
std::vector<Point> ReadTestValues() {
  std::vector<Point> points;
  for (const auto& r : ReadNumbers(kDir + "WMM2025_TestValues.txt")) {
    if (r.size() != 11) {
      ADD_FAILURE() << "a row of " << r.size() << " fields";
      continue;
    }
    points.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10]});
  }
  return points;
}

// WMM2025_TEST_VALUES.txt: year, height, lat, lon, X, Y, Z, H, F, I, D.
std::vector<Point> ReadReportTable() {
  std::vector<Point> points;
  for (const auto& r : ReadNumbers(kDir + "WMM2025_TEST_VALUES.txt")) {
    if (r.size() != 11) {
      ADD_FAILURE() << "a row of " << r.size() << " fields";
      continue;
    }
    points.push_back({r[0], r[1], r[2], r[3], r[10], r[9], r[7], r[4], r[5], r[6], r[8]});
  }
  return points;
}

void ExpectAgrees(const Point& p, double angleTolDeg, double fieldTolNt) {
  SCOPED_TRACE(testing::Message() << p.year << " " << p.heightKm << " km " << p.lat << ", "
                                  << p.lon);
  const auto f = WmmField({p.lat, p.lon, p.heightKm}, p.year);
  ASSERT_TRUE(f.has_value());
  EXPECT_NEAR(f->declinationDeg, p.declination, angleTolDeg);
  EXPECT_NEAR(f->inclinationDeg, p.inclination, angleTolDeg);
  EXPECT_NEAR(f->northNt, p.x, fieldTolNt);
  EXPECT_NEAR(f->eastNt, p.y, fieldTolNt);
  EXPECT_NEAR(f->downNt, p.z, fieldTolNt);
  EXPECT_NEAR(f->horizontalNt, p.h, fieldTolNt);
  EXPECT_NEAR(f->totalNt, p.f, fieldTolNt);
  EXPECT_FALSE(f->outOfPeriod);
}

// The 100 points of NOAA's test file, every year of the period, heights 0 to
// 98 km, latitudes 87 S to 89 N. Angles are published to 0.01 degree, so they
// agree within half of that; the components are published to 1e-6 nT and
// agree within 0.002 nT (the largest difference is 0.0007 nT), which a slip of
// 0.1 nT in any coefficient would break somewhere.
TEST(Wmm, AgreesWithNoaasHundredTestPoints) {
  const std::vector<Point> points = ReadTestValues();
  ASSERT_EQ(points.size(), 100u) << "the test file was not read whole";
  for (const Point& p : points) ExpectAgrees(p, 0.0051, 0.002);
}

// The report's table of twelve: 2025.0 and 2027.5, at 0 and 100 km, at 80 N,
// the equator and 80 S. Components rounded to 0.1 nT, angles to 0.01 degree.
TEST(Wmm, AgreesWithTheReportsTable) {
  const std::vector<Point> points = ReadReportTable();
  ASSERT_EQ(points.size(), 12u) << "the test file was not read whole";
  for (const Point& p : points) ExpectAgrees(p, 0.0051, 0.051);
}

// The three points the compass azimuth is accepted by, within 0.01 degree.
TEST(Wmm, ReproducesTheAcceptanceValues) {
  struct Case {
    double year, heightKm, lat, lonEast, declination, inclination;
  };
  // clang-format off
  const Case cases[] = {
      {2025.0, 28, 89, -121, -99.77, 88.47},
      {2025.5, 44, 33, -118, 11.10, 57.89},
      {2027.5, 100, -80, 240, 67.9316, -72.1023},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << " " << c.lat << ", " << c.lonEast);
    const auto f = WmmField({c.lat, c.lonEast, c.heightKm}, c.year);
    ASSERT_TRUE(f.has_value());
    EXPECT_NEAR(f->declinationDeg, c.declination, 0.01);
    EXPECT_NEAR(f->inclinationDeg, c.inclination, 0.01);
  }
  // The third is given to four places; the model gives it to them.
  const auto f = WmmField({-80, 240, 100}, 2027.5);
  EXPECT_NEAR(f->declinationDeg, 67.9316, 0.00005);
  EXPECT_NEAR(f->inclinationDeg, -72.1023, 0.00005);
}

// At a geographic pole every meridian leads north, and the longitude given
// picks one: the horizontal field is one vector, so the declination turns with
// the longitude, one for one (north pole: D - lon fixed; south pole: D + lon
// fixed), while H and Z stay; and the pole is the limit of the points beside it.
TEST(Wmm, IsFiniteAndContinuousAtTheGeographicPoles) {
  for (double lat : {90.0, -90.0}) {
    SCOPED_TRACE(lat);
    const double sign = lat > 0 ? -1.0 : 1.0;  // D + sign * lon is fixed
    const auto ref = WmmField({lat, 0.0, 0.0}, 2026.0);
    ASSERT_TRUE(ref.has_value());
    EXPECT_GT(ref->horizontalNt, 1000.0);  // a real horizontal field to point with
    for (double lon : {30.0, 90.0, -121.0, 175.0}) {
      SCOPED_TRACE(lon);
      const auto f = WmmField({lat, lon, 0.0}, 2026.0);
      ASSERT_TRUE(f.has_value());
      EXPECT_NEAR(std::remainder(f->declinationDeg + sign * lon - ref->declinationDeg, 360.0), 0.0,
                  1e-6);
      EXPECT_NEAR(f->horizontalNt, ref->horizontalNt, 1e-6);
      EXPECT_NEAR(f->downNt, ref->downNt, 1e-6);
      const double beside = lat > 0 ? lat - 1e-6 : lat + 1e-6;
      const auto near = WmmField({beside, lon, 0.0}, 2026.0);
      EXPECT_NEAR(near->declinationDeg, f->declinationDeg, 1e-3);
      EXPECT_NEAR(near->northNt, f->northNt, 0.01);
      EXPECT_NEAR(near->eastNt, f->eastNt, 0.01);
    }
  }
}

TEST(Wmm, MarksDatesOutsideItsPeriod) {
  struct Case {
    double year;
    bool out;
  };
  const Case cases[] = {{2024.999, true}, {2025.0, false},  {2027.3, false},
                        {2030.0, false},  {2030.001, true}, {2036.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const auto f = WmmField({40.0, -76.5, 0.0}, c.year);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->outOfPeriod, c.out);
    EXPECT_TRUE(std::isfinite(f->declinationDeg));
  }
  // Out of its period the model still runs its secular variation on.
  const auto in = WmmField({40.0, -76.5, 0.0}, 2029.0);
  const auto out = WmmField({40.0, -76.5, 0.0}, 2031.0);
  EXPECT_NE(in->declinationDeg, out->declinationDeg);
  EXPECT_EQ(kOutOfPeriodMark, "the model is out of its period");
}

TEST(Wmm, RefusesWhatIsNotASite) {
  const double nan = std::nan("");
  const double inf = HUGE_VAL;
  struct Case {
    const char* what;
    GeodeticSite site;
    double year;
  };
  // clang-format off
  const Case cases[] = {
      {"latitude past the north pole", {90.0001, 0, 0}, 2026},
      {"latitude past the south pole", {-90.5, 0, 0}, 2026},
      {"latitude not a number", {nan, 0, 0}, 2026},
      {"longitude infinite", {10, inf, 0}, 2026},
      {"height not a number", {10, 0, nan}, 2026},
      {"deeper than the model", {10, 0, -1.5}, 2026},
      {"higher than the model", {10, 0, 851}, 2026},
      {"year not a number", {10, 0, 0}, nan},
      {"year infinite", {10, 0, 0}, -inf},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(WmmField(c.site, c.year).has_value());
  }
  // The edges of the domain are in it.
  EXPECT_TRUE(WmmField({90, 0, -1}, 2026).has_value());
  EXPECT_TRUE(WmmField({-90, 720, 850}, 2026).has_value());
}

TEST(Wmm, LongitudeIsTakenModulo360) {
  const auto a = WmmField({-80, 240, 100}, 2027.5);
  const auto b = WmmField({-80, -120, 100}, 2027.5);
  EXPECT_NEAR(a->declinationDeg, b->declinationDeg, 1e-9);
  EXPECT_NEAR(a->downNt, b->downNt, 1e-7);
}

TEST(CompassZone, FollowsTheHorizontalField) {
  struct Case {
    double h;
    CompassZone zone;
  };
  const Case cases[] = {{0.0, CompassZone::kBlackout},    {1999.9, CompassZone::kBlackout},
                        {2000.0, CompassZone::kCaution},  {5999.9, CompassZone::kCaution},
                        {6000.0, CompassZone::kReliable}, {39000.0, CompassZone::kReliable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    MagneticField f;
    f.horizontalNt = c.h;
    EXPECT_EQ(CompassZoneOf(f), c.zone);
  }
  // Near the north magnetic pole (H 1504 nT) and at a mid-latitude site.
  EXPECT_EQ(CompassZoneOf(*WmmField({89, -121, 28}, 2025.0)), CompassZone::kBlackout);
  EXPECT_EQ(CompassZoneOf(*WmmField({40, -76.5, 0}, 2026.0)), CompassZone::kReliable);
}

TEST(MagneticAzimuth, IsTrueLessDeclinationIn0To360) {
  struct Case {
    double trueAz, declination, magnetic;
  };
  // clang-format off
  const Case cases[] = {
      {180.0, 11.10, 168.90},   // east declination: the compass reads less
      {180.0, -11.10, 191.10},  // west declination: more
      {5.0, 10.0, 355.0},       // across north, downwards
      {350.0, -15.0, 5.0},      // across north, upwards
      {10.0, 10.0, 0.0},        //
      {360.0, 0.0, 0.0},        // 360 is north, 0
      {90.0, -99.77, 189.77},   //
      {270.0, 179.0, 91.0},     //
      {0.0, -180.0, 180.0},     //
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.trueAz << " less " << c.declination);
    EXPECT_NEAR(MagneticAzimuthDeg(c.trueAz, c.declination), c.magnetic, 1e-9);
  }
  // A remainder a hair below 0 must not come back as 360.
  const double hair = MagneticAzimuthDeg(0.0, 1e-14);
  EXPECT_GE(hair, 0.0);
  EXPECT_LT(hair, 360.0);
}

TEST(DecimalYear, CountsTheYearInItsOwnDays) {
  struct Case {
    int y, mo, d, h, mi;
    double second, year;
  };
  // clang-format off
  const Case cases[] = {
      {2025, 1, 1, 0, 0, 0, 2025.0},
      {2025, 7, 2, 12, 0, 0, 2025.5},                    // 182.5 of 365 days
      {2028, 7, 2, 0, 0, 0, 2028.0 + 183.0 / 366.0},     // a leap year, 183 days gone
      {2024, 12, 31, 12, 0, 0, 2024.0 + 365.5 / 366.0},  //
      {2029, 12, 31, 23, 59, 59.5, 2030.0 - 0.5 / (365.0 * 86400.0)},
      {2030, 1, 1, 0, 0, 0, 2030.0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi);
    const UtcInstant t = UtcInstant::FromCalendar(c.y, c.mo, c.d, c.h, c.mi, c.second);
    EXPECT_NEAR(DecimalYear(t), c.year, 1e-10);
  }
}

}  // namespace
}  // namespace skarvel::magnetic
