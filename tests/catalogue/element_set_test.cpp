// SPDX-License-Identifier: GPL-3.0-or-later
// Reading an element set's two lines: every field at full precision, the
// forms found in real files, the checksums, and an error for each field
// that cannot be read.
#include "catalogue/element_set.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace skarvel {
namespace {

// The TEME example of the verification set (SGP4-VER.TLE).
constexpr const char* kLine1 =
    "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753";
constexpr const char* kLine2 =
    "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667";

ElementSet Parsed(std::string_view l1, std::string_view l2) {
  const ElementSetParse p = ParseElementSet(l1, l2);
  if (const auto* errors = std::get_if<std::vector<FieldError>>(&p)) {
    ADD_FAILURE() << errors->front().message;
    return {};
  }
  return std::get<ElementSet>(p);
}

std::vector<std::string> Errors(std::string_view l1, std::string_view l2) {
  const ElementSetParse p = ParseElementSet(l1, l2);
  std::vector<std::string> out;
  if (const auto* errors = std::get_if<std::vector<FieldError>>(&p))
    for (const FieldError& e : *errors) out.push_back(e.message);
  return out;
}

// A line with columns first.. written anew.
std::string With(std::string line, int first, std::string_view text) {
  line.replace(static_cast<std::size_t>(first - 1), text.size(), text);
  return line;
}

TEST(ElementSet, EveryFieldOfAStandardSet) {
  const ElementSet e = Parsed(kLine1, kLine2);
  EXPECT_EQ(e.catalogueNumber, 5);
  EXPECT_EQ(e.classification, 'U');
  EXPECT_EQ(e.internationalDesignator, "58002B");
  EXPECT_EQ(e.epochYear, 2000);
  EXPECT_EQ(e.epochDay, 179.78495062);
  // Day 179 of 2000 is 27 June, JD 2451722.5 at midnight; the fraction is
  // the double nearest its eight digits.
  EXPECT_EQ(e.epoch.jd1, 2451722.5);
  EXPECT_EQ(e.epoch.jd2, 0.78495062);
  EXPECT_EQ(e.meanMotionDotOver2RevPerDay2, 0.00000023);
  EXPECT_EQ(e.meanMotionDdotOver6RevPerDay3, 0.0);
  EXPECT_EQ(e.bstarPerEarthRadius, 0.28098e-4);
  EXPECT_EQ(e.ephemerisType, 0);
  EXPECT_EQ(e.elementSetNumber, 475);
  EXPECT_EQ(e.inclinationDeg, 34.2682);
  EXPECT_EQ(e.raanDeg, 348.7242);
  EXPECT_EQ(e.eccentricity, 0.1859667);
  EXPECT_EQ(e.argumentOfPerigeeDeg, 331.7664);
  EXPECT_EQ(e.meanAnomalyDeg, 19.3264);
  EXPECT_EQ(e.meanMotionRevPerDay, 10.82419157);
  EXPECT_EQ(e.revolutionNumber, 41366);
  EXPECT_EQ(e.checksums[0].computed, 3);
  EXPECT_EQ(e.checksums[0].stated, 3);
  EXPECT_EQ(e.checksums[1].computed, 7);
  EXPECT_EQ(e.checksums[1].stated, 7);
  EXPECT_TRUE(e.warnings.empty());
}

TEST(ElementSet, TheOldFormsOfARealFile) {
  // TOPEX/Poseidon, 1992 and 1999: the designator written "92052  A",
  // explicit '+' signs, leading zeros in the angles.
  const ElementSet a =
      Parsed("1 22076U 92052  A 92238.06805350  .00000009 +00000-0 +00000-4 0  9999",
             "2 22076 066.0797 224.2935 0003086 359.0164 001.0847 12.82723417001813");
  EXPECT_EQ(a.internationalDesignator, "92052A");
  EXPECT_EQ(a.epochYear, 1992);
  EXPECT_EQ(a.epochDay, 238.06805350);
  EXPECT_EQ(a.meanMotionDdotOver6RevPerDay3, 0.0);
  EXPECT_EQ(a.bstarPerEarthRadius, 0.0);
  EXPECT_EQ(a.inclinationDeg, 66.0797);
  EXPECT_EQ(a.meanAnomalyDeg, 1.0847);
  EXPECT_EQ(a.revolutionNumber, 181);
  EXPECT_EQ(a.elementSetNumber, 999);
  EXPECT_TRUE(a.warnings.empty());
  const ElementSet b =
      Parsed("1 22076U 92052A   99365.22085180 -.00000038 +00000-0 +10000-3 0  9999",
             "2 22076 066.0443 049.0320 0008244 269.0182 090.9882 12.80930543345605");
  EXPECT_EQ(b.internationalDesignator, "92052A");
  EXPECT_EQ(b.epochYear, 1999);
  EXPECT_EQ(b.meanMotionDotOver2RevPerDay2, -0.00000038);
  EXPECT_EQ(b.bstarPerEarthRadius, 0.1e-3);
  EXPECT_TRUE(b.warnings.empty());
  // The original STR#3 test set: no designator, a one-digit element number.
  const ElementSet c =
      Parsed("1 88888U          80275.98708465  .00073094  13844-3  66816-4 0    87",
             "2 88888  72.8435 115.9689 0086731  52.6988 110.5714 16.05824518  1058");
  EXPECT_EQ(c.internationalDesignator, "");
  EXPECT_EQ(c.elementSetNumber, 8);
  EXPECT_EQ(c.meanMotionDdotOver6RevPerDay3, 0.13844e-3);
  EXPECT_EQ(c.revolutionNumber, 105);
}

TEST(ElementSet, AssumedDecimalPointForms) {
  const struct {
    const char* columns54to61;
    double bstar;
  } cases[] = {
      {" 12345-3", 0.12345e-3}, {"+00000-0", 0.0},         {"-11606-4", -0.11606e-4},
      {" 28098-4", 0.28098e-4}, {"-13525-3", -0.13525e-3}, {" 99999+9", 0.99999e9},
      {" 10000-0", 0.1},        {"  5000-5", 0.5e-5},      {".12345-3", 0.12345e-3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns54to61);
    const ElementSet e = Parsed(With(kLine1, 54, c.columns54to61), kLine2);
    EXPECT_EQ(e.bstarPerEarthRadius, c.bstar);
  }
}

TEST(ElementSet, CenturyRuleForTheEpochYear) {
  const struct {
    const char* yy;
    int year;
  } cases[] = {{"57", 1957}, {"99", 1999}, {"00", 2000}, {"56", 2056}, {"26", 2026}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.yy);
    const ElementSet e = Parsed(With(kLine1, 19, c.yy), kLine2);
    EXPECT_EQ(e.epochYear, c.year);
    const UtcInstant newYear = UtcInstant::FromCalendar(c.year, 1, 1);
    EXPECT_EQ(e.epoch.jd1, newYear.jd1 + 178);
  }
}

