// SPDX-License-Identifier: GPL-3.0-or-later
// The site fields' texts: signed degrees in the program's convention
// (latitude north positive, longitude west positive), hemisphere letters,
// and refusals that say which forms are taken.
#include "pointing/site_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pointing/site.h"

namespace skarvel {
namespace {

const std::string kNotLatitude = "not a number: " + std::string(kLatitudeForms);
const std::string kNotLongitude = "not a number: " + std::string(kWestLongitudeForms);

struct Case {
  const char* text;
  std::optional<double> degrees;
  std::string problem;  // when refused
};

void Check(const Case& c, SiteReading (*read)(std::string_view)) {
  SCOPED_TRACE(std::string("\"") + c.text + "\"");
  const SiteReading r = read(c.text);
  EXPECT_EQ(r.degrees, c.degrees);
  EXPECT_EQ(r.problem, c.problem);
}

TEST(SiteText, Latitudes) {
  const Case cases[] = {
      {"40", 40, ""},
      {"-33.87", -33.87, ""},
      {" 40.5 ", 40.5, ""},
      {"33.87S", -33.87, ""},
      {"33.87 S", -33.87, ""},
      {"33.87s", -33.87, ""},
      {"33.87\tS", -33.87, ""},
      {"52.5N", 52.5, ""},
      {"52.5 n", 52.5, ""},
      {"33.87\xC2\xB0S", -33.87, ""},
      {"33.87\xC2\xB0 S", -33.87, ""},
      {"33.87\xC2\xB0", 33.87, ""},
      {"33,87S", -33.87, ""},  // a decimal comma
      {"90S", -90, ""},
      {"0S", -0.0, ""},
      {"1e1", 10, ""},
      {"-33.87S", std::nullopt,
       "\"-33.87S\" has both a sign and a letter: give one of them; " +
           std::string(kLatitudeForms)},
      {"+40N", std::nullopt,
       "\"+40N\" has both a sign and a letter: give one of them; " + std::string(kLatitudeForms)},
      {"151.21E", std::nullopt, "E is for a longitude: " + std::string(kLatitudeForms)},
      {"76.5 w", std::nullopt, "W is for a longitude: " + std::string(kLatitudeForms)},
      {"95", std::nullopt, std::string(kLatitudeRange) + ": " + std::string(kLatitudeForms)},
      {"90.5N", std::nullopt, std::string(kLatitudeRange) + ": " + std::string(kLatitudeForms)},
      {"S", std::nullopt, kNotLatitude},
      {"", std::nullopt, kNotLatitude},
      {"abc", std::nullopt, kNotLatitude},
      {"33.3x", std::nullopt, kNotLatitude},
      {"nan", std::nullopt, kNotLatitude},
      {"33.87SS", std::nullopt, kNotLatitude},
      {"S33.87", std::nullopt, kNotLatitude},
      {"1e999", std::nullopt, kNotLatitude},
      {"33,870S", std::nullopt, "\"33,870\" may be 33.87 or 33870: type 33.87 or 33870"},
  };
  for (const Case& c : cases) Check(c, ReadLatitudeText);
}

TEST(SiteText, WestLongitudes) {
  const Case cases[] = {
      {"76.5", 76.5, ""},
      {"-151.21", -151.21, ""},
      // An east longitude typed as a bare positive number is a west one.
      {"151.21", 151.21, ""},
      {"151.21E", -151.21, ""},
      {"151.21 E", -151.21, ""},
      {"13.4E", -13.4, ""},
      {"13.4e", -13.4, ""},
      {"76.5W", 76.5, ""},
      {"76.5 w", 76.5, ""},
      {"180E", -180, ""},
      {"180W", 180, ""},
      {"-13.4E", std::nullopt,
       "\"-13.4E\" has both a sign and a letter: give one of them; " +
           std::string(kWestLongitudeForms)},
      {"33.87S", std::nullopt, "S is for a latitude: " + std::string(kWestLongitudeForms)},
      {"200", std::nullopt,
       std::string(kWestLongitudeRange) + ": " + std::string(kWestLongitudeForms)},
      {"181E", std::nullopt,
       std::string(kWestLongitudeRange) + ": " + std::string(kWestLongitudeForms)},
      {"1e308", std::nullopt,
       std::string(kWestLongitudeRange) + ": " + std::string(kWestLongitudeForms)},
      {"E", std::nullopt, kNotLongitude},
      {"86.5nan", std::nullopt, kNotLongitude},
      {"12abc", std::nullopt, kNotLongitude},
      {"95.5x", std::nullopt, kNotLongitude},
  };
  for (const Case& c : cases) Check(c, ReadWestLongitudeText);
}

}  // namespace
}  // namespace skarvel
