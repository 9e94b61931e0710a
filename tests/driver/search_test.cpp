// SPDX-License-Identifier: GPL-3.0-or-later
// The ALL SATELLITES search through the program: blanks around the text
// typed are no part of it, blanks inside it are, and letter case is not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

// The names of the rows the list shows after each search text, one list a
// text, from the first column of csv (the sample names hold no comma).
std::vector<std::vector<std::string>> NamesFound(const std::vector<std::string>& searches) {
  test::ScratchDir dir;
  dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
  dir.copy(SKARVEL_SAMPLES "/tvro.tle", "tvro.tle");
  std::string script = "click KIVTLE.goallsats\nwait 1\n";
  for (const std::string& s : searches)
    script += "text allsats.search " + s + "\ncsv allsats.List\n";
  const auto r = test::RunSkarvel("--headless --clock '2026-08-08 21:00:00'", script);
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::vector<std::string>> out;
  std::size_t at = 0;
  while ((at = r.out.find("Name,Number,", at)) != std::string::npos) {
    at = r.out.find('\n', at) + 1;
    std::vector<std::string> names;
    while (at < r.out.size() && r.out.compare(at, 5, "Name,") != 0) {
      const std::size_t end = r.out.find('\n', at);
      names.push_back(r.out.substr(at, r.out.find(',', at) - at));
      at = end + 1;
    }
    out.push_back(names);
  }
  return out;
}

TEST(DriverRun, SearchTextsLoseTheBlanksAroundThem) {
  const std::vector<std::string> searches = {"GALAXY",     " GALAXY ", "   GALAXY", "GALAXY   ",
                                             "   ",        "",         " 26580 ",   " galaxy 3c ",
                                             "GALAXY  3C", "  SES-1  "};
  const auto found = NamesFound(searches);
  ASSERT_EQ(found.size(), searches.size());
  ASSERT_GT(found[0].size(), 1u);
  for (const std::string& name : found[0]) EXPECT_TRUE(name.starts_with("GALAXY")) << name;
  for (std::size_t i = 1; i <= 3; ++i) {
    SCOPED_TRACE("\"" + searches[i] + "\"");
    EXPECT_EQ(found[i], found[0]);
  }
  // Blanks alone are no search: every row, as with nothing typed.
  EXPECT_EQ(found[4].size(), 38u);
  EXPECT_EQ(found[4], found[5]);
  EXPECT_EQ(found[6], std::vector<std::string>{"AMC-6"});
  EXPECT_EQ(found[7], std::vector<std::string>{"GALAXY 3C (G-3C)"});
  // Every letter of the text counts, to its last (SES-2 and SES-3 are there).
  EXPECT_EQ(found[9], std::vector<std::string>{"SES-1"});
  // A blank inside the text is a part of it.
  EXPECT_EQ(found[8], std::vector<std::string>{});
}

}  // namespace
}  // namespace skarvel
