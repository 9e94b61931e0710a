// SPDX-License-Identifier: GPL-3.0-or-later
// The propagator's errors and their messages, its independence of the order
// in which times are asked, what it says about the orbit, and that no
// non-number ever leaves it.
#include "propagation/sgp4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/element_set.h"
#include "support/no_number_word.h"

namespace skarvel {
namespace {

// Element sets of the verification set (data/SGP4-VER.TLE) and of CelesTrak.
struct Lines {
  const char* line1;
  const char* line2;
};
// clang-format off
constexpr Lines kGeoInclined{  // INTELSAT 902, 2026: 24-hour resonance, below 0.2 rad (Lyddane form)
    "1 26900U 01039A   26220.42774321 -.00000291  00000+0  00000+0 0  9993",
    "2 26900   6.2443  71.1300 0004288  66.2161 283.4660  1.00271738 91215"};
constexpr Lines kMolniya{  // MOLNIYA 1-36: 12-hour resonance
    "1 09880U 77021A   06176.56157475  .00000421  00000-0  10000-3 0  9814",
    "2 09880  64.5968 349.3786 7069051 270.0229  16.3320  2.00813614112380"};
constexpr Lines kDeepNoResonance{  // SL-12 R/B
    "1 20413U 83020D   05363.79166667  .00000000  00000-0  00000+0 0  7041",
    "2 20413  12.3514 187.4253 7864447 196.3027 356.5478  0.24690082  7978"};
constexpr Lines kNearEarth{  // the SGP4 test set of Spacetrack Report No. 3
    "1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
    "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058"};
constexpr Lines kLowPerigee{  // SL-12 DEB: perigee 212 km, the simplified drag terms
    "1 29238U 06022G   06177.28732010  .00766286  10823-4  13334-2 0   101",
    "2 29238  51.5595 213.7903 0202579  95.2503 267.9010 15.73823839  1061"};
constexpr Lines kEccentricityOut{  // SL-6 R/B(2), decaying
    "1 22312U 93002D   06094.46235912  .99999999  81888-5  49949-3 0  3953",
    "2 22312  62.1486  77.4698 0308723 267.9229  88.7392 15.95744531 98783"};
constexpr Lines kPerturbedOut{  // 33334: mean motion 0.00001 rev/day
    "1 33334U 78066F   06174.85818871  .00000620  00000-0  10000-3 0  6809",
    "2 33334  68.4714 236.1303 5602877 123.7484 302.5767  0.00001000 67521"};
constexpr Lines kLatusRectum{  // 33333
    "1 33333U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534",
    "2 33333  96.4736 157.9986 9950000 244.0492 110.6523  4.00004038 10708"};
constexpr Lines kDecaying{  // MINOTAUR R/B, lost within the hour
    "1 28872U 05037B   05333.02012661  .25992681  00000-0  24476-3 0  1534",
    "2 28872  96.4736 157.9986 0303955 244.0492 110.6523 16.46015938 10708"};
// clang-format on

ElementSet Read(Lines l) {
  const ElementSetParse p = ParseElementSet(l.line1, l.line2);
  if (const auto* errors = std::get_if<std::vector<FieldError>>(&p)) {
    ADD_FAILURE() << errors->front().message;
    return {};
  }
  return std::get<ElementSet>(p);
}

Sgp4 Model(Lines l) {
  const Sgp4Init init = Sgp4::Init(Read(l));
  if (const auto* e = std::get_if<Sgp4Error>(&init)) {
    ADD_FAILURE() << e->message();
    return std::get<Sgp4>(Sgp4::Init(Read(kNearEarth)));
  }
  return std::get<Sgp4>(init);
}

// A set with one field of its second line's columns 9-63 written anew (the
// checksum is not looked at by the propagator).
Lines WithColumns(Lines l, int first, const char* text, std::string& store) {
  store = l.line2;
  store.replace(static_cast<std::size_t>(first - 1), std::char_traits<char>::length(text), text);
  return {l.line1, store.c_str()};
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Errors: the fault, the time and the message.

struct ErrorCase {
  const char* name;
  Lines set;
  std::optional<double> minutes;  // none: refused at initialisation
  Sgp4Fault fault;
  const char* message;
};

TEST(Sgp4Errors, EachFaultAtItsTimeWithItsMessage) {
  std::string zeroMotion, negativeMotion, retrograde, hugeMotion, fastMotion;
  // clang-format off
  const ErrorCase cases[] = {
      {"eccentricity_through_drag", kEccentricityOut, 494.2028672, Sgp4Fault::kMeanEccentricity,
       "494.203 minutes after the epoch the mean eccentricity is out of range: it is -0.00132929, "
       "and the model needs -0.001 to below 1"},
      {"perturbed_eccentricity_at_epoch", kPerturbedOut, std::nullopt,
       Sgp4Fault::kPerturbedEccentricity,
       "at the epoch the eccentricity with the Moon's and the Sun's perturbations is out of range: "
       "it is -122.217, and the model needs 0 to 1"},
      {"semi_latus_rectum", kLatusRectum, 25.0, Sgp4Fault::kSemiLatusRectum,
       "25 minutes after the epoch the semi-latus rectum is below 0: it is -0.103223 Earth radii"},
      {"decayed", kDecaying, 55.0, Sgp4Fault::kDecayed,
       "the satellite has decayed: 55 minutes after the epoch it is 6353.64 km from the Earth's "
       "centre, below the surface"},
      // a = (ke / n)^(2/3) Earth radii, ke = 0.0743669161 (WGS-72): 99999 and
      // 17.5 revolutions a day (436.33 and 0.0763581 rad/min) give 0.00307405
      // and 0.982546 radii, 19.6067 and 6266.76 km.
      {"mean_motion_inside_the_earth", WithColumns(kNearEarth, 53, "99999.00000", hugeMotion),
       std::nullopt, Sgp4Fault::kDecayed,
       "the mean motion 99999 revolutions a day is too high for any orbit outside the Earth: it "
       "gives a semi-major axis of 19.6067 km, less than the Earth's radius of 6378 km (an orbit "
       "outside the Earth makes at most about 17 revolutions a day)"},
      {"mean_motion_just_inside_the_earth", WithColumns(kNearEarth, 53, "17.50000000", fastMotion),
       std::nullopt, Sgp4Fault::kDecayed,
       "the mean motion 17.5 revolutions a day is too high for any orbit outside the Earth: it "
       "gives a semi-major axis of 6266.76 km, less than the Earth's radius of 6378 km (an orbit "
       "outside the Earth makes at most about 17 revolutions a day)"},
      {"mean_motion_zero", WithColumns(kNearEarth, 53, " 0.00000000", zeroMotion), std::nullopt,
       Sgp4Fault::kMeanMotion,
       "the mean motion 0 revolutions a day is out of range: it must be above 0"},
      {"mean_motion_negative", WithColumns(kNearEarth, 53, "-1.00270000", negativeMotion),
       std::nullopt, Sgp4Fault::kMeanMotion,
       "the mean motion -1.0027 revolutions a day is out of range: it must be above 0"},
      {"inclination_beyond_180", WithColumns(kNearEarth, 9, "180.5000", retrograde), std::nullopt,
       Sgp4Fault::kInclination,
       "the inclination 180.5 degrees is out of range: an element set's is 0 to 180 degrees"},
      {"time_not_a_number", kNearEarth, kNaN, Sgp4Fault::kTime,
       "the time is not a number of minutes from the epoch"},
      {"time_infinite", kNearEarth, -kInf, Sgp4Fault::kTime,
       "the time is not a number of minutes from the epoch"},
      {"time_beyond_a_century", kGeoInclined, 1.0e9, Sgp4Fault::kTime,
       "the time is out of range: 1e+09 minutes after the epoch is more than 100 years from it"},
      {"time_a_century_before", kGeoInclined, -52596000.5, Sgp4Fault::kTime,
       "the time is out of range: 5.2596e+07 minutes before the epoch is more than 100 years "
       "from it"},
  };
  // clang-format on
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Sgp4Init init = Sgp4::Init(Read(c.set));
    const Sgp4Error* error = std::get_if<Sgp4Error>(&init);
    std::optional<Sgp4Result> result;
    if (c.minutes) {
      ASSERT_EQ(error, nullptr) << "refused at initialisation: " << error->message();
      result = std::get<Sgp4>(init).At(*c.minutes);
      error = std::get_if<Sgp4Error>(&*result);
    }
    ASSERT_NE(error, nullptr) << "no error";
    EXPECT_EQ(error->fault, c.fault);
    EXPECT_EQ(error->message(), c.message);
    if (c.minutes && std::isfinite(*c.minutes)) {
      EXPECT_EQ(error->minutesSinceEpoch, *c.minutes);
    } else {
      EXPECT_EQ(error->minutesSinceEpoch, 0.0);
    }
  }
}

TEST(Sgp4Errors, TheStepBeforeEachFailurePropagates) {
  // The faults above come where they must, not earlier.
  const struct {
    const char* name;
    Lines set;
    double before;
  } cases[] = {
      {"eccentricity", kEccentricityOut, 474.2028672},
      {"semi_latus_rectum", kLatusRectum, 20.0},
      {"decayed", kDecaying, 50.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Sgp4Result r = Model(c.set).At(c.before);
    EXPECT_TRUE(std::holds_alternative<TemeState>(r)) << std::get<Sgp4Error>(r).message();
  }
}

TEST(Sgp4Errors, ElementsOutsideTheirRangesAreRefused) {
  const Sgp4Elements good = Sgp4ElementsOf(Read(kNearEarth));
  struct Case {
    const char* name;
    double Sgp4Elements::*field;
    double value;
    Sgp4Fault fault;
  };
  // clang-format off
  const Case cases[] = {
      {"eccentricity_one", &Sgp4Elements::eccentricity, 1.0, Sgp4Fault::kMeanEccentricity},
      {"eccentricity_negative", &Sgp4Elements::eccentricity, -1e-9, Sgp4Fault::kMeanEccentricity},
      {"inclination_negative", &Sgp4Elements::inclinationRad, -1e-9, Sgp4Fault::kInclination},
      {"bstar_not_a_number", &Sgp4Elements::bstarPerEarthRadius, kNaN, Sgp4Fault::kNotFinite},
      {"node_infinite", &Sgp4Elements::raanRad, kInf, Sgp4Fault::kNotFinite},
      {"mean_motion_infinite", &Sgp4Elements::meanMotionRadPerMin, kInf, Sgp4Fault::kNotFinite},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sgp4Elements e = good;
    e.*c.field = c.value;
    const Sgp4Init init = Sgp4::Init(e);
    const auto* error = std::get_if<Sgp4Error>(&init);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->fault, c.fault);
    EXPECT_FALSE(test::HoldsNoNumberWord(error->message())) << error->message();
  }
  EXPECT_EQ(std::get<Sgp4Error>(Sgp4::Init([&] {
              Sgp4Elements e = good;
              e.bstarPerEarthRadius = kNaN;
              return e;
            }()))
                .message(),
            "at the epoch the orbit cannot be computed: a term of the model is no longer a finite "
            "number");
}

TEST(Sgp4Errors, AnOrbitInsideTheEarthIsRefusedAtInitialisation) {
  // 20 revolutions a day: a semi-major axis of 0.9 Earth radii.
  std::string store;
  const Sgp4Init init = Sgp4::Init(Read(WithColumns(kNearEarth, 53, "20.00000000", store)));
  const auto* error = std::get_if<Sgp4Error>(&init);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->fault, Sgp4Fault::kDecayed);
  EXPECT_EQ(error->minutesSinceEpoch, 0.0);
}

// ---------------------------------------------------------------------------
// Call order: the same time gives the same bits whatever came before.

bool SameBits(const Sgp4Result& a, const Sgp4Result& b) {
  if (a.index() != b.index()) return false;
  if (const auto* sa = std::get_if<TemeState>(&a)) {
    const TemeState& sb = std::get<TemeState>(b);
    return sa->positionKm == sb.positionKm && sa->velocityKmPerS == sb.velocityKmPerS;
  }
  return std::get<Sgp4Error>(a).fault == std::get<Sgp4Error>(b).fault;
}

TEST(Sgp4CallOrder, TheSameTimeGivesTheSameBitsWhateverWasAskedBefore) {
  // Orders that go forward, back, across the epoch and back again, with
  // times on whole steps of the resonance integration and between them.
  // clang-format off
  const std::vector<std::vector<double>> orders = {
      {0, 500, 720, 1439.9, 1440, 5000, 100000, 525960},
      {525960, 100000, 5000, 1440, 1439.9, 720, 500, 0},
      {-720, -1500, -100000, -525960},
      {1440, -100000, 5000, -1500, 100000, 720, -720, 525960, 0, 1439.9},
      {100000, 100000.5, 99999.5, 100000, -100000, 100000},
  };
  // clang-format on
  for (const Lines& set : {kGeoInclined, kMolniya, kDeepNoResonance, kNearEarth}) {
    const Sgp4 model = Model(set);
    SCOPED_TRACE(set.line1);
    for (const auto& order : orders) {
      Sgp4Cursor cursor(model);
      for (double t : order) {
        SCOPED_TRACE(testing::Message() << "at " << t << " min");
        // Sgp4::At integrates from the epoch every time: the reference.
        const Sgp4Result fresh = Sgp4(model).At(t);
        EXPECT_TRUE(SameBits(cursor.At(t), fresh));
        EXPECT_TRUE(SameBits(model.At(t), fresh));
      }
    }
  }
}

// ---------------------------------------------------------------------------
// What the model says about the orbit.

TEST(Sgp4Model, KindOfOrbit) {
  const struct {
    const char* name;
    Lines set;
    bool deep;
    Sgp4Resonance resonance;
    double periodMinutes;  // 1440 / mean motion (rev/day), to 0.5 %
  } cases[] = {
      {"geosynchronous", kGeoInclined, true, Sgp4Resonance::kOneDay, 1440 / 1.00271738},
      {"molniya", kMolniya, true, Sgp4Resonance::kHalfDay, 1440 / 2.00813614},
      {"deep_no_resonance", kDeepNoResonance, true, Sgp4Resonance::kNone, 1440 / 0.24690082},
      {"near_earth", kNearEarth, false, Sgp4Resonance::kNone, 1440 / 16.05824518},
      {"low_perigee", kLowPerigee, false, Sgp4Resonance::kNone, 1440 / 15.73823839},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Sgp4 m = Model(c.set);
    EXPECT_EQ(m.IsDeepSpace(), c.deep);
    EXPECT_EQ(m.resonance(), c.resonance);
    EXPECT_NEAR(m.periodMinutes(), c.periodMinutes, 0.005 * c.periodMinutes);
    EXPECT_NEAR(m.meanMotionRadPerMin(), 2 * std::numbers::pi / m.periodMinutes(), 1e-15);
    EXPECT_LT(m.perigeeHeightKm(), m.apogeeHeightKm());
  }
  // The geosynchronous radius, 42164 km, within the few km the elements
  // and WGS-72 allow; the heights above the equatorial radius.
  const Sgp4 geo = Model(kGeoInclined);
  EXPECT_NEAR(geo.semiMajorAxisKm(), 42164, 10);
  EXPECT_NEAR(geo.perigeeHeightKm() + geo.apogeeHeightKm(),
              2 * (geo.semiMajorAxisKm() - kWgs72EarthRadiusKm), 1e-6);
  EXPECT_NEAR(geo.apogeeHeightKm() - geo.perigeeHeightKm(), 2 * 0.0004288 * geo.semiMajorAxisKm(),
              1e-6);
}

TEST(Sgp4Model, AnInstantIsTheMinutesFromTheEpoch) {
  for (const Lines& set : {kGeoInclined, kNearEarth}) {
    SCOPED_TRACE(set.line1);
    const Sgp4 m = Model(set);
    for (double t : {-1440.0, 0.0, 90.5, 43200.0}) {
      const TemeState byMinutes = std::get<TemeState>(m.At(t));
      const TemeState byInstant = std::get<TemeState>(m.At(m.epoch().plusMinutes(t)));
      EXPECT_LE(Norm(byMinutes.positionKm - byInstant.positionKm), 1e-6) << t;
      Sgp4Cursor cursor(m);
      const TemeState byCursor = std::get<TemeState>(cursor.At(m.epoch().plusMinutes(t)));
      EXPECT_EQ(byCursor.positionKm, byInstant.positionKm) << t;
    }
  }
}

// ---------------------------------------------------------------------------
// No non-number: extreme but readable element sets at extreme times give a
// finite state or an error whose message shows no "nan" or "inf".

TEST(Sgp4Model, ExtremeElementSetsGiveNumbersOrErrors) {
  std::string s1, s2, s3, s4, s5, s6;
  std::string b1, b2;
  auto withBstar = [](Lines l, const char* bstar, std::string& store) {
    store = l.line1;
    store.replace(53, 8, bstar);
    return Lines{store.c_str(), l.line2};
  };
  const Lines sets[] = {
      WithColumns(kNearEarth, 27, "9999999", s1),      // eccentricity 0.9999999
      WithColumns(kGeoInclined, 27, "9999999", s2),    //
      WithColumns(kNearEarth, 9, "180.0000", s3),      // retrograde equatorial
      WithColumns(kMolniya, 9, "  0.0000", s4),        // equatorial, half-day resonance
      WithColumns(kNearEarth, 53, "99.99999999", s5),  // far inside the Earth
      WithColumns(kGeoInclined, 53, " 0.00000001", s6),
      withBstar(kNearEarth, " 99999+9", b1),  // B* of 1e8
      withBstar(kGeoInclined, "-99999+9", b2),
      kDecaying,
      kLatusRectum,
  };
  const double times[] = {-kSgp4MaxMinutesFromEpoch, -1e6, -1, 0, 1e-9, 1, 1440, 1e6,
                          kSgp4MaxMinutesFromEpoch};
  for (const Lines& set : sets) {
    SCOPED_TRACE(set.line2);
    const Sgp4Init init = Sgp4::Init(Read(set));
    if (const auto* e = std::get_if<Sgp4Error>(&init)) {
      EXPECT_FALSE(e->message().empty());
      EXPECT_FALSE(test::HoldsNoNumberWord(e->message())) << e->message();
      continue;
    }
    for (double t : times) {
      SCOPED_TRACE(testing::Message() << "at " << t << " min");
      const Sgp4Result r = std::get<Sgp4>(init).At(t);
      if (const auto* s = std::get_if<TemeState>(&r)) {
        for (double x : {s->positionKm.x, s->positionKm.y, s->positionKm.z, s->velocityKmPerS.x,
                         s->velocityKmPerS.y, s->velocityKmPerS.z})
          EXPECT_TRUE(std::isfinite(x));
      } else {
        const std::string m = std::get<Sgp4Error>(r).message();
        EXPECT_FALSE(test::HoldsNoNumberWord(m)) << m;
      }
    }
  }
}

}  // namespace
}  // namespace skarvel
