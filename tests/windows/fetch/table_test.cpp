// SPDX-License-Identifier: GPL-3.0-or-later
// The fetch window's table on its own: what a row shows, which are above
// the horizon, and the file the ticked ones make, refused with the reason
// when there are none or more than the catalogue holds.
#include "windows/fetch/table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "windows/layouts/fetch.h"

namespace skarvel {
namespace {

using fetch::Candidate;

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<Candidate> Special() {
  CatalogueFileRead read = ReadCatalogueText(Read(kOmm + "special.csv"), "special.csv");
  EXPECT_TRUE(read.accepted());
  return fetch::CandidatesOf(std::move(read.entries));
}

const UtcInstant kNow = UtcInstant::FromCalendar(2026, 8, 8, 21, 0, 0);

TEST(FetchTable, RowsShowTheNumberWholeAndTheElevationFromTheSite) {
  std::vector<Candidate> c = Special();
  ASSERT_EQ(c.size(), 4u);
  fetch::Refigure(c, fetch::Site{40, 76.5}, kNow, {});
  c[1].ticked = true;
  const std::vector<TableRow> rows = fetch::RowsOf(c);
  ASSERT_EQ(rows.size(), 4u);
  const std::vector<std::string> want[] = {
      {"", "ALPHA FIVE TEST", "100056", "49.79 W", "12.563", "25.37", "0.7"},
      {std::string(fetch::kTick), "SIX DIGITS TEST", "400123", "49.79 W", "12.563", "25.37", "0.7"},
      {"", "NINE DIGITS TEST", "123456789", "49.79 W", "12.563", "25.37", "0.7"},
      {"", "TDRS 3, \"THE THIRD\"", "19548", "49.79 W", "12.563", "25.37", "0.7"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<std::string> texts;
    for (const TableCell& cell : rows[i]) texts.push_back(cell.text);
    EXPECT_EQ(texts, want[i]);
    EXPECT_TRUE(c[i].above);
  }
  EXPECT_EQ(rows[2][2].key, 123456789.0);  // sorts as a number
  // From the other side of the Earth it is below the horizon; without a
  // site there is no elevation, and the longitude stays.
  fetch::Refigure(c, fetch::Site{-40, -103.5}, kNow, {});
  EXPECT_FALSE(c[0].above);
  EXPECT_EQ(c[0].cells[4].text.front(), '-');
  fetch::Refigure(c, std::nullopt, kNow,
                  "cannot be computed: the site's longitude is not a number");
  EXPECT_FALSE(c[0].above);
  EXPECT_EQ(c[0].cells[2].text, "49.79 W");
  EXPECT_EQ(c[0].cells[4].text, "cannot be computed: the site's longitude is not a number");
}

TEST(FetchTable, TheTickedOnesMakeAFileThatHoldsAllTheirNumbers) {
  std::vector<Candidate> c = Special();
  EXPECT_EQ(std::get<std::string>(fetch::TickedFile(c, 299)),
            "no satellite is ticked: double-click a row to tick it");
  c[0].ticked = c[3].ticked = true;
  auto lines = fetch::TickedFile(c, 299);
  ASSERT_TRUE(std::holds_alternative<fetch::SavedSet>(lines));
  EXPECT_EQ(std::get<fetch::SavedSet>(lines).count, 2u);
  EXPECT_EQ(std::get<fetch::SavedSet>(lines).text.form, CatalogueForm::ThreeLine);
  EXPECT_TRUE(std::get<fetch::SavedSet>(lines).text.text.starts_with(
      "ALPHA FIVE TEST\r\n1 A0056U 88091B   26220.20391728"));
  c[1].ticked = true;  // 400123: two lines cannot hold it
  auto csv = fetch::TickedFile(c, 299);
  ASSERT_TRUE(std::holds_alternative<fetch::SavedSet>(csv));
  EXPECT_EQ(std::get<fetch::SavedSet>(csv).text.form, CatalogueForm::OmmCsv);
  // Read back, the same sets in the same order.
  const CatalogueFileRead back =
      ReadCatalogueText(std::get<fetch::SavedSet>(csv).text.text, "saved.csv");
  ASSERT_EQ(back.entries.size(), 3u);
  for (std::size_t i : {0u, 1u})
    EXPECT_EQ(back.entries[i].set->catalogueNumber, c[i].entry.set->catalogueNumber);
  EXPECT_EQ(back.entries[2].name, "TDRS 3, \"THE THIRD\"");
  // More than the catalogue holds is refused, with how many to untick.
  std::vector<Candidate> many;
  for (int i = 0; i < 301; ++i) many.push_back(c[3]);
  EXPECT_EQ(std::get<std::string>(fetch::TickedFile(many, 299)),
            "301 satellites are ticked, and a file the catalogue reads whole holds at most 299: "
            "untick 2 of them");
  many.resize(299);
  EXPECT_TRUE(std::holds_alternative<fetch::SavedSet>(fetch::TickedFile(many, 299)));
}

}  // namespace
}  // namespace skarvel
