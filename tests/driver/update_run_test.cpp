// SPDX-License-Identifier: GPL-3.0-or-later
// "FILE" "UPDATE ELEMENT SETS" through the program itself, against a server
// on the loopback address that serves recorded answers: the present file's
// sets renewed in their order under their names, the previous file kept as
// NAME.bak, the file read again; every bad answer refused with its status
// and its first line and no file changed; a second update within two hours
// answered from the cache without asking the server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/http_server.h"
#include "support/run_binary.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

namespace fs = std::filesystem;

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";
constexpr std::string_view kTarget = "/gp.php?GROUP=geo&FORMAT=csv";
constexpr double kSeconds = 60;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The record of a three-line file whose line 1 holds this catalogue number.
std::string RecordOf(const std::string& file, std::string_view number) {
  const std::vector<std::string> lines = Lines(file);
  for (std::size_t i = 1; i + 1 < lines.size(); ++i)
    if (lines[i].starts_with("1 " + std::string(number)))
      return lines[i - 1] + "\n" + lines[i] + "\n" + lines[i + 1] + "\n";
  return {};
}

// A folder with the sample site, the element-set file as given, and a cache
// folder of its own; the program run there against the server.
struct Updating {
  test::TestHttpServer server;
  test::ScratchDir dir;
  std::string environment;

  explicit Updating(const std::string& file) {
    dir.copy(SKARVEL_SAMPLES "/defaults.txt", "defaults.txt");
    dir.write("tvro.tle", file);
    environment = "TZ=UTC SKARVEL_GP_URL=" + server.url("/gp.php") +
                  " XDG_CACHE_HOME=" + (dir.path() / "cache").string() + " SKARVEL_GP_TIMEOUT=3";
  }
  test::RunResult run(std::string_view clock, std::string_view script) {
    return test::RunSkarvelWithin(kSeconds, environment,
                                  "--headless --clock '" + std::string(clock) + "'", script);
  }
  std::string file() const { return Read(dir.path() / "tvro.tle"); }
  bool backedUp() const { return fs::exists(dir.path() / "tvro.tle.bak"); }
};

// The ten records of geo_old.tle, five days old, and one the group lacks
// (100056 as Alpha-5).
std::string OldFile() { return Read(kOmm + "geo_old.tle") + Read(kOmm + "special.tle"); }

