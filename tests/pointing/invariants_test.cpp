// SPDX-License-Identifier: GPL-3.0-or-later
// Invariants over thousands of random element sets, sites and clocks (a
// fixed seed, so every run checks the same cases): the dish azimuth stays in
// its half of the compass, the node longitude in 0 to 360, the track
// window's revolution angle in 0 to 2 pi, the look angles within plus or
// minus 90, and every number a field shows reads back, with Val and with the
// direct conversion, as the number it was written from.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "support/aim_mark.h"
#include "support/harness.h"
#include "support/no_number_word.h"
#include "values/calendar.h"
#include "values/field_text.h"
#include "values/format.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/layouts/track.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

constexpr int kClocks = 40;    // harnesses, each started at its own random clock
constexpr int kSetsEach = 75;  // element sets in each one's file, each with its own site

// The checksum of an element line: the sum of its digits, with 1 for each
// minus sign, modulo 10.
char Checksum(std::string_view line) {
  int sum = 0;
  for (char c : line) sum += c >= '0' && c <= '9' ? c - '0' : c == '-' ? 1 : 0;
  return static_cast<char>('0' + sum % 10);
}

std::string Printf(const char* format, auto... args) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

// A random element set laid out in the NORAD columns: line 1 with the epoch
// in columns 19 to 32 and the first derivative in 34 to 43, line 2 with the
// inclination, node, eccentricity, perigee, mean anomaly, mean motion and
// revolution number where the extraction cuts them.
struct ElementSet {
  std::string line1, line2;
};

ElementSet RandomSet(std::mt19937_64& rng, int number) {
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<>(lo, hi)(rng);
  };
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
  const bool geo = whole(0, 1) == 1;  // half near-geosynchronous, half anything in orbit

  const std::string sat = Printf("%05d", number);
  std::string l1 = "1 " + sat + "U 88091B   " + Printf("%02d", whole(0, 99)) +
                   Printf("%012.8f", uniform(1, 365.99999999)) + " " + (whole(0, 1) ? "-" : " ") +
                   Printf(".%08d", whole(0, 99999)) + "  00000+0  00000+0 0  999";
  l1 += Checksum(l1);
  const double eccentricity = geo ? uniform(0, 0.01) : uniform(0, 0.75);
  std::string l2 = "2 " + sat + " " + Printf("%8.4f", geo ? uniform(0, 15) : uniform(0, 180)) +
                   " " + Printf("%8.4f", uniform(0, 359.9999)) + " " +
                   Printf("%07d", static_cast<int>(eccentricity * 1e7)) + " " +
                   Printf("%8.4f", uniform(0, 359.9999)) + " " +
                   Printf("%8.4f", uniform(0, 359.9999)) + " " +
                   Printf("%11.8f", geo ? uniform(0.95, 1.05) : uniform(0.05, 16.9)) +
                   Printf("%5d", whole(0, 99999));
  l2 += Checksum(l2);
  return {l1, l2};
}

// A field shows a bare number: it reads back the same through both
// conversions, and writing that number again gives the same text.
void ExpectReadsBack(const WindowSet& ws, ControlRef c) {
  const std::string& text = ws.peek(c).text;
  const std::optional<double> direct = DirectNumber(text);
  ASSERT_TRUE(direct.has_value()) << ControlName(c) << " = \"" << text << "\"";
  EXPECT_EQ(Val(text), *direct) << ControlName(c) << " = \"" << text << "\"";
  EXPECT_EQ(NumText(*direct), text) << ControlName(c);
}

// A result shows a label and then a number laid out by a pattern: the number
// reads back with Val as what the direct conversion makes of it, and laying
// that number out again gives the same text. Returns the number.
double Labelled(const WindowSet& ws, ControlRef c, std::string_view label,
                std::string_view pattern) {
  const std::string& text = ws.peek(c).text;
  EXPECT_TRUE(text.starts_with(label)) << ControlName(c) << " = \"" << text << "\"";
  std::string number = text.substr(label.size());
  number = number.substr(0, number.find_first_not_of("-.0123456789"));
  const std::optional<double> direct = DirectNumber(number);
  EXPECT_TRUE(direct.has_value()) << ControlName(c) << " = \"" << text << "\"";
  if (!direct) return 0;
  EXPECT_EQ(Val(number), *direct) << ControlName(c) << " = \"" << text << "\"";
  EXPECT_EQ(Format(*direct, pattern), number) << ControlName(c) << " = \"" << text << "\"";
  return *direct;
}