TEST(ElementSet, EpochDaysAtTheEndsOfTheYear) {
  const struct {
    const char* columns19to32;
    double jd1, jd2;
  } cases[] = {
      {"00001.00000000", 2451544.5, 0.0},         // 1 January 2000, midnight
      {"00366.99999999", 2451909.5, 0.99999999},  // 31 December of a leap year
      {"01365.50000000", 2452274.5, 0.5},         // 31 December 2001
      {"26220.48216117", 2461260.5, 0.48216117},  // 8 August 2026
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns19to32);
    const ElementSet e = Parsed(With(kLine1, 19, c.columns19to32), kLine2);
    EXPECT_EQ(e.epoch.jd1, c.jd1);
    EXPECT_EQ(e.epoch.jd2, c.jd2);
  }
}

TEST(ElementSet, Checksums) {
  EXPECT_EQ(ComputeLineChecksum(kLine1), 3);
  EXPECT_EQ(ComputeLineChecksum("1-2-3"), 8);    // a '-' counts 1
  EXPECT_EQ(ComputeLineChecksum("+-.A9 U"), 0);  // 1 + 9; the rest count 0
  // Only columns 1-68 count: column 69 and beyond do not.
  EXPECT_EQ(ComputeLineChecksum(std::string(68, '1') + "999"), 68 % 10);

  const struct {
    const char* name;
    std::string line1, line2;
    std::vector<std::string> warnings;
    int stated1, stated2;
  } cases[] = {
      {"wrong_digit",
       With(kLine1, 69, "4"),
       kLine2,
       {"line 1: the checksum is 3, the line says 4"},
       4,
       7},
      {"both_wrong",
       With(kLine1, 69, "0"),
       With(kLine2, 69, "1"),
       {"line 1: the checksum is 3, the line says 0", "line 2: the checksum is 7, the line says 1"},
       0,
       1},
      {"missing",
       kLine1,
       std::string(kLine2).substr(0, 68),
       {"line 2: there is no checksum (the line ends at column 68)"},
       3,
       -1},
      {"not_a_digit",
       With(kLine1, 69, "x"),
       kLine2,
       {"line 1: column 69 holds \"x\", not a checksum digit"},
       -1,
       7},
      {"text_after_column_69", kLine1, std::string(kLine2) + "     0.00      4320.0", {}, 3, 7},
      {"carriage_return", std::string(kLine1) + "\r", std::string(kLine2) + "\r\n", {}, 3, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ElementSet e = Parsed(c.line1, c.line2);
    EXPECT_EQ(e.warnings, c.warnings);
    EXPECT_EQ(e.checksums[0].stated, c.stated1);
    EXPECT_EQ(e.checksums[1].stated, c.stated2);
    EXPECT_EQ(e.checksums[0].computed, 3);
    EXPECT_EQ(e.checksums[1].computed, 7);
  }
}

TEST(ElementSet, ShortLinesWithTheirFieldsPresent) {
  // Line 1 ends after the B* term, line 2 after the mean motion: the
  // ephemeris type, element-set number and revolution number are blank.
  const ElementSet e = Parsed(std::string(kLine1).substr(0, 61), std::string(kLine2).substr(0, 63));
  EXPECT_EQ(e.bstarPerEarthRadius, 0.28098e-4);
  EXPECT_EQ(e.meanMotionRevPerDay, 10.82419157);
  EXPECT_EQ(e.elementSetNumber, 0);
  EXPECT_EQ(e.revolutionNumber, 0);
  EXPECT_EQ(e.warnings.size(), 2u);
}

TEST(ElementSet, CatalogueNumbersOfBothForms) {
  const struct {
    const char* columns3to7;
    int number;
  } cases[] = {{"00005", 5},      {"    5", 5},      {"99999", 99999},  {"A0000", 100000},
               {"A0001", 100001}, {"H9999", 179999}, {"J0000", 180000}, {"N0000", 220000},
               {"P0000", 230000}, {"Z9999", 339999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns3to7);
    const ElementSet e = Parsed(With(kLine1, 3, c.columns3to7), With(kLine2, 3, c.columns3to7));
    EXPECT_EQ(e.catalogueNumber, c.number);
  }
}

TEST(ElementSet, AFieldThatCannotBeReadSaysWhichAndWhy) {
  const std::string l1 = kLine1, l2 = kLine2;
  const struct {
    const char* name;
    std::string line1, line2;
    std::vector<std::string> errors;
  } cases[] = {
      {"mean_motion",
       l1,
       With(l2, 53, " 1.0x2     "),
       {"line 2, columns 53-63: the mean motion \"1.0x2\" is not a number"}},
      {"mean_motion_two_points",
       l1,
       With(l2, 53, "10.824.9157"),
       {"line 2, columns 53-63: the mean motion \"10.824.9157\" is not a number"}},
      {"control_character",
       l1,
       With(l2, 53, "10.8\t419157"),
       {"line 2, columns 53-63: the mean motion \"10.8\\t419157\" is not a number"}},
      {"inclination",
       l1,
       With(l2, 9, " 34.26e2"),
       {"line 2, columns 9-16: the inclination \"34.26e2\" is not a number"}},
      {"eccentricity_with_a_point",
       l1,
       With(l2, 27, ".859667"),
       {"line 2, columns 27-33: the eccentricity \".859667\" is not a row of digits (a decimal "
        "point is assumed before them)"}},
      {"bstar_without_exponent",
       With(l1, 54, " 2809800"),
       l2,
       {"line 1, columns 54-61: the drag term B* \"2809800\" is not a number of the form 12345-6"}},
      {"bstar_missing",
       l1.substr(0, 52),
       l2,
       {"line 1, columns 54-61: the drag term B* is missing"}},
      {"second_derivative",
       With(l1, 45, " 0000O-0"),
       l2,
       {"line 1, columns 45-52: the second derivative of the mean motion \"0000O-0\" is not a "
        "number of the form 12345-6"}},
      {"first_derivative",
       With(l1, 34, " .000-0023"),
       l2,
       {"line 1, columns 34-43: the first derivative of the mean motion \".000-0023\" is not a "
        "number"}},
      {"epoch_year",
       With(l1, 19, "0x"),
       l2,
       {"line 1, columns 19-20: the epoch year \"0x\" is not a two-digit year"}},
      {"epoch_day_past_the_year",
       With(l1, 19, "01366.50000000"),
       l2,
       {"line 1, columns 21-32: the epoch day \"366.50000000\" is not a day of 2001 (1 to 365)"}},
      {"epoch_day_zero",
       With(l1, 21, "000.50000000"),
       l2,
       {"line 1, columns 21-32: the epoch day \"000.50000000\" is not a day of 2000 (1 to 366)"}},
      {"epoch_day_signed",
       With(l1, 21, "-79.78495062"),
       l2,
       {"line 1, columns 21-32: the epoch day \"-79.78495062\" is not a number"}},
      {"line_numbers",
       With(l1, 1, "2"),
       With(l2, 1, "1"),
       {"line 1, column 1: the line number \"2\" is not 1 (the first line of an element set "
        "starts with 1)",
        "line 2, column 1: the line number \"1\" is not 2 (the second line of an element set "
        "starts with 2)"}},
      {"catalogue_numbers_differ",
       l1,
       With(l2, 3, "00006"),
       {"line 2, columns 3-7: the catalogue number 6 differs from line 1's 5"}},
      {"catalogue_letter_i",
       With(l1, 3, "I0001"),
       With(l2, 3, "I0001"),
       {"line 1, columns 3-7: the catalogue number \"I0001\" is not a catalogue number",
        "line 2, columns 3-7: the catalogue number \"I0001\" is not a catalogue number"}},
      {"element_set_number",
       With(l1, 65, " 4a5"),
       l2,
       {"line 1, columns 65-68: the element-set number \"4a5\" is not a whole number"}},
      {"two_fields_at_once",
       l1,
       With(With(l2, 9, "  34.2x2"), 44, " 19.3y64"),
       {"line 2, columns 9-16: the inclination \"34.2x2\" is not a number",
        "line 2, columns 44-51: the mean anomaly \"19.3y64\" is not a number"}},
      {"empty_lines",
       "",
       "",
       {"line 1, column 1: the line number is missing",
        "line 2, column 1: the line number is missing",
        "line 1, columns 3-7: the catalogue number is missing",
        "line 1, columns 19-20: the epoch year is missing",
        "line 1, columns 21-32: the epoch day is missing",
        "line 1, columns 34-43: the first derivative of the mean motion is missing",
        "line 1, columns 45-52: the second derivative of the mean motion is missing",
        "line 1, columns 54-61: the drag term B* is missing",
        "line 2, columns 3-7: the catalogue number is missing",
        "line 2, columns 9-16: the inclination is missing",
        "line 2, columns 18-25: the right ascension of the node is missing",
        "line 2, columns 27-33: the eccentricity is missing",
        "line 2, columns 35-42: the argument of perigee is missing",
        "line 2, columns 44-51: the mean anomaly is missing",
        "line 2, columns 53-63: the mean motion is missing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Errors(c.line1, c.line2), c.errors);
  }
}

TEST(ElementSet, FieldErrorsNameTheirColumns) {
  const ElementSetParse p = ParseElementSet(kLine1, With(kLine2, 53, " 1.0x2     "));
  const auto& errors = std::get<std::vector<FieldError>>(p);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].line, 2);
  EXPECT_EQ(errors[0].firstColumn, 53);
  EXPECT_EQ(errors[0].lastColumn, 63);
}

}  // namespace
}  // namespace skarvel
