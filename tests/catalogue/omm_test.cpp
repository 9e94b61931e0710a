// SPDX-License-Identifier: GPL-3.0-or-later
// One element set whatever its form: the real GEO group of 2026-08-08 as
// three lines, and the same records as CelesTrak's CSV, JSON, XML and KVN
// and Space-Track's JSON (tests/fixtures/omm, made by make_omm_fixtures.py),
// give identical ElementSets, field by field, and identical propagated
// positions; the sets written back as two lines give the file's lines; and
// the catalogue numbers past five digits, in Alpha-5 and as OMM.
#include "catalogue/omm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "catalogue/element_lines.h"
#include "propagation/sgp4.h"

namespace skarvel {
namespace {

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";

CatalogueFileRead Read(const std::string& file, std::size_t max = 400) {
  CatalogueReadOptions options;
  options.maxRecords = max;
  return ReadCatalogueFile(kOmm + file, options);
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

TEST(Omm, TheGroupWrittenBackAsTwoLinesGivesTheFilesLines) {
  const CatalogueFileRead tle = Read("geo.tle");
  ASSERT_TRUE(tle.accepted());
  ASSERT_EQ(tle.entries.size(), 400u);
  for (const CatalogueFileEntry& e : tle.entries) {
    SCOPED_TRACE(e.name);
    ASSERT_TRUE(e.set);
    const auto lines = FormatElementLines(*e.set);
    ASSERT_TRUE(std::holds_alternative<ElementLines>(lines)) << std::get<std::string>(lines);
    EXPECT_EQ(std::get<ElementLines>(lines).line1, e.line1);
    EXPECT_EQ(std::get<ElementLines>(lines).line2, e.line2);
  }
}

TEST(Omm, EveryFormGivesTheSameElementSetsAndPositions) {
  const CatalogueFileRead tle = Read("geo.tle");
  ASSERT_EQ(tle.entries.size(), 400u);
  const struct {
    const char* file;
    CatalogueForm form;
    std::size_t records;
  } forms[] = {
      {"geo.csv", CatalogueForm::OmmCsv, 400},
      {"geo.json", CatalogueForm::OmmJson, 400},
      {"geo_spacetrack.json", CatalogueForm::OmmJson, 40},
      {"geo.xml", CatalogueForm::OmmXml, 60},
      {"geo.kvn", CatalogueForm::OmmKvn, 60},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.file);
    const CatalogueFileRead omm = Read(f.file);
    ASSERT_TRUE(omm.accepted()) << (omm.messages.empty() ? "" : omm.messages.back());
    EXPECT_EQ(omm.form, f.form);
    EXPECT_EQ(omm.messages, std::vector<std::string>{});
    ASSERT_EQ(omm.entries.size(), f.records);
    for (std::size_t i = 0; i < f.records; ++i) {
      const CatalogueFileEntry& a = tle.entries[i];
      const CatalogueFileEntry& b = omm.entries[i];
      SCOPED_TRACE(a.name);
      ASSERT_TRUE(b.set) << b.problems.front();
      // Every field, the epoch's instant, the checksums and the warnings.
      EXPECT_TRUE(*a.set == *b.set);
      EXPECT_EQ(a.set->epoch.jd2, b.set->epoch.jd2);
      EXPECT_EQ(a.set->epochDay, b.set->epochDay);
      EXPECT_EQ(a.set->meanMotionDotOver2RevPerDay2, b.set->meanMotionDotOver2RevPerDay2);
      EXPECT_EQ(Trimmed(a.name), b.name);
      EXPECT_EQ(a.line1, b.line1);
      EXPECT_EQ(a.line2, b.line2);
      EXPECT_EQ(b.problems, std::vector<std::string>{});
    }
    // The propagated positions, bit for bit, a day and a week on.
    for (std::size_t i = 0; i < f.records; i += 7) {
      const Sgp4Init ma = Sgp4::Init(*tle.entries[i].set);
      const Sgp4Init mb = Sgp4::Init(*omm.entries[i].set);
      ASSERT_TRUE(std::holds_alternative<Sgp4>(ma));
      ASSERT_TRUE(std::holds_alternative<Sgp4>(mb));
      for (double minutes : {1440.0, 10080.0}) {
        const Sgp4Result ra = std::get<Sgp4>(ma).At(minutes);
        const Sgp4Result rb = std::get<Sgp4>(mb).At(minutes);
        ASSERT_TRUE(std::holds_alternative<TemeState>(ra));
        ASSERT_TRUE(std::holds_alternative<TemeState>(rb));
        const TemeState& sa = std::get<TemeState>(ra);
        const TemeState& sb = std::get<TemeState>(rb);
        EXPECT_EQ(sa.positionKm.x, sb.positionKm.x);
        EXPECT_EQ(sa.positionKm.y, sb.positionKm.y);
        EXPECT_EQ(sa.positionKm.z, sb.positionKm.z);
        EXPECT_EQ(sa.velocityKmPerS.x, sb.velocityKmPerS.x);
      }
    }
  }
}

TEST(Omm, CatalogueNumbersPastFiveDigits) {
  const CatalogueFileRead alpha = Read("special.tle");
  ASSERT_TRUE(alpha.accepted());
  ASSERT_EQ(alpha.entries.size(), 1u);
  ASSERT_TRUE(alpha.entries[0].set);
  EXPECT_EQ(alpha.entries[0].set->catalogueNumber, 100056);
  EXPECT_TRUE(alpha.entries[0].line1.starts_with("1 A0056U"));

  for (const char* file : {"special.csv", "special.json", "special.xml", "special.kvn"}) {
    SCOPED_TRACE(file);
    const CatalogueFileRead r = Read(file);
    ASSERT_TRUE(r.accepted());
    ASSERT_EQ(r.entries.size(), 4u);
    // 100056 is written in the letter form, with the lines of the file that
    // gives it so.
    EXPECT_EQ(r.entries[0].name, "ALPHA FIVE TEST");
    ASSERT_TRUE(r.entries[0].set);
    EXPECT_EQ(r.entries[0].set->catalogueNumber, 100056);
    EXPECT_EQ(r.entries[0].line1, alpha.entries[0].line1);
    EXPECT_EQ(r.entries[0].line2, alpha.entries[0].line2);
    EXPECT_TRUE(*r.entries[0].set == *alpha.entries[0].set);
    // Above Z9999 two lines cannot hold the number: the set is read, its
    // lines are not there, and why is said.
    for (std::size_t i : {1u, 2u}) {
      const CatalogueFileEntry& e = r.entries[i];
      ASSERT_TRUE(e.set);
      EXPECT_EQ(e.set->catalogueNumber, i == 1 ? 400123 : 123456789);
      EXPECT_EQ(e.line1, "");
      EXPECT_EQ(e.line2, "");
      EXPECT_EQ(e.noLines, "the catalogue number " + std::to_string(e.set->catalogueNumber) +
                               " is above 339999, the largest that two lines can hold");
      EXPECT_EQ(e.problems, std::vector<std::string>{});
    }
    EXPECT_EQ(r.entries[3].name, "TDRS 3, \"THE THIRD\"");
    EXPECT_EQ(r.entries[3].set->catalogueNumber, 19548);
  }
}

TEST(Omm, AlphaFiveCatalogueNumbers) {
  const struct {
    const char* columns;
    int number;
  } cases[] = {{"00005", 5},      {"99999", 99999},  {"A0000", 100000}, {"A0056", 100056},
               {"H9999", 179999}, {"J0000", 180000}, {"N9999", 229999}, {"P0000", 230000},
               {"Z9999", 339999}, {"B1234", 111234}};
  const std::string l1 = "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999";
  const std::string l2 = "2 19548  12.5630 340.6492 0037296 353.4820   7.1831  1.00271590125919";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    EXPECT_EQ(CatalogueNumberColumns(c.number), std::optional<std::string>(c.columns));
    std::string a = l1, b = l2;
    a.replace(2, 5, c.columns);
    b.replace(2, 5, c.columns);
    const ElementSetParse p = ParseElementSet(a, b);
    ASSERT_TRUE(std::holds_alternative<ElementSet>(p));
    const ElementSet& set = std::get<ElementSet>(p);
    EXPECT_EQ(set.catalogueNumber, c.number);
    // Written back, the lines are the same, their checksums made anew.
    const auto lines = FormatElementLines(set);
    ASSERT_TRUE(std::holds_alternative<ElementLines>(lines));
    EXPECT_EQ(std::get<ElementLines>(lines).line1.substr(0, 68), a.substr(0, 68));
    EXPECT_EQ(std::get<ElementLines>(lines).line2.substr(0, 68), b.substr(0, 68));
  }
  // Every number of the letter form goes there and back.
  for (int n = 100000; n <= 339999; n += 7) {
    const std::optional<std::string> columns = CatalogueNumberColumns(n);
    ASSERT_TRUE(columns) << n;
    std::string a = l1, b = l2;
    a.replace(2, 5, *columns);
    b.replace(2, 5, *columns);
    const ElementSetParse p = ParseElementSet(a, b);
    ASSERT_TRUE(std::holds_alternative<ElementSet>(p)) << *columns;
    ASSERT_EQ(std::get<ElementSet>(p).catalogueNumber, n) << *columns;
  }
  EXPECT_EQ(CatalogueNumberColumns(340000), std::nullopt);
  EXPECT_EQ(CatalogueNumberColumns(-1), std::nullopt);
  // The letters I and O are no part of the form.
  for (const char* columns : {"I0000", "O1234", "a0056"}) {
    std::string a = l1, b = l2;
    a.replace(2, 5, columns);
    b.replace(2, 5, columns);
    EXPECT_TRUE(std::holds_alternative<std::vector<FieldError>>(ParseElementSet(a, b))) << columns;
  }
}

TEST(Omm, WhatTwoLinesCannotHoldIsSaid) {
  const CatalogueFileRead tle = Read("geo.tle", 1);
  ASSERT_TRUE(tle.entries[0].set);
  const ElementSet base = *tle.entries[0].set;
  const struct {
    const char* name;
    void (*change)(ElementSet&);
    const char* why;
  } cases[] = {
      {"a number past Z9999", [](ElementSet& s) { s.catalogueNumber = 340000; },
       "the catalogue number 340000 is above 339999, the largest that two lines can hold"},
      {"an epoch in 2057", [](ElementSet& s) { s.epochYear = 2057; },
       "the epoch lies outside 1957 to 2056, the years that two lines can hold"},
      {"a mean motion of 100", [](ElementSet& s) { s.meanMotionRevPerDay = 100; },
       "the mean motion does not fit its columns"},
      {"an eccentricity of 1", [](ElementSet& s) { s.eccentricity = 1; },
       "the eccentricity does not fit its columns"},
      {"a first derivative of 1", [](ElementSet& s) { s.meanMotionDotOver2RevPerDay2 = 1; },
       "the first derivative of the mean motion does not fit its columns"},
      {"a drag term of 1e12", [](ElementSet& s) { s.bstarPerEarthRadius = 1e12; },
       "the drag term B* does not fit its columns"},
      {"an element-set number of 10000", [](ElementSet& s) { s.elementSetNumber = 10000; },
       "the element-set number does not fit its columns"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ElementSet s = base;
    c.change(s);
    const auto lines = FormatElementLines(s);
    ASSERT_TRUE(std::holds_alternative<std::string>(lines));
    EXPECT_EQ(std::get<std::string>(lines), c.why);
  }
}

TEST(Omm, TheExponentColumnsAndTheRevolutionNumber) {
  const CatalogueFileRead tle = Read("geo.tle", 1);
  ElementSet s = *tle.entries[0].set;
  const struct {
    double value;
    const char* columns;  // 45-52 for the second derivative, the drag term alike
  } exponents[] = {{0.0, " 00000+0"},       {1.8169e-4, " 18169-3"}, {-1.1606e-5, "-11606-4"},
                   {0.5, " 50000+0"},       {0.123456, " 12346+0"},  {9.99996e-3, " 10000-1"},
                   {3.5982e-4, " 35982-3"}, {1e-20, " 00000+0"}};
  for (const auto& c : exponents) {
    SCOPED_TRACE(c.columns);
    s.bstarPerEarthRadius = c.value;
    const auto lines = FormatElementLines(s);
    ASSERT_TRUE(std::holds_alternative<ElementLines>(lines));
    EXPECT_EQ(std::get<ElementLines>(lines).line1.substr(53, 8), c.columns);
  }
  s.bstarPerEarthRadius = 0;
  s.revolutionNumber = 123456;  // kept modulo 100000, as the sources write it
  const auto lines = FormatElementLines(s);
  EXPECT_EQ(std::get<ElementLines>(lines).line2.substr(63, 5), "23456");
}

TEST(Omm, EpochsToTheirLastDigit) {
  const struct {
    const char* text;
    int year;
    double day;
    double jd1, jd2;
  } good[] = {
      {"2026-08-08T04:53:38.452992", 2026, 220.20391728, 2461260.5, 0.20391728},
      {"2026-220T04:53:38.452992", 2026, 220.20391728, 2461260.5, 0.20391728},
      {"2026-08-08T04:53:38.452992Z", 2026, 220.20391728, 2461260.5, 0.20391728},
      {"2026-08-08 04:53:38.452992", 2026, 220.20391728, 2461260.5, 0.20391728},
      {"2024-12-31T12:00:00", 2024, 366.5, 2460675.5, 0.5},
      {"2026-01-01T00:00:00.000000", 2026, 1.0, 2461041.5, 0.0},
      {"2026-01-01", 2026, 1.0, 2461041.5, 0.0},
      // Twelve places: the twelfth rounds the eleventh.
      {"2026-01-01T00:00:00.000000000009", 2026, 1.0 + 1.0 / 8.64e15, 2461041.5, 1.0 / 8.64e15},
  };
  for (const auto& c : good) {
    SCOPED_TRACE(c.text);
    const auto e = ParseOmmEpoch(c.text);
    ASSERT_TRUE(std::holds_alternative<OmmEpoch>(e)) << std::get<std::string>(e);
    const OmmEpoch& got = std::get<OmmEpoch>(e);
    EXPECT_EQ(got.year, c.year);
    EXPECT_EQ(got.dayOfYear, c.day);
    EXPECT_EQ(got.instant.jd1, c.jd1);
    EXPECT_EQ(got.instant.jd2, c.jd2);
  }
  const struct {
    const char* text;
    const char* why;
  } bad[] = {
      {"2026-02-30T00:00:00", "the EPOCH \"2026-02-30T00:00:00\" names no day of the calendar"},
      {"2025-366T00:00:00", "the EPOCH \"2025-366T00:00:00\" names no day of the calendar"},
      {"2026-08-08T24:00:00",
       "the EPOCH \"2026-08-08T24:00:00\" names no time of day (hours 0 to 23, minutes and "
       "seconds 0 to 59)"},
      {"26220.20391728",
       "the EPOCH \"26220.20391728\" is not a UTC time of the form 2026-08-08T04:53:38.452992"},
      {"2026-08-08T04:53:38.",
       "the EPOCH \"2026-08-08T04:53:38.\" is not a UTC time of the form "
       "2026-08-08T04:53:38.452992"},
      {"2026-08-08T04:53:38+02:00",
       "the EPOCH \"2026-08-08T04:53:38+02:00\" is not a UTC time of the form "
       "2026-08-08T04:53:38.452992"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.text);
    const auto e = ParseOmmEpoch(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(e));
    EXPECT_EQ(std::get<std::string>(e), c.why);
  }
}

// One CSV record with a field changed, as the reader sees it.
std::vector<std::string> ProblemsWith(const char* key, const char* value) {
  OmmFields f;
  const char* values[] = {"TDRS 3",     "1988-091B", "2026-08-08T04:53:38.452992",
                          "1.00271590", ".0037296",  "12.5630",
                          "340.6492",   "353.4820",  "7.1831",
                          "0",          "U",         "19548",
                          "999",        "12591",     "0",
                          "-.3E-5",     "0"};
  for (std::size_t k = 0; k < 17; ++k) f.values[k] = values[k];
  if (const auto k = OmmKeyOf(key)) {
    if (value) {
      f[*k] = value;
    } else {
      f[*k].reset();
    }
  }
  const auto got = ElementSetFromOmm(f);
  if (const auto* p = std::get_if<std::vector<std::string>>(&got)) return *p;
  return {};
}

TEST(Omm, EachBadValueIsNamed) {
  const struct {
    const char* key;
    const char* value;  // nullptr: the key is not there
    std::vector<std::string> problems;
  } cases[] = {
      {"MEAN_MOTION", "1.0x", {"the MEAN_MOTION \"1.0x\" is not a number"}},
      {"MEAN_MOTION", nullptr, {"the MEAN_MOTION is missing"}},
      {"MEAN_MOTION", "nan", {"the MEAN_MOTION \"nan\" is not a number"}},
      {"INCLINATION", "1e999", {"the INCLINATION \"1e999\" is not a number"}},
      {"ECCENTRICITY", "", {"the ECCENTRICITY is missing"}},
      {"NORAD_CAT_ID",
       "1234567890",
       {"the NORAD_CAT_ID \"1234567890\" is not a catalogue number (a whole number of up to nine "
        "digits)"}},
      {"NORAD_CAT_ID",
       "-5",
       {"the NORAD_CAT_ID \"-5\" is not a catalogue number (a whole number of up to nine "
        "digits)"}},
      {"EPOCH", nullptr, {"the EPOCH is missing"}},
      {"EPHEMERIS_TYPE", "12", {"the EPHEMERIS_TYPE \"12\" is not a whole number of one digit"}},
      {"CLASSIFICATION_TYPE", "UU", {"the CLASSIFICATION_TYPE \"UU\" is not one letter"}},
      // Optional keys take the two-line form's blanks.
      {"BSTAR", nullptr, {}},
      {"REV_AT_EPOCH", nullptr, {}},
      {"OBJECT_ID", nullptr, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + (c.value ? c.value : "(none)"));
    EXPECT_EQ(ProblemsWith(c.key, c.value), c.problems);
  }
}

}  // namespace
}  // namespace skarvel