// The fields that hold a bare number once the windows have run for a
// second: the site, the copies and the longitude now of the main window,
// the clocks and the setter of the time window, and the elements and what
// is derived from them in the track window.
const std::vector<ControlRef> kNumberFields = {
    kivtle::lates,        kivtle::lones,       kivtle::Text2,        kivtle::ept,
    kivtle::aop,          kivtle::mnan,        kivtle::raon,         kivtime::deltim,
    kivtime::longi,       kivtime::dy,         kivtime::jda,         kivtime::jdb,
    kivtime::djda,        kivtime::Text1,      kivtime::Text4,       kivtime::Text5,
    kivtime::Text6,       kivtime::Text7,      kivtime::Text8,       kivtime::Text9,
    kivtletk3::epoctim,   kivtletk3::incl,     kivtletk3::raofnode,  kivtletk3::ecc,
    kivtletk3::arcofper,  kivtletk3::meananom, kivtletk3::decayrt,   kivtletk3::meanmot,
    kivtletk3::epocrev,   kivtletk3::Text3,    kivtletk3::eptmdel,   kivtletk3::lonofnode,
    kivtletk3::eptmsid,   kivtletk3::Text8,    kivtletk3::Text9,     kivtletk3::Text10,
    kivtletk3::Text11,    kivtletk3::Text12,   kivtletk3::Text13,    kivtletk3::gmstt,
    kivtletk3::asemmajax, kivtletk3::period,   kivtletk3::bsemminax, kivtletk3::precession,
    kivtletk3::precmin,   kivtletk3::htoe,     kivtletk3::delrev,    kivtletk3::deltim,
    kivtletk3::curtim,    kivtletk3::currev,   kivtletk3::perpre,    kivtletk3::nodperiod,
    kivtletk3::loninc,    kivtletk3::delrevp,  kivtletk3::curlan,    kivtletk3::curaop,
};

