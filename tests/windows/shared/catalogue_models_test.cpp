// SPDX-License-Identifier: GPL-3.0-or-later
// Each catalogue entry is parsed once per read into its element set and one
// propagator model, which every window shares: the ALL SATELLITES table
// computes from the very models the read made, a new read makes new ones,
// and an entry without a model says why.
#include <gtest/gtest.h>

#include <string>

#include "support/harness.h"
#include "windows/allsats/state.h"
#include "windows/layouts/main.h"
#include "windows/main/catalogue.h"
#include "windows/shared/catalogue.h"
#include "windows/shared/state.h"

namespace skarvel {
namespace {

const std::string kSamples = SKARVEL_SAMPLES;

// GALAXY 3C of the samples: a set that reads and propagates.
constexpr const char* kLine1 =
    "1 27445U 02030A   26220.49013455 -.00000159  00000+0  00000+0 0  9994";
constexpr const char* kLine2 =
    "2 27445   3.8658  77.3003 0001465  43.7757 277.5083  1.00270884 47017";

struct Sampled : test::Harness {
  Sampled() : test::Harness(MakeSerial(2026, 8, 8, 21, 0, 0), test::FixedZone(-5 * 3600, "EST")) {
    dir.copy(kSamples + "/defaults.txt", "defaults.txt");
    dir.copy(kSamples + "/tvro.tle", "tvro.tle");
    ws.start();
  }
  const AllSatsVars& list() { return VarsOf<AllSatsVars>(ws, WindowId::AllSats); }
};

TEST(CatalogueModels, EveryWindowComputesFromTheModelTheReadMade) {
  Sampled h;
  const Catalogue& catalogue = CatalogueOf(h.ws);
  int models = 0;
  for (const CatalogueEntry& e : catalogue.satlist)
    if (e.model) ++models;
  EXPECT_EQ(models, 38);  // every sample entry, before any window but the three is open
  h.ws.userClick(kivtle::goallsats);
  ASSERT_EQ(h.list().satellites.size(), 38u);
  for (const auto& s : h.list().satellites) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.model.get(), catalogue.satlist[static_cast<std::size_t>(s.entry - 1)].model.get());
  }
  // The selected entry is the first, with that same model.
  ASSERT_NE(SelectedEntry(h.ws), nullptr);
  EXPECT_EQ(SelectedEntry(h.ws)->model.get(), catalogue.satlist[0].model.get());
}

TEST(CatalogueModels, ANewReadMakesNewModelsThatTheListTakes) {
  Sampled h;
  h.ws.userClick(kivtle::goallsats);
  const Sgp4Cursor* before = CatalogueOf(h.ws).satlist[0].model.get();
  const int reads = CatalogueOf(h.ws).reads;
  readtle(h.ws);  // the same file, read again
  EXPECT_EQ(CatalogueOf(h.ws).reads, reads + 1);
  const Sgp4Cursor* after = CatalogueOf(h.ws).satlist[0].model.get();
  ASSERT_NE(after, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(h.list().satellites.front().model.get(), after);
}

TEST(CatalogueModels, AnEntryWithoutAModelSaysWhy) {
  const CatalogueEntry good = MakeEntry("GALAXY 3C", kLine1, kLine2);
  ASSERT_TRUE(good.set);
  EXPECT_TRUE(good.model);
  EXPECT_TRUE(good.problems.empty() && good.unreadable.empty() && good.unpropagatable.empty());
  EXPECT_TRUE(good.source);

  // A mean motion that is no number: no set, and the parse names the field.
  std::string line2 = kLine2;
  line2.replace(52, 11, "  x.0027501");
  const CatalogueEntry unreadable = MakeEntry("BAD", kLine1, line2);
  EXPECT_FALSE(unreadable.set);
  EXPECT_FALSE(unreadable.model);
  EXPECT_FALSE(unreadable.unreadable.empty());
  EXPECT_FALSE(unreadable.problems.empty());

  // A set that reads but gives no orbit (a mean motion of 0 revolutions a day).
  line2 = kLine2;
  line2.replace(52, 11, " 0.00000000");
  const CatalogueEntry still = MakeEntry("STILL", kLine1, line2);
  ASSERT_TRUE(still.set);
  EXPECT_FALSE(still.model);
  EXPECT_FALSE(still.unpropagatable.empty());
}

}  // namespace
}  // namespace skarvel
