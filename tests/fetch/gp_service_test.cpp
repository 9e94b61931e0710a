// SPDX-License-Identifier: GPL-3.0-or-later
// The GP service asked as its rules ask, against a server on the loopback
// address serving recorded answers: a group in every form, the cache and the
// 2-hour rule, and each bad answer stopping the fetch with its status and
// its first line.
#include "fetch/gp_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/http_server.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

const std::string kOmm = std::string(SKARVEL_FIXTURES) + "/omm/";

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// 2026-08-08 19:00:00 UTC.
constexpr std::int64_t kNow = 1786215600;

struct Service {
  test::TestHttpServer server;
  test::ScratchDir dir;
  GpSettings settings;

  Service() {
    settings = GpSettingsFrom(server.url("/NORAD/elements/gp.php").c_str(),
                              (dir.path() / "cache").c_str(), nullptr);
    settings.http.connectTimeoutMs = 2000;
    settings.http.totalTimeoutMs = 5000;
  }
  void answer(std::string_view query, test::Recorded r) {
    server.answer("/NORAD/elements/gp.php?" + std::string(query), std::move(r));
  }
  std::variant<GpAnswer, GpFailure> ask(const std::string& query, std::int64_t now = kNow) {
    std::atomic<bool> cancelled{false};
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::int64_t> total{-1};
    return AskGp(settings, query, now, cancelled, received, total);
  }
};

TEST(GpService, SettingsFromTheEnvironment) {
  const GpSettings plain = GpSettingsFrom(nullptr, nullptr, "/home/dish");
  EXPECT_EQ(plain.serviceUrl, "https://celestrak.org/NORAD/elements/gp.php");
  EXPECT_EQ(plain.serviceProblem, "");
  EXPECT_EQ(plain.queries, std::vector<std::string>{"GROUP=geo&FORMAT=csv"});
  EXPECT_EQ(plain.cacheDir, "/home/dish/.cache/skarvel");
  EXPECT_EQ(GpSettingsFrom(nullptr, "/var/cache/u", "/home/dish").cacheDir, "/var/cache/u/skarvel");
  // A relative XDG_CACHE_HOME is no path; without HOME there is no cache.
  EXPECT_EQ(GpSettingsFrom(nullptr, "cache", "/home/dish").cacheDir, "/home/dish/.cache/skarvel");
  EXPECT_EQ(GpSettingsFrom(nullptr, nullptr, nullptr).cacheDir, "");
  EXPECT_EQ(GpSettingsFrom(nullptr, nullptr, "relative").cacheDir, "");

  const GpSettings mirror = GpSettingsFrom("https://mirror.example.com/gp.php", nullptr, nullptr);
  EXPECT_EQ(mirror.serviceUrl, "https://mirror.example.com/gp.php");
  EXPECT_EQ(mirror.serviceProblem, "");
  const GpSettings plainHttp = GpSettingsFrom("http://mirror.example.com/gp.php", nullptr, nullptr);
  EXPECT_EQ(plainHttp.serviceProblem,
            "SKARVEL_GP_URL gives \"http://mirror.example.com/gp.php\", which is not asked: it is "
            "a plain http address, and only https addresses are asked");
  std::atomic<bool> no{false};
  std::atomic<std::uint64_t> r{0};
  std::atomic<std::int64_t> t{-1};
  const auto refused = AskGp(plainHttp, "GROUP=geo&FORMAT=csv", kNow, no, r, t);
  ASSERT_TRUE(std::holds_alternative<GpFailure>(refused));
  EXPECT_EQ(std::get<GpFailure>(refused).message,
            "The GP service is not asked: " + plainHttp.serviceProblem + ".");
}