TEST(Invariants, HoldOverRandomElementSetsSitesAndClocks) {
  std::mt19937_64 rng(20260808);
  auto whole = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(rng); };
  int north = 0, south = 0;

  for (int clock = 0; clock < kClocks; ++clock) {
    const DateSerial start = MakeSerial(whole(1990, 2055), whole(1, 12), whole(1, 28), whole(0, 23),
                                        whole(0, 59), whole(0, 59));
    SCOPED_TRACE("clock " + Format(start, "yyyy-mm-dd hh:nn:ss"));
    test::Harness h(start);
    h.dir.copy(std::string(SKARVEL_SAMPLES) + "/defaults.txt", "defaults.txt");
    std::vector<ElementSet> sets;
    std::string file;
    for (int n = 1; n <= kSetsEach; ++n) {
      sets.push_back(RandomSet(rng, n));
      file += "SAT " + std::to_string(n) + "\r\n" + sets.back().line1 + "\r\n" + sets.back().line2 +
              "\r\n";
    }
    h.dir.write("tvro.tle", file);
    h.ws.start();

    for (int n = 1; n <= kSetsEach; ++n) {
      SCOPED_TRACE(sets[static_cast<std::size_t>(n - 1)].line1 + "\n" +
                   sets[static_cast<std::size_t>(n - 1)].line2);
      // The site: the time window's longitude first, since its Change copies
      // it into the main window's lones, which the main window's own bar
      // then sets.
      const int latitudeTenths = whole(-900, 900);
      h.ws.userScroll(kivtime::HScroll1, whole(-24, 24));
      h.ws.userScroll(kivtime::HScroll2, whole(-1800, 1800));
      h.ws.userScroll(kivtle::latessc, latitudeTenths);
      // The bar reaches 360 degrees either way; a site lies within 180.
      h.ws.userScroll(kivtle::lonessc, whole(-1800, 1800));
      h.ws.userScroll(kivtle::VScroll1, n);
      ASSERT_EQ(SelectionOf(h.ws).satidx, n);
      // Two seconds: the track window's timer derives the orbit for the new
      // elements, the main window's timer points at it.
      h.wait(2);
      SCOPED_TRACE("site " + h.ws.peek(kivtle::lates).text + " N " + h.ws.peek(kivtle::lones).text +
                   " W");

      for (WindowId w : {WindowId::Main, WindowId::Time, WindowId::Track})
        for (std::size_t i = 0; i < SpecOf(w).controls.size(); ++i) {
          const ControlRef c{w, static_cast<std::uint16_t>(i)};
          // The element set's age is marked when it is stale, or its epoch
          // more than a year ahead of the clock: that mark is the warning it
          // exists for, not a figure that failed.
          if (c == kivtle::tleage && h.ws.peek(c).problem.starts_with("element set ") &&
              (h.ws.peek(c).problem.ends_with(" days old: a station-kept satellite may have "
                                              "been moved since; fetch a newer one") ||
               h.ws.peek(c).problem.ends_with(" days ahead of the clock: the computer's date or "
                                              "the element set is wrong")))
            continue;
          // The offset bar's hours against the computer's zone, which the
          // bar moved at random seldom agrees with: a warning too.
          if (c == kivtime::deltim && test::IsOffsetCheck(h.ws.peek(c).problem)) continue;
          EXPECT_EQ(test::WithoutAimMark(h.ws.peek(c).problem), "")
              << ControlName(c) << " = \"" << h.ws.peek(c).text << "\"";
          EXPECT_FALSE(test::HoldsNoNumberWord(h.ws.peek(c).text)) << ControlName(c);
        }
      for (ControlRef c : kNumberFields) ExpectReadsBack(h.ws, c);

      // North of the equator the azimuth formula gives 90 to 270. It turns
      // atan's +-pi/2 into degrees with 3.14159, so it can pass either end by
      // 0.00008 degrees, which shows as 90.000 or 270.000. South of it the
      // bearing is turned by 180 into the northern half, 0 to 90 or 270 to 360.
      const double azimuth = Labelled(h.ws, kivtle::azim, "AZIM = ", "#.##0");
      if (latitudeTenths >= 0) {
        ++north;
        EXPECT_GE(azimuth, 90);
        EXPECT_LE(azimuth, 270);
      } else {
        ++south;
        EXPECT_TRUE((azimuth >= 0 && azimuth <= 90) || (azimuth >= 270 && azimuth <= 360))
            << azimuth;
      }
      const double elevation = Labelled(h.ws, kivtle::elev, "ELEV = ", "#.##0");
      EXPECT_GE(elevation, -90);
      EXPECT_LE(elevation, 90);
      const double declination = Labelled(h.ws, kivtle::decadj, "DECL ADJ =  ", "#.##0");
      EXPECT_GE(declination, -90);
      EXPECT_LE(declination, 90);
      Labelled(h.ws, kivtle::kivlon, "Longitude=", "#.##0");
      Labelled(h.ws, kivtle::drift, "DRIFT = ", "#.##0");
      Labelled(h.ws, kivtle::orbht, "Orbital Height =", "#.#");

      const double node = Val(h.ws.peek(kivtletk3::lonofnode).text);
      EXPECT_GE(node, 0);
      EXPECT_LE(node, 360);
      // The fraction of a revolution times 2 PI, with the system's PI of
      // 3.141592654, a little above pi: the angle stays below 2 PI, which
      // lies 8.2e-10 above 2 pi.
      const double angle = Val(h.ws.peek(kivtletk3::Text3).text);
      EXPECT_GE(angle, 0);
      EXPECT_LT(angle, 2 * PI);

      if (HasFailure()) return;  // the first case that breaks is enough to see
    }
  }
  // Both hemispheres were met, many times.
  EXPECT_GT(north, 1000);
  EXPECT_GT(south, 1000);
}

}  // namespace
}  // namespace skarvel
