// SPDX-License-Identifier: GPL-3.0-or-later
// The site as the user gave it: every digit of defaults.txt, or of a text
// typed, with or without a hemisphere letter, is the site of every window's
// true sky, while the main window's texts and its own figures keep the
// tenths of its bars; a bar the user moves takes over. A hemisphere letter
// gives what its number gives, a refusal says which forms are taken, and the
// field shows the window's own form once the typing ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "windows/layouts/main.h"
#include "windows/layouts/time.h"
#include "windows/shared/site.h"

namespace skarvel {
namespace {

std::string DefaultsAt(const std::string& latitude, const std::string& longitude) {
  return "-4,offset\n" + latitude + ",latitude\n" + longitude +
         ",longitude\nsystem,zone\ntvro.tle,file\n";
}

// The samples' element sets read at a site of defaults.txt, at the golden
// run's clock, the first ticks run.
struct AtSite : test::Harness {
  AtSite(const std::string& latitude, const std::string& longitude)
      : test::Harness(MakeSerial(2026, 8, 8, 17, 0, 0)) {
    dir.write("defaults.txt", DefaultsAt(latitude, longitude));
    dir.copy(std::string(SKARVEL_SAMPLES) + "/tvro.tle", "tvro.tle");
    ws.start();
    wait(2);
  }
  // The main window's look angles, as it shows them.
  std::vector<std::string> lookAngles() {
    return {ws.text(kivtle::azim), ws.text(kivtle::elev), ws.text(kivtle::decadj)};
  }
};

TEST(SiteAsGiven, TheFileGivesTheTrueSkyEveryDigitAndTheMainWindowItsTenths) {
  AtSite h("-33.87", "-151.21");
  const SkySite& site = SiteOf(h.ws);
  ASSERT_TRUE(site.ok()) << site.refused;
  EXPECT_EQ(site.latitudeDeg, -33.87);
  EXPECT_EQ(site.westLongitudeDeg, -151.21);
  // The main window shows the tenths of its bars, the floor's, as it always
  // did; the time window's longitude every digit.
  EXPECT_EQ(h.ws.text(kivtle::lates), "-33.9");
  EXPECT_EQ(h.ws.text(kivtle::lones), "-151.3");
  EXPECT_EQ(h.ws.value(kivtle::latessc), -339);
  EXPECT_EQ(h.ws.value(kivtle::lonessc), -1513);
  EXPECT_EQ(h.ws.text(kivtime::longi), "-151.21");
  // Its own figures are those of the tenths it shows, not of the site.
  AtSite tenths("-33.9", "-151.3");
  EXPECT_EQ(SiteOf(tenths.ws).latitudeDeg, -33.9);
  EXPECT_EQ(h.lookAngles(), tenths.lookAngles());
  for (ControlRef c : {kivtle::azim, kivtle::elev, kivtle::decadj})
    EXPECT_EQ(h.ws.peek(c).problem, "") << h.ws.controlName(c);
  // And so is its fixed-slot aim, which SKY TRACK compares with the sky.
  ASSERT_TRUE(FixedSlotAim(h.ws));
  EXPECT_EQ(FixedSlotAim(h.ws)->azimuthDeg, FixedSlotAim(tenths.ws)->azimuthDeg);
  EXPECT_EQ(FixedSlotAim(h.ws)->elevationDeg, FixedSlotAim(tenths.ws)->elevationDeg);
}

TEST(SiteAsGiven, ABarTheUserMovesTakesTheSiteToItsTenths) {
  struct Case {
    const char* name;
    ControlRef bar;
    int value;
    double latitudeDeg, westLongitudeDeg;
  };
  const Case cases[] = {
      {"the latitude bar", kivtle::latessc, -338, -33.8, -151.21},
      {"the longitude bar", kivtle::lonessc, -1500, -33.87, -150},
      {"the time window's longitude bar", kivtime::HScroll2, -1500, -33.87, -150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AtSite h("-33.87", "-151.21");
    h.ws.userScroll(c.bar, c.value);
    EXPECT_TRUE(SiteOf(h.ws).ok());
    EXPECT_EQ(SiteOf(h.ws).latitudeDeg, c.latitudeDeg);
    EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, c.westLongitudeDeg);
    // Moved back, the bar gives its tenths, not the file's digits.
    const int before = c.bar == kivtle::latessc ? -339 : -1513;
    h.ws.userScroll(c.bar, before);
    EXPECT_EQ(c.bar == kivtle::latessc ? SiteOf(h.ws).latitudeDeg : SiteOf(h.ws).westLongitudeDeg,
              before / 10.0);
  }
}

// The bar takes the floor of the value's tenths, which brings 90.04 within
// its range; the site, which cannot lie beyond the pole, keeps the tenths.
TEST(SiteAsGiven, AValueBeyondTheSitesRangeThatTheBarTakesKeepsItsTenths) {
  AtSite h("90.04", "180.04");
  EXPECT_EQ(h.ws.text(kivtle::lates), "90");
  EXPECT_EQ(h.ws.text(kivtle::lones), "180");
  ASSERT_TRUE(SiteOf(h.ws).ok()) << SiteOf(h.ws).refused;
  EXPECT_EQ(SiteOf(h.ws).latitudeDeg, 90);
  EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, 180);
}

// A site typed with a hemisphere letter is the site of its number, for every
// window: the true sky's and the main window's own figures alike.
TEST(SiteFieldTexts, AHemisphereLetterGivesWhatItsNumberGives) {
  struct Case {
    ControlRef field;
    const char* typed;
    const char* number;
  };
  const Case cases[] = {
      {kivtle::lates, "33.87S", "-33.87"},   {kivtle::lates, "33.87 S", "-33.87"},
      {kivtle::lates, "33.87s", "-33.87"},   {kivtle::lates, "52.5N", "52.5"},
      {kivtle::lones, "151.21E", "-151.21"}, {kivtle::lones, "151.21 e", "-151.21"},
      {kivtle::lones, "13.4E", "-13.4"},     {kivtle::lones, "77.5w", "77.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AtSite letter("40", "76.5"), number("40", "76.5");
    letter.ws.userEdit(c.field, c.typed);
    number.ws.userEdit(c.field, c.number);
    letter.wait(1);
    number.wait(1);
    EXPECT_EQ(letter.ws.peek(c.field).problem, "");
    ASSERT_TRUE(SiteOf(letter.ws).ok()) << SiteOf(letter.ws).refused;
    EXPECT_EQ(SiteOf(letter.ws).latitudeDeg, SiteOf(number.ws).latitudeDeg);
    EXPECT_EQ(SiteOf(letter.ws).westLongitudeDeg, SiteOf(number.ws).westLongitudeDeg);
    EXPECT_EQ(letter.lookAngles(), number.lookAngles());
    EXPECT_NE(letter.lookAngles(), AtSite("40", "76.5").lookAngles()) << "the site did not move";
  }
}

TEST(SiteFieldTexts, AnEastLongitudeTypedAsABarePositiveNumberIsAWestOne) {
  AtSite h("40", "76.5");
  h.ws.userEdit(kivtle::lones, "151.21");
  EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, 151.21);
}

TEST(SiteFieldTexts, ARefusalSaysWhichFormsAreTaken) {
  const std::string latitudeForms =
      "the latitude is taken in degrees, north positive (40.5, or -33.87 south), or with N or S "
      "(33.87S, 33.87 S)";
  const std::string longitudeForms =
      "the longitude is taken in degrees, WEST positive (76.5, or -151.21 east), or with E or W "
      "(151.21E, 151.21 E, 76.5W)";
  struct Case {
    ControlRef field;
    const char* typed;
    std::string mark;     // the field's, in the main window
    std::string refused;  // why the site is refused, for every other window
  };
  const Case cases[] = {
      {kivtle::lates, "abc", "not a number: " + latitudeForms,
       "the site's latitude is not a number"},
      {kivtle::lones, "abc", "not a number: " + longitudeForms,
       "the site's longitude is not a number"},
      {kivtle::lates, "95", "must be from -90 to 90 degrees: " + latitudeForms,
       "the site's latitude must be from -90 to 90 degrees"},
      {kivtle::lones, "181E", "must be from -180 to 180 degrees: " + longitudeForms,
       "the site's longitude must be from -180 to 180 degrees"},
      {kivtle::lates, "33.87E", "E is for a longitude: " + latitudeForms,
       "the site's latitude is refused: E is for a longitude"},
      {kivtle::lones, "-151.21E",
       "\"-151.21E\" has both a sign and a letter: give one of them; " + longitudeForms,
       "the site's longitude is refused: \"-151.21E\" has both a sign and a letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AtSite h("40", "76.5");
    h.ws.userEdit(c.field, c.typed);
    EXPECT_EQ(SiteOf(h.ws).refused, c.refused);
    EXPECT_EQ(SiteMark(h.ws), "cannot be computed: " + c.refused);
    // The last site accepted stays.
    EXPECT_EQ(SiteOf(h.ws).latitudeDeg, 40);
    EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, 76.5);
    h.wait(1);
    EXPECT_EQ(h.ws.peek(c.field).problem, c.mark);
    EXPECT_EQ(h.ws.text(c.field), c.typed);
  }
}

// While the user types, the text is theirs; when the typing ends (the field
// loses the focus), a text with a letter shows the window's own form.
TEST(SiteFieldTexts, TheFieldShowsTheWindowsFormWhenTheTypingEnds) {
  struct Case {
    ControlRef field;
    const char* typed;
    const char* shown;  // once the focus has moved on
  };
  const Case cases[] = {
      {kivtle::lates, "33.87S", "-33.87"},
      {kivtle::lates, "33.87 s", "-33.87"},
      {kivtle::lones, "151.21 E", "-151.21"},
      {kivtle::lones, "76.5W", "76.5"},
      {kivtle::lates, "40,5", "40.5"},
      // A plain number stays as typed, and a refused text for the user to
      // mend.
      {kivtle::lates, "40.50", "40.50"},
      {kivtle::lones, "76.5x", "76.5x"},
      {kivtle::lates, "33.87E", "33.87E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AtSite h("40", "76.5");
    h.ws.userEdit(c.field, c.typed);
    h.wait(2);  // the ticks leave the text alone
    EXPECT_EQ(h.ws.text(c.field), c.typed);
    const SkySite before = SiteOf(h.ws);
    h.ws.setFocus(kivtle::VScroll1);
    EXPECT_EQ(h.ws.text(c.field), c.shown);
    // The text shown is the same site.
    EXPECT_EQ(SiteOf(h.ws).latitudeDeg, before.latitudeDeg);
    EXPECT_EQ(SiteOf(h.ws).westLongitudeDeg, before.westLongitudeDeg);
    EXPECT_EQ(SiteOf(h.ws).refused, before.refused);
  }
}

}  // namespace
}  // namespace skarvel