TEST(GpService, QueriesAreCheckedAndCacheNamesAreNoPaths) {
  const struct {
    const char* text;
    const char* query;    // nullptr: refused
    const char* problem;  // the refusal's end
  } cases[] = {
      {"GROUP=geo&FORMAT=csv", "GROUP=geo&FORMAT=csv", ""},
      {"group=geo&format=json", "GROUP=geo&FORMAT=json", ""},
      {"CATNR=19548&FORMAT=tle", "CATNR=19548&FORMAT=tle", ""},
      {"GROUP=geo&FORMAT=csv&SKARVEL=1", nullptr, "the GP service takes no key \"SKARVEL\""},
      {"GROUP=../../etc/passwd", nullptr,
       "the value of GROUP holds \"/\" (only letters, digits, '-', '_' and '.' are taken)"},
      {"GROUP=geo%26CATNR=5", nullptr,
       "the value of GROUP holds \"%\" (only letters, digits, '-', '_' and '.' are taken)"},
      {"GROUP=geo&GROUP=gps-ops", nullptr, "GROUP is given twice"},
      {"GROUP=geo&", nullptr, "each part is KEY=VALUE, joined by &"},
      {"", nullptr, "each part is KEY=VALUE, joined by &"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const GpQueryCheck got = CheckedGpQuery(c.text);
    if (c.query) {
      EXPECT_EQ(got.query, c.query);
      EXPECT_EQ(got.problem, "");
    } else {
      EXPECT_TRUE(got.problem.ends_with(c.problem)) << got.problem;
      EXPECT_TRUE(got.problem.starts_with("the query ")) << got.problem;
    }
  }
  EXPECT_EQ(GpGroupQuery("geo"), "GROUP=geo&FORMAT=csv");
  EXPECT_EQ(GpCatalogueNumberQuery(100056, "json"), "CATNR=100056&FORMAT=json");
  EXPECT_EQ(GpQueryUrl("https://a.example/gp.php", "GROUP=geo"),
            "https://a.example/gp.php?GROUP=geo");
  EXPECT_EQ(GpQueryUrl("https://a.example/gp.php?key=1", "GROUP=geo"),
            "https://a.example/gp.php?key=1&GROUP=geo");

  for (const char* q : {"GROUP=geo&FORMAT=csv", "../../../etc/passwd", "/x/y", "..", "A\0B"}) {
    SCOPED_TRACE(q);
    const std::string name = GpCacheFileName("https://celestrak.org/NORAD/elements/gp.php", q);
    EXPECT_TRUE(name.starts_with("gp-"));
    EXPECT_TRUE(name.ends_with(".cache"));
    EXPECT_EQ(name.find('/'), std::string::npos);
    EXPECT_EQ(name.find(".."), std::string::npos);
  }
  EXPECT_EQ(GpCacheFileName("https://celestrak.org/NORAD/elements/gp.php", "GROUP=geo&FORMAT=csv")
                .substr(0, 24),
            "gp-GROUP-geo-FORMAT-csv-");
  EXPECT_NE(GpCacheFileName("https://a.example/gp.php", "GROUP=geo"),
            GpCacheFileName("https://b.example/gp.php", "GROUP=geo"));
}

// The group in every form gives the same element sets.
TEST(GpService, AGroupInEveryForm) {
  Service s;
  const struct {
    const char* format;
    const char* file;
    std::size_t records;
  } forms[] = {{"tle", "geo.tle", 400},
               {"csv", "geo.csv", 400},
               {"json", "geo.json", 400},
               {"xml", "geo.xml", 60},
               {"kvn", "geo.kvn", 60}};
  const CatalogueFileRead reference = ReadCatalogueText(Bytes(kOmm + "geo.tle"), "geo.tle");
  for (const auto& f : forms) {
    SCOPED_TRACE(f.format);
    const std::string query = "GROUP=geo&FORMAT=" + std::string(f.format);
    s.answer(query, {200, {}, Bytes(kOmm + f.file)});
    const auto got = s.ask(query);
    ASSERT_TRUE(std::holds_alternative<GpAnswer>(got)) << std::get<GpFailure>(got).message;
    const GpAnswer& a = std::get<GpAnswer>(got);
    EXPECT_FALSE(a.fromCache);
    EXPECT_EQ(a.read.held, f.records);
    ASSERT_GE(a.read.entries.size(), 60u);
    for (std::size_t i = 0; i < 60; ++i)
      EXPECT_TRUE(*a.read.entries[i].set == *reference.entries[i].set) << i;
    EXPECT_EQ(a.cacheProblem, "");
    EXPECT_TRUE(std::filesystem::exists(a.cacheFile)) << a.cacheFile;
  }
  // A record of six digits, by its number.
  s.answer("CATNR=400123&FORMAT=csv", {200, {}, [] {
                                         const std::string all = Bytes(kOmm + "special.csv");
                                         const std::size_t titles = all.find("\r\n") + 2;
                                         const std::size_t row = all.find("SIX DIGITS");
                                         return all.substr(0, titles) +
                                                all.substr(row, all.find("\r\n", row) + 2 - row);
                                       }()});
  const auto six = s.ask(GpCatalogueNumberQuery(400123));
  ASSERT_TRUE(std::holds_alternative<GpAnswer>(six)) << std::get<GpFailure>(six).message;
  ASSERT_EQ(std::get<GpAnswer>(six).read.entries.size(), 1u);
  EXPECT_EQ(std::get<GpAnswer>(six).read.entries[0].set->catalogueNumber, 400123);
}

TEST(GpService, TheSameQueryIsNotAskedAgainWithinTwoHours) {
  Service s;
  s.answer("GROUP=geo&FORMAT=csv", {200, {}, Bytes(kOmm + "geo.csv")});
  ASSERT_TRUE(std::holds_alternative<GpAnswer>(s.ask("GROUP=geo&FORMAT=csv")));
  ASSERT_EQ(s.server.asked().size(), 1u);

  // An hour and 59 minutes on: the kept answer, and no request.
  const auto again = s.ask("GROUP=geo&FORMAT=csv", kNow + 7199);
  ASSERT_TRUE(std::holds_alternative<GpAnswer>(again));
  const GpAnswer& a = std::get<GpAnswer>(again);
  EXPECT_TRUE(a.fromCache);
  EXPECT_EQ(a.ageSeconds, 7199);
  EXPECT_EQ(a.fetchedUnixS, kNow);
  EXPECT_EQ(a.read.held, 400u);
  EXPECT_EQ(GpAgeText(a.ageSeconds), "1 hour 59 minutes");
  EXPECT_EQ(s.server.asked().size(), 1u);
  // Another query is its own.
  s.answer("GROUP=geo&FORMAT=json", {200, {}, Bytes(kOmm + "geo.json")});
  ASSERT_TRUE(std::holds_alternative<GpAnswer>(s.ask("GROUP=geo&FORMAT=json", kNow + 60)));
  EXPECT_EQ(s.server.asked().size(), 2u);

  // Two hours on, it is asked again.
  const auto later = s.ask("GROUP=geo&FORMAT=csv", kNow + 7200);
  ASSERT_TRUE(std::holds_alternative<GpAnswer>(later));
  EXPECT_FALSE(std::get<GpAnswer>(later).fromCache);
  EXPECT_EQ(s.server.asked().size(), 3u);
  // A kept answer from a clock ahead of this one is no reason not to ask.
  EXPECT_FALSE(std::get<GpAnswer>(s.ask("GROUP=geo&FORMAT=csv", kNow)).fromCache);
  EXPECT_EQ(s.server.asked().size(), 4u);

  // The kept answer of another service, put under this one's name, is not
  // taken for this one's.
  const std::string other = "https://mirror.example.com/gp.php";
  std::filesystem::copy_file(
      std::filesystem::path(s.settings.cacheDir) /
          GpCacheFileName(s.settings.serviceUrl, "GROUP=geo&FORMAT=csv"),
      std::filesystem::path(s.settings.cacheDir) / GpCacheFileName(other, "GROUP=geo&FORMAT=csv"));
  EXPECT_FALSE(ReadGpCache(s.settings.cacheDir, other, "GROUP=geo&FORMAT=csv"));
  EXPECT_TRUE(ReadGpCache(s.settings.cacheDir, s.settings.serviceUrl, "GROUP=geo&FORMAT=csv"));

  EXPECT_EQ(GpAgeText(40), "40 seconds");
  EXPECT_EQ(GpAgeText(60), "1 minute");
  EXPECT_EQ(GpAgeText(25 * 60 + 59), "25 minutes");
  EXPECT_EQ(GpAgeText(3600), "1 hour");
  EXPECT_EQ(GpAgeText(2 * 3600 + 60), "2 hours 1 minute");
}

TEST(GpService, EachBadAnswerStopsTheFetchWithItsStatusAndFirstLine) {
  Service s;
  const std::string csv = Bytes(kOmm + "geo.csv");
  const std::string asked = "The GP service " + s.settings.serviceUrl + ", asked for ";
  const std::string unchanged = "; it is not asked again by itself, and no file is changed.";
  const struct {
    const char* query;
    test::Recorded answer;
    long status;
    std::string message;
  } cases[] = {
      {"GROUP=forbidden&FORMAT=csv",
       {403, {}, "Forbidden\r\nYour IP address has been blocked.\r\n"},
       403,
       asked + "GROUP=forbidden&FORMAT=csv, answered HTTP 403 (Forbidden): \"Forbidden\"" +
           unchanged},
      {"GROUP=nothere&FORMAT=csv",
       {404, {}, "<html><head><title>404 Not Found</title></head></html>\n"},
       404,
       asked +
           "GROUP=nothere&FORMAT=csv, answered HTTP 404 (Not Found): \"<html><head><title>404 "
           "Not Found</title></head></html>\"" +
           unchanged},
      {"GROUP=broken&FORMAT=csv",
       {500, {}, ""},
       500,
       asked + "GROUP=broken&FORMAT=csv, answered HTTP 500 (Internal Server Error): an empty body" +
           unchanged},
      {"GROUP=moved&FORMAT=csv",
       {301, {{"Location", "http://celestrak.example.invalid/gp.php"}}, "Moved"},
       301,
       asked +
           "GROUP=moved&FORMAT=csv, gave no answer: the server sent the request on to "
           "http://celestrak.example.invalid/gp.php, which is not followed: it is a plain "
           "http address, and only https addresses are asked" +
           unchanged},
      {"GROUP=stale&FORMAT=csv",
       {200,
        {},
        "GP data has not updated since your last successful download of GROUP=stale at "
        "2026-08-08 18:00:35 UTC.\nData is updated once every 2 hours.\n"},
       200,
       asked +
           "GROUP=stale&FORMAT=csv, answered HTTP 200 with no element sets: \"GP data has not "
           "updated since your last successful download of GROUP=stale at 2026-08-08 "
           "18:00:35 UTC.\"" +
           unchanged},
      {"GROUP=none&FORMAT=csv",
       {200, {}, "No GP data found"},
       200,
       asked +
           "GROUP=none&FORMAT=csv, answered HTTP 200 with no element sets: \"No GP data "
           "found\"" +
           unchanged},
      {"GROUP=page&FORMAT=csv",
       {200, {}, Bytes(std::string(SKARVEL_FIXTURES) + "/catalogue/page.html")},
       200,
       asked +
           "GROUP=page&FORMAT=csv, answered HTTP 200 with no element sets: \"<!DOCTYPE "
           "html>\"" +
           unchanged},
      {"GROUP=cutrow&FORMAT=csv",
       {200, {}, csv.substr(0, csv.size() / 2)},
       200,
       asked +
           "GROUP=cutrow&FORMAT=csv, answered HTTP 200 with element sets cut short: "
           "\"OBJECT_NAME,OBJECT_ID,EPOCH,MEAN_MOTION,ECCENTRICITY,INCLINATION,RA_OF_ASC_NODE,"
           "ARG_OF_PERICENTER,MEAN_ANOMALY,EPHEMERIS...\"" +
           unchanged},
      {"GROUP=cut&FORMAT=csv", {200, {}, csv, test::Recorded::Kind::CutShort}, 200, ""},
      {"GROUP=empty&FORMAT=csv",
       {200, {}, "\r\n"},
       200,
       asked + "GROUP=empty&FORMAT=csv, answered HTTP 200 with no element sets: an empty body" +
           unchanged},
      {"GROUP=cutjson&FORMAT=json",
       {200, {}, "[{\"OBJECT_NAME\":\"TDRS 3\",\"NORAD_CAT_ID\":195"},
       200,
       asked +
           "GROUP=cutjson&FORMAT=json, answered HTTP 200 with no element sets (it is OMM JSON, "
           "but its JSON text ends early, at byte 43, before its records are closed): "
           "\"[{\"OBJECT_NAME\":\"TDRS 3\",\"NORAD_CAT_ID\":195\"" +
           unchanged},
      {"GROUP=silent&FORMAT=csv",
       {200, {}, "", test::Recorded::Kind::Silent},
       0,
       asked + "GROUP=silent&FORMAT=csv, gave no answer: no answer came within 1 second" +
           unchanged},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    s.answer(c.query, c.answer);
    if (c.answer.kind == test::Recorded::Kind::Silent) s.settings.http.totalTimeoutMs = 800;
    const std::size_t before = s.server.asked().size();
    const auto got = s.ask(c.query);
    ASSERT_TRUE(std::holds_alternative<GpFailure>(got));
    const GpFailure& f = std::get<GpFailure>(got);
    EXPECT_EQ(f.status, c.status);
    if (!c.message.empty()) {
      EXPECT_EQ(f.message, c.message);
    } else {
      EXPECT_TRUE(f.message.starts_with(asked + c.query +
                                        ", gave no answer: the answer was cut "
                                        "short"))
          << f.message;
    }
    // Asked once, never again by itself, and nothing kept.
    EXPECT_EQ(s.server.asked().size(), before + 1);
    EXPECT_FALSE(ReadGpCache(s.settings.cacheDir, s.settings.serviceUrl, c.query));
  }
}

TEST(GpService, OverHttpsAndThroughARedirectToIt) {
  test::ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "www" / "NORAD" / "elements");
  std::filesystem::copy_file(
      kOmm + "geo.csv", dir.path() / "www" / "NORAD" / "elements" / "gp.php?GROUP=geo&FORMAT=csv");
  test::TestHttpsServer tls(dir.path() / "www");
  ASSERT_TRUE(tls.ok()) << tls.why();
  GpSettings settings = GpSettingsFrom(tls.url("/NORAD/elements/gp.php").c_str(),
                                       (dir.path() / "cache").c_str(), nullptr);
  settings.http.caFile = tls.caFile();
  GpFetch direct(settings, kNow);
  const GpResult got = direct.wait();
  ASSERT_FALSE(got.failure) << got.failure->message;
  ASSERT_EQ(got.answers.size(), 1u);
  EXPECT_EQ(got.answers[0].read.held, 400u);

  // A loopback http address that sends the request on to the https one.
  test::TestHttpServer server;
  server.answer("/gp.php",
                {301, {{"Location", tls.url("/NORAD/elements/gp.php?GROUP=geo&FORMAT=csv")}}, ""});
  GpSettings via =
      GpSettingsFrom(server.url("/gp.php").c_str(), (dir.path() / "c2").c_str(), nullptr);
  via.http.caFile = tls.caFile();
  const GpResult redirected = GpFetch(via, kNow).wait();
  ASSERT_FALSE(redirected.failure) << redirected.failure->message;
  EXPECT_EQ(redirected.answers[0].url, tls.url("/NORAD/elements/gp.php?GROUP=geo&FORMAT=csv"));
  EXPECT_EQ(redirected.entries().size(), 400u);
}

