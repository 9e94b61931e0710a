// SPDX-License-Identifier: GPL-3.0-or-later
// CelesTrak's GP service, asked as its usage rules ask
// (https://celestrak.org/usage-policy.php, 2026 May 22, and
// https://celestrak.org/NORAD/documentation/gp-data-formats.php): each answer is kept in the user's
// cache folder with its time, and the same query is not asked again within 2 hours, the time the
// source takes to renew its data; an answer other than HTTP 200, or one that is not element sets
// ("GP data has not updated since your last successful download", "No GP data found", an HTML page,
// a body cut short), stops the fetch, is never asked again by itself, and is told with its status
// and its first line ("M2M software should immediately stop querying when it receives any non-HTTP
// 200 responses and report the results to a human").
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "catalogue/catalogue_file.h"
#include "fetch/http_get.h"

namespace skarvel {

// The service's address and the queries asked by default.
inline constexpr std::string_view kDefaultGpServiceUrl =
    "https://celestrak.org/NORAD/elements/gp.php";
inline constexpr std::string_view kDefaultGpQuery = "GROUP=geo&FORMAT=csv";
// The environment variable whose value replaces the service's address (for
// a mirror, and for the tests' server).
inline constexpr const char* kGpUrlVariable = "SKARVEL_GP_URL";
// CelesTrak renews its GP data once every 2 hours and asks its users not to
// ask the same query more often.
inline constexpr std::int64_t kGpQuietSeconds = 2 * 3600;

struct GpSettings {
  std::string serviceUrl = std::string(kDefaultGpServiceUrl);
  // Why the service's address cannot be used (an SKARVEL_GP_URL that is not
  // https); then nothing is asked, and a fetch fails with this.
  std::string serviceProblem;
  std::vector<std::string> queries = {std::string(kDefaultGpQuery)};
  // $XDG_CACHE_HOME/skarvel, else $HOME/.cache/skarvel; empty when neither
  // names an absolute folder (then every fetch asks the server).
  std::string cacheDir;
  HttpRequest http;                  // time limits and the answer's size; its url is set per query
  std::size_t maxRecords = 100'000;  // records read of one answer
};

// The environment variable that sets the time limit of a request, in
// seconds (from 1 to 600; the connection's own limit is at most this), for
// a slow link, and for the tests.
inline constexpr const char* kGpTimeoutVariable = "SKARVEL_GP_TIMEOUT";
inline constexpr long kGpMaxTimeoutS = 600;

// The settings from these environment values (each may be null): the
// service's address from SKARVEL_GP_URL, the cache folder from
// XDG_CACHE_HOME or HOME, as the XDG base directory rules have it
// (a relative path is no path).
GpSettings GpSettingsFrom(const char* gpUrl, const char* xdgCacheHome, const char* home);
// The time limit SKARVEL_GP_TIMEOUT gives (null or empty: the settings'
// own), put into the settings' requests; a value that is not a whole number
// of seconds from 1 to kGpMaxTimeoutS becomes their serviceProblem, so that
// nothing is asked and the fetch says why.
void ApplyGpTimeout(GpSettings& settings, const char* seconds);
// The same from this process's environment: SKARVEL_GP_URL, XDG_CACHE_HOME,
// HOME and SKARVEL_GP_TIMEOUT.
GpSettings GpSettingsFromEnvironment();

// A query as a setting gives it ("GROUP=geo&FORMAT=csv"), checked: pairs
// KEY=VALUE joined by '&', the keys CelesTrak's GP queries take (GROUP,
// CATNR, INTDES, NAME, SPECIAL, FORMAT), each once, the values letters,
// digits, '-', '_' and '.'. The query, with its keys in capitals, or why
// it cannot be asked.
struct GpQueryCheck {
  std::string query;    // when it can be asked
  std::string problem;  // why not; empty when it can
};
GpQueryCheck CheckedGpQuery(std::string_view text);
// The query of one group, or of one catalogue number, in a format (tle,
// csv, json, xml, kvn).
std::string GpGroupQuery(std::string_view group, std::string_view format = "csv");
std::string GpCatalogueNumberQuery(int catalogueNumber, std::string_view format = "csv");
// The address asked: the service's, then the query.
std::string GpQueryUrl(std::string_view serviceUrl, std::string_view query);

// The cache file's name for a query of a service: letters and digits of the
// query and a hash of both, never a path ("gp-GROUP-geo-FORMAT-csv-
// 5c0d3b1e9a7f2c44.cache").
std::string GpCacheFileName(std::string_view serviceUrl, std::string_view query);

struct GpCached {
  std::string url;
  std::int64_t fetchedUnixS = 0;
  std::string body;
};
std::optional<GpCached> ReadGpCache(const std::string& cacheDir, std::string_view serviceUrl,
                                    std::string_view query);
// Writes an answer into the cache atomically, making the folder; empty on
// success, else what went wrong.
std::string WriteGpCache(const std::string& cacheDir, std::string_view serviceUrl,
                         std::string_view query, const GpCached& answer);

// An age as a message says it: "40 seconds", "25 minutes", "1 hour 5 minutes".
std::string GpAgeText(std::int64_t seconds);

struct GpAnswer {
  std::string query, url;
  bool fromCache = false;
  std::int64_t fetchedUnixS = 0;
  std::int64_t ageSeconds = 0;  // at the fetch's start
  std::string cacheFile;        // where the answer is kept; empty when it is not
  std::string cacheProblem;     // why it could not be kept, if it could not
  CatalogueFileRead read;       // the answer as element sets, accepted
};

struct GpFailure {
  std::string query, url;
  long status = 0;         // the HTTP status; 0 when no answer came
  std::string firstLine;   // of the answer's body, as a message quotes it
  std::string message;     // for the user, whole
  bool cancelled = false;  // the user stopped it
};

struct GpResult {
  std::vector<GpAnswer> answers;     // one a query, in order, up to a failure
  std::optional<GpFailure> failure;  // the first; the queries after it are not asked
  // Every entry of every answer, in order.
  std::vector<CatalogueFileEntry> entries() const;
};

struct GpProgress {
  std::size_t query = 0;  // the query being asked, from 0
  std::size_t queries = 0;
  HttpProgress bytes;
};

// The queries of the settings asked in turn on a worker thread: each from
// the cache when its answer there is younger than 2 hours at nowUnixS, else
// from the server. The first failure ends it.
class GpFetch {
 public:
  GpFetch(GpSettings settings, std::int64_t nowUnixS);
  ~GpFetch();  // cancels and waits
  GpFetch(const GpFetch&) = delete;
  GpFetch& operator=(const GpFetch&) = delete;

  bool done() const { return done_.load(); }
  GpProgress progress() const;
  void cancel() { cancelled_.store(true); }
  std::optional<GpResult> result() const;  // once done()
  GpResult wait();

 private:
  void run();

  GpSettings settings_;
  std::int64_t now_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  std::atomic<std::size_t> query_{0};
  std::atomic<std::uint64_t> received_{0};
  std::atomic<std::int64_t> total_{-1};
  mutable std::mutex mutex_;
  GpResult result_;
  std::thread worker_;
};

// One query, on the calling thread: what a GpFetch does for each.
std::variant<GpAnswer, GpFailure> AskGp(const GpSettings& settings, const std::string& query,
                                        std::int64_t nowUnixS, const std::atomic<bool>& cancelled,
                                        std::atomic<std::uint64_t>& received,
                                        std::atomic<std::int64_t>& total);

}  // namespace skarvel
