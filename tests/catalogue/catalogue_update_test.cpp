// SPDX-License-Identifier: GPL-3.0-or-later
// Renewing a catalogue from newer sets, and the file written back: the real
// GEO group renews ten sets of five days before, keeping their order and
// names; entries it lacks are named; the file keeps its form while the form
// holds every number; each OMM form written reads back as the same sets;
// and the previous file is kept as NAME.bak.
#include "catalogue/catalogue_update.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace skarvel {
namespace {

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

CatalogueFileRead Read(const std::string& file) {
  CatalogueReadOptions o;
  o.maxRecords = 1000;
  return ReadCatalogueFile(kOmm + file, o);
}

TEST(CatalogueUpdate, NewerSetsReplaceTheirEntriesInPlace) {
  const CatalogueFileRead old = Read("geo_old.tle");
  ASSERT_EQ(old.entries.size(), 10u);
  std::vector<CatalogueFileEntry> present = old.entries;
  // An entry the group lacks, and one whose lines cannot be read.
  present.insert(present.begin() + 3, Read("special.tle").entries[0]);
  CatalogueFileEntry broken;
  broken.name = "BROKEN";
  broken.line1 = "1 garbage";
  broken.line2 = "2 garbage";
  present.push_back(broken);
  present[0].name = "MY OWN NAME FOR TDRS 3";

  for (const char* group : {"geo.csv", "geo.tle", "geo.json"}) {
    SCOPED_TRACE(group);
    const CatalogueFileRead fetched = Read(group);
    const CatalogueUpdate u = UpdateEntries(present, fetched.entries);
    EXPECT_EQ(u.updated, 10u);
    EXPECT_EQ(u.alreadyNewest, 0u);
    EXPECT_EQ(u.notFound, std::vector<std::string>{"ALPHA FIVE TEST (100056)"});
    EXPECT_EQ(u.unreadable, std::vector<std::string>{"BROKEN"});
    ASSERT_EQ(u.entries.size(), present.size());
    const CatalogueFileRead now = Read("geo.tle");
    for (std::size_t i = 0, n = 0; i < u.entries.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(u.entries[i].name, present[i].name);  // names and order kept
      if (i == 3 || i == 11) {
        EXPECT_EQ(u.entries[i].line1, present[i].line1);  // kept as it was
        continue;
      }
      EXPECT_EQ(u.entries[i].line1, now.entries[n].line1);
      EXPECT_EQ(u.entries[i].line2, now.entries[n].line2);
      EXPECT_TRUE(*u.entries[i].set == *now.entries[n].set);
      ++n;
    }
  }
  // Sets as new as the fetched ones, or newer, stay.
  const CatalogueFileRead current = Read("geo.tle");
  const CatalogueUpdate same = UpdateEntries(current.entries, old.entries);
  EXPECT_EQ(same.updated, 0u);
  EXPECT_EQ(same.alreadyNewest, 10u);
  EXPECT_EQ(same.notFound.size(), 390u);
  const CatalogueUpdate equal = UpdateEntries(current.entries, current.entries);
  EXPECT_EQ(equal.updated, 0u);
  EXPECT_EQ(equal.alreadyNewest, 400u);
}

TEST(CatalogueUpdate, OfSeveralSetsOfOneNumberTheNewestIsTaken) {
  const CatalogueFileRead old = Read("geo_old.tle");
  const CatalogueFileRead now = Read("geo.tle");
  std::vector<CatalogueFileEntry> fetched = {now.entries[0], old.entries[0]};
  const CatalogueUpdate u = UpdateEntries({old.entries[0]}, fetched);
  EXPECT_EQ(u.updated, 1u);
  EXPECT_EQ(u.entries[0].line1, now.entries[0].line1);
  std::swap(fetched[0], fetched[1]);
  EXPECT_EQ(UpdateEntries({old.entries[0]}, fetched).entries[0].line1, now.entries[0].line1);
}

TEST(CatalogueUpdate, TheFileKeepsItsFormWhileTheFormHoldsEveryNumber) {
  // The ten renewed entries, written as three lines, are the group's own
  // first ten records byte for byte (CR LF, the names padded as they came).
  const CatalogueFileRead now = Read("geo.tle");
  std::vector<CatalogueFileEntry> ten(now.entries.begin(), now.entries.begin() + 10);
  const auto three = CatalogueFileText(ten, CatalogueForm::ThreeLine);
  ASSERT_TRUE(std::holds_alternative<CatalogueText>(three));
  EXPECT_EQ(std::get<CatalogueText>(three).form, CatalogueForm::ThreeLine);
  const std::string whole = Bytes(kOmm + "geo.tle");
  std::size_t at = 0;
  for (int line = 0; line < 30; ++line) at = whole.find("\r\n", at) + 2;
  EXPECT_EQ(std::get<CatalogueText>(three).text, whole.substr(0, at));
  const auto two = CatalogueFileText(ten, CatalogueForm::TwoLine, "\n");
  EXPECT_EQ(std::get<CatalogueText>(two).form, CatalogueForm::TwoLine);
  EXPECT_TRUE(std::get<CatalogueText>(two).text.starts_with(ten[0].line1 + "\n" + ten[0].line2 +
                                                            "\n" + ten[1].line1));

  // A number two lines cannot hold turns a line form into OMM CSV, which
  // holds it; read back, every set is the same.
  const CatalogueFileRead special = Read("special.csv");
  std::vector<CatalogueFileEntry> mixed = ten;
  mixed.push_back(special.entries[1]);  // 400123
  const auto csv = CatalogueFileText(mixed, CatalogueForm::ThreeLine);
  ASSERT_TRUE(std::holds_alternative<CatalogueText>(csv));
  EXPECT_EQ(std::get<CatalogueText>(csv).form, CatalogueForm::OmmCsv);
  const CatalogueFileRead back = ReadCatalogueText(std::get<CatalogueText>(csv).text, "x");
  ASSERT_EQ(back.entries.size(), mixed.size());
  for (std::size_t i = 0; i < mixed.size(); ++i) {
    EXPECT_TRUE(*back.entries[i].set == *mixed[i].set) << i;
    std::string name = mixed[i].name;
    while (name.ends_with(' ')) name.pop_back();
    EXPECT_EQ(back.entries[i].name, name);
  }
  // An entry whose record cannot be read has no OMM form.
  CatalogueFileEntry broken;
  broken.name = "BROKEN";
  broken.line1 = "1 x";
  broken.line2 = "2 x";
  broken.problems = {"line 2, columns 9-16: the inclination is missing"};
  mixed.push_back(broken);
  const auto refused = CatalogueFileText(mixed, CatalogueForm::ThreeLine);
  ASSERT_TRUE(std::holds_alternative<std::string>(refused));
  EXPECT_EQ(std::get<std::string>(refused),
            "entry 12 (\"BROKEN\") cannot be written as OMM CSV: its record cannot be read (line "
            "2, columns 9-16: the inclination is missing)");
  // In the line forms it is written as it was read.
  std::vector<CatalogueFileEntry> kept = ten;
  kept.push_back(broken);
  EXPECT_TRUE(std::get<CatalogueText>(CatalogueFileText(kept, CatalogueForm::ThreeLine))
                  .text.ends_with("BROKEN\r\n1 x\r\n2 x\r\n"));
}

TEST(CatalogueUpdate, EachOmmFormWrittenReadsBackAsTheSameSets) {
  const CatalogueFileRead now = Read("geo.tle");
  std::vector<CatalogueFileEntry> entries(now.entries.begin(), now.entries.begin() + 20);
  for (const CatalogueFileEntry& e : Read("special.csv").entries) entries.push_back(e);
  entries[1].name = "A <NAME> & \"QUOTES\", WITH A COMMA";
  for (CatalogueForm form : {CatalogueForm::OmmCsv, CatalogueForm::OmmJson, CatalogueForm::OmmXml,
                             CatalogueForm::OmmKvn}) {
    SCOPED_TRACE(static_cast<int>(form));
    const auto written = CatalogueFileText(entries, form);
    ASSERT_TRUE(std::holds_alternative<CatalogueText>(written));
    EXPECT_EQ(std::get<CatalogueText>(written).form, form);
    const CatalogueFileRead back = ReadCatalogueText(std::get<CatalogueText>(written).text, "x");
    ASSERT_TRUE(back.accepted()) << back.messages.back();
    EXPECT_EQ(back.form, form);
    ASSERT_EQ(back.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      ASSERT_TRUE(back.entries[i].set) << i << ": " << back.entries[i].problems.front();
      EXPECT_TRUE(*back.entries[i].set == *entries[i].set) << i;
      EXPECT_EQ(back.entries[i].line1, entries[i].line1) << i;
    }
    EXPECT_EQ(back.entries[1].name, "A <NAME> & \"QUOTES\", WITH A COMMA");
  }
}

TEST(CatalogueUpdate, TheNewFileIsWrittenAndThePreviousKeptAsBak) {
  test::ScratchDir dir;
  dir.write("tvro.tle", "the previous file\n");
  EXPECT_EQ(WriteKeepingBackup("tvro.tle", "the new file\n"), "");
  EXPECT_EQ(Bytes((dir.path() / "tvro.tle").string()), "the new file\n");
  EXPECT_EQ(Bytes((dir.path() / "tvro.tle.bak").string()), "the previous file\n");
  EXPECT_EQ(BackupName("/x/tvro.tle"), "/x/tvro.tle.bak");
  // Once more: the backup is the file just replaced.
  EXPECT_EQ(WriteKeepingBackup("tvro.tle", "the third file\n"), "");
  EXPECT_EQ(Bytes((dir.path() / "tvro.tle.bak").string()), "the new file\n");
  // A file that is not there yet leaves no backup.
  EXPECT_EQ(WriteKeepingBackup("fresh.tle", "x\n"), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "fresh.tle.bak"));

  // A folder that takes no file: the message names the file, and the file
  // is as it was.
  std::filesystem::create_directory(dir.path() / "locked");
  dir.write("locked/tvro.tle", "kept\n");
  std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_exec);
  if (::geteuid() != 0) {
    const std::string error = WriteKeepingBackup("locked/tvro.tle", "new\n");
    EXPECT_NE(error.find("locked/tvro.tle"), std::string::npos) << error;
    EXPECT_EQ(Bytes((dir.path() / "locked/tvro.tle").string()), "kept\n");
  }
  std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::owner_all);
  // A name that is a folder cannot be kept.
  std::filesystem::create_directory(dir.path() / "folder.tle");
  EXPECT_EQ(WriteKeepingBackup("folder.tle", "x"),
            "cannot keep a copy of folder.tle as folder.tle.bak: it is a directory, not a file");
}

}  // namespace
}  // namespace skarvel