TEST(GpService, AFetchAsksItsQueriesInTurnAndStopsAtTheFirstFailure) {
  Service s;
  s.answer("GROUP=geo&FORMAT=csv", {200, {}, Bytes(kOmm + "geo.csv")});
  s.answer("GROUP=special&FORMAT=csv", {200, {}, Bytes(kOmm + "special.csv")});
  s.answer("GROUP=gone&FORMAT=csv", {404, {}, "Not found"});
  s.settings.queries = {"GROUP=geo&FORMAT=csv", "GROUP=special&FORMAT=csv"};
  GpFetch both(s.settings, kNow);
  const GpResult r = both.wait();
  ASSERT_FALSE(r.failure);
  ASSERT_EQ(r.answers.size(), 2u);
  EXPECT_EQ(r.entries().size(), 404u);
  EXPECT_TRUE(both.done());
  EXPECT_EQ(both.progress().queries, 2u);

  s.settings.queries = {"GROUP=gone&FORMAT=csv", "GROUP=special&FORMAT=csv"};
  const std::size_t before = s.server.asked().size();
  const GpResult stopped = GpFetch(s.settings, kNow + 10000).wait();
  ASSERT_TRUE(stopped.failure);
  EXPECT_EQ(stopped.failure->status, 404);
  EXPECT_TRUE(stopped.answers.empty());
  EXPECT_EQ(s.server.asked().size(), before + 1);  // the second query is not asked

  // A fetch that waits on a silent server ends at a cancel.
  s.answer("GROUP=silent&FORMAT=csv", {200, {}, "", test::Recorded::Kind::Silent});
  s.settings.queries = {"GROUP=silent&FORMAT=csv"};
  s.settings.http.totalTimeoutMs = 30'000;
  GpFetch waiting(s.settings, kNow);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(waiting.done());
  waiting.cancel();
  const GpResult cancelled = waiting.wait();
  ASSERT_TRUE(cancelled.failure);
  EXPECT_TRUE(cancelled.failure->cancelled);
}

TEST(GpService, AnAnswerThatCannotBeKeptIsStillUsed) {
  Service s;
  s.dir.write("cache", "a file where the folder would be");
  s.answer("GROUP=geo&FORMAT=csv", {200, {}, Bytes(kOmm + "geo.csv")});
  const auto got = s.ask("GROUP=geo&FORMAT=csv");
  ASSERT_TRUE(std::holds_alternative<GpAnswer>(got));
  const GpAnswer& a = std::get<GpAnswer>(got);
  EXPECT_EQ(a.read.held, 400u);
  EXPECT_TRUE(a.cacheProblem.starts_with("cannot make the cache folder ")) << a.cacheProblem;
  EXPECT_EQ(a.cacheFile, "");
}

}  // namespace
}  // namespace skarvel