TEST(DriverRun, AnUpdateRenewsThePresentSetsAndKeepsThePreviousFile) {
  const std::string before = OldFile();
  Updating u(before);
  u.server.answer(std::string(kTarget), {200, {}, Read(kOmm + "geo.csv")});
  const test::RunResult r = u.run("2026-08-08 21:00:00",
                                  "click KIVTLE.UPDATE\nprint KIVTLE.Text24\nprint "
                                  "KIVTLE.UPDSTATUS\nprint KIVTLE.tleage\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("UPDATE ELEMENT SETS: 10 of the 11 element sets of \"tvro.tle\" are updated "
                       "from the answer of " +
                       u.server.url("/gp.php") +
                       " to GROUP=geo&FORMAT=csv, asked now; not found: ALPHA FIVE TEST "
                       "(100056); the previous file is kept as \"tvro.tle.bak\"."),
            std::string::npos)
      << r.err;
  EXPECT_EQ(u.server.asked(), std::vector<std::string>{std::string(kTarget)});
  EXPECT_EQ(Read(u.dir.path() / "tvro.tle.bak"), before);

  // In the same order under the same names, each with the group's lines:
  // those of geo.tle, written as three lines with the file's CR LF ends.
  const std::string tle = Read(kOmm + "geo.tle");
  const std::vector<std::string> old = Lines(before), now = Lines(u.file());
  ASSERT_EQ(now.size(), old.size());
  for (std::size_t i = 0; i + 2 < now.size(); i += 3) {
    SCOPED_TRACE(old[i]);
    EXPECT_EQ(now[i], old[i]);  // the name line, as it was
    const std::string number = old[i + 1].substr(2, 5);
    const std::string fresh = RecordOf(tle, number);
    if (number == "A0056") {
      EXPECT_EQ(now[i + 1], old[i + 1]);
      EXPECT_EQ(now[i + 2], old[i + 2]);
    } else {
      ASSERT_FALSE(fresh.empty()) << number;
      const std::vector<std::string> want = Lines(fresh);
      EXPECT_EQ(now[i + 1], want[1]);
      EXPECT_EQ(now[i + 2], want[2]);
      EXPECT_NE(now[i + 1], old[i + 1]);
    }
    for (std::size_t k = i; k < i + 3; ++k) EXPECT_TRUE(now[k].ends_with('\r')) << k;
  }
  // Read again: entry 1 shows its new set, the progress is gone.
  EXPECT_NE(r.out.find("KIVTLE.Text24=TDRS 3                  \\r\\n" +
                       Lines(RecordOf(tle, "19548"))[1].substr(0, 69)),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("KIVTLE.UPDSTATUS=\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("KIVTLE.tleage=element set 0.7 days old"), std::string::npos) << r.out;
}

// A file is written back in its own form where that form holds every
// number: OMM CSV as CSV (CR LF ends, as CelesTrak writes it), element sets
// without name lines as such, with the file's LF ends.
TEST(DriverRun, AnUpdateWritesTheFileBackInItsOwnForm) {
  const std::string csv = Read(kOmm + "geo.csv");
  // The titles and the first ten records, a month older.
  std::string oldCsv;
  {
    const std::vector<std::string> rows = Lines(csv);
    for (std::size_t i = 0; i <= 10; ++i) {
      std::string row = rows[i];
      if (i > 0) row.replace(row.find(",2026-08-"), 9, ",2026-07-");
      oldCsv += row + "\n";
    }
  }
  std::string oldTwoLine;
  {
    const std::vector<std::string> lines = Lines(Read(kOmm + "geo_old.tle"));
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (i % 3 != 0) oldTwoLine += lines[i].substr(0, 69) + "\n";
  }
  const struct {
    const char* form;
    std::string file;
    std::string starts;  // of the file written back
    bool crlf;           // its line ends
  } cases[] = {
      {"OMM CSV", oldCsv, "OBJECT_NAME,OBJECT_ID,EPOCH,", true},
      {"two lines", oldTwoLine,
       "1 19548U 88091B   26220.20391728 -.00000300  00000+0  00000+0 0  9999\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    Updating u(c.file);
    u.server.answer(std::string(kTarget), {200, {}, csv});
    const test::RunResult r = u.run(
        "2026-08-08 21:00:00", "click KIVTLE.UPDATE\nclick KIVTLE.goallsats\ncsv allsats.List\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("10 of the 10 element sets of \"tvro.tle\" are updated"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(r.err.find("it is written as"), std::string::npos) << r.err;
    EXPECT_EQ(Read(u.dir.path() / "tvro.tle.bak"), c.file);
    const std::string now = u.file();
    EXPECT_TRUE(now.starts_with(c.starts)) << now.substr(0, 200);
    EXPECT_EQ(now.find('\r') != std::string::npos, c.crlf);
    // Read again: every entry at the group's epoch, in the file's order.
    const std::vector<std::string> rows = Lines(r.out);
    ASSERT_GE(rows.size(), 11u) << r.out;
    EXPECT_TRUE(
        rows[1].starts_with(c.form == std::string("two lines") ? "19548,19548," : "TDRS 3,19548,"))
        << rows[1];
    for (std::size_t i = 1; i <= 10; ++i) {
      SCOPED_TRACE(rows[i]);
      EXPECT_EQ(rows[i].find("stale"), std::string::npos);
    }
  }
}

// Within two hours of an answer the same query is answered from the cache
// (the server asked nothing), with the answer's age; after them it is asked
// again.
TEST(DriverRun, ASecondUpdateWithinTwoHoursAsksNothingOfTheServer) {
  const std::string before = OldFile();
  Updating u(before);
  u.server.answer(std::string(kTarget), {200, {}, Read(kOmm + "geo.csv")});
  ASSERT_EQ(u.run("2026-08-08 21:00:00", "click KIVTLE.UPDATE\n").status, 0);
  ASSERT_EQ(u.server.asked().size(), 1u);
  const std::string updated = u.file();

  // An hour later, the newest sets already held: nothing asked, nothing changed.
  test::RunResult r = u.run("2026-08-08 22:00:00", "click KIVTLE.UPDATE\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(u.server.asked().size(), 1u);
  EXPECT_NE(
      r.err.find("UPDATE ELEMENT SETS: none of the 11 element sets of \"tvro.tle\" has a "
                 "newer one in the answer of " +
                 u.server.url("/gp.php") + " to GROUP=geo&FORMAT=csv of 1 hour ago, kept in " +
                 (u.dir.path() / "cache" / "skarvel").string()),
      std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("(the same query is not asked again within 2 hours): 10 are the newest "
                       "there are; not found: ALPHA FIVE TEST (100056); the file is not changed."),
            std::string::npos)
      << r.err;
  EXPECT_EQ(u.file(), updated);

  // The old file again, 1 h 59 min after the answer: renewed from the cache.
  u.dir.write("tvro.tle", before);
  r = u.run("2026-08-08 22:59:00", "click KIVTLE.UPDATE\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(u.server.asked().size(), 1u);
  EXPECT_NE(
      r.err.find("10 of the 11 element sets of \"tvro.tle\" are updated from the answer of " +
                 u.server.url("/gp.php") + " to GROUP=geo&FORMAT=csv of 1 hour 59 minutes ago"),
      std::string::npos)
      << r.err;
  EXPECT_EQ(u.file(), updated);

  // Two hours on, the server is asked again.
  u.dir.write("tvro.tle", before);
  r = u.run("2026-08-08 23:00:01", "click KIVTLE.UPDATE\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(u.server.asked().size(), 2u);
  EXPECT_EQ(u.file(), updated);
}

TEST(DriverRun, EachBadAnswerStopsTheUpdateAndChangesNoFile) {
  const std::string csv = Read(kOmm + "geo.csv");
  const std::string unchanged = "; it is not asked again by itself, and no file is changed.";
  const struct {
    const char* name;
    test::Recorded answer;
    std::string said;  // after "UPDATE ELEMENT SETS: The GP service URL, asked for QUERY, "
  } cases[] = {
      {"a move to plain http",
       {301, {{"Location", "http://celestrak.example.invalid/gp.php"}}, "Moved"},
       "gave no answer: the server sent the request on to "
       "http://celestrak.example.invalid/gp.php, which is not followed: it is a plain http "
       "address, and only https addresses are asked"},
      {"403",
       {403, {}, "Forbidden\r\nYou have been asking too often.\r\n"},
       "answered HTTP 403 (Forbidden): \"Forbidden\""},
      {"404", {404, {}, "Not Found\n"}, "answered HTTP 404 (Not Found): \"Not Found\""},
      {"500", {500, {}, ""}, "answered HTTP 500 (Internal Server Error): an empty body"},
      {"the not-updated text",
       {200,
        {},
        "GP data has not updated since your last successful download of GROUP=geo at "
        "2026-08-08 20:00:35 UTC.\nData is updated once every 2 hours.\n"},
       "answered HTTP 200 with no element sets: \"GP data has not updated since your last "
       "successful download of GROUP=geo at 2026-08-08 20:00:35 UTC.\""},
      {"an HTML page",
       {200, {}, Read(std::string(SKARVEL_FIXTURES) + "/catalogue/page.html")},
       "answered HTTP 200 with no element sets: \"<!DOCTYPE html>\""},
      {"a body cut short",
       {200, {}, csv, test::Recorded::Kind::CutShort},
       "gave no answer: the answer was cut short"},
      {"a server that never answers",
       {200, {}, "", test::Recorded::Kind::Silent},
       "gave no answer: no answer came within 3 seconds"},
  };
  const std::string before = OldFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Updating u(before);
    u.server.answer(std::string(kTarget), c.answer);
    const auto start = std::chrono::steady_clock::now();
    const test::RunResult r =
        u.run("2026-08-08 21:00:00", "click KIVTLE.UPDATE\nprint KIVTLE.UPDSTATUS\n");
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string said = "UPDATE ELEMENT SETS: The GP service " + u.server.url("/gp.php") +
                             ", asked for GROUP=geo&FORMAT=csv, " + c.said;
    EXPECT_NE(r.err.find(said), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(unchanged), std::string::npos) << r.err;
    // Asked once, never again by itself; every file as it was, none made.
    EXPECT_EQ(u.server.asked().size(), 1u);
    EXPECT_EQ(u.file(), before);
    EXPECT_FALSE(u.backedUp());
    EXPECT_FALSE(fs::exists(u.dir.path() / "cache" / "skarvel") &&
                 !fs::is_empty(u.dir.path() / "cache" / "skarvel"));
    EXPECT_NE(r.out.find("KIVTLE.UPDSTATUS=\n"), std::string::npos) << r.out;
    // The time limit of 3 seconds bounds the wait, with the start-up's
    // second or so.
    EXPECT_LT(seconds, 10) << r.err;
  }
}

// Written back, a file must hold every record it held and not change under
// the update: one the catalogue cannot hold whole, one changed since it was
// read, and none read at all are refused before anything is asked or after
// the answer, and no file changes.
TEST(DriverRun, AnUpdateThatWouldLoseRecordsIsRefused) {
  std::string many;
  const std::string old = Read(kOmm + "geo_old.tle");
  std::size_t end = 0;
  for (int line = 0; line < 3; ++line) end = old.find('\n', end) + 1;
  const std::string record = old.substr(0, end);
  for (int i = 0; i < 300; ++i) many += record;
  struct Case {
    const char* name;
    std::string file;
    std::string script;
    std::string said;
    std::size_t asked;
  };
  const Case cases[] = {
      {"more records than the catalogue holds", many, "click KIVTLE.UPDATE\n",
       "UPDATE ELEMENT SETS: \"tvro.tle\" holds 300 element sets, more than the 299 the catalogue "
       "reads; written back, it would lose the rest, so it is not updated.",
       0},
      {"a last record cut short", OldFile() + "SAT\r\n", "click KIVTLE.UPDATE\n",
       "UPDATE ELEMENT SETS: the last record of \"tvro.tle\" is cut short; written back, it would "
       "be lost, so the file is not updated.",
       0},
      {"no file read", "", "click KIVTLE.UPDATE\n",
       "UPDATE ELEMENT SETS: no element-set file is read, so there is nothing to update; open one "
       "with FILE OPEN first.",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Updating u(c.file);
    u.server.answer(std::string(kTarget), {200, {}, Read(kOmm + "geo.csv")});
    const test::RunResult r = u.run("2026-08-08 21:00:00", c.script);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(u.server.asked().size(), c.asked);
    EXPECT_EQ(u.file(), c.file);
    EXPECT_FALSE(u.backedUp());
  }
}

}  // namespace
}  // namespace skarvel
