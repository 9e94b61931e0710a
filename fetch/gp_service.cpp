// SPDX-License-Identifier: GPL-3.0-or-later
#include "fetch/gp_service.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/atomic_file.h"
#include "platform/plain_file.h"
#include "values/quoted.h"

namespace skarvel {

namespace {

constexpr std::string_view kCacheMagic = "skarvel GP cache 1\n";
// A cached answer is at most the largest answer taken, and its header.
constexpr std::size_t kCacheHeaderBytes = 4096;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool ValueChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_' || c == '.';
}

// FNV-1a, 64 bits (Fowler, Noll and Vo): a short, stable name for a query.
std::uint64_t Fnv1a(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string ReasonPhrase(long status) {
  switch (status) {
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    case 504: return "Gateway Timeout";
    default: return {};
  }
}

// The first line of a body that holds any text, as a message quotes it.
std::string FirstLine(std::string_view body) {
  if (body.starts_with("\xEF\xBB\xBF")) body.remove_prefix(3);
  std::size_t at = body.find_first_not_of(" \t\r\n");
  if (at == std::string_view::npos) return {};
  const std::size_t end = body.find_first_of("\r\n", at);
  return Quoted(body.substr(at, end == std::string_view::npos ? body.size() - at : end - at), 120);
}

bool AbsolutePath(const char* p) { return p != nullptr && p[0] == '/'; }

}  // namespace

GpSettings GpSettingsFrom(const char* gpUrl, const char* xdgCacheHome, const char* home) {
  GpSettings s;
  if (gpUrl != nullptr && gpUrl[0] != '\0') {
    s.serviceUrl = gpUrl;
    if (const std::optional<std::string> refusal = UrlRefusal(s.serviceUrl))
      s.serviceProblem = std::string(kGpUrlVariable) + " gives " + Quoted(s.serviceUrl, 200) +
                         ", which is not asked: " + *refusal;
  }
  if (AbsolutePath(xdgCacheHome)) {
    s.cacheDir = (std::filesystem::path(xdgCacheHome) / "skarvel").string();
  } else if (AbsolutePath(home)) {
    s.cacheDir = (std::filesystem::path(home) / ".cache" / "skarvel").string();
  }
  return s;
}

GpSettings GpSettingsFromEnvironment() {
  return GpSettingsFrom(std::getenv(kGpUrlVariable), std::getenv("XDG_CACHE_HOME"),
                        std::getenv("HOME"));
}

GpQueryCheck CheckedGpQuery(std::string_view text) {
  static constexpr std::string_view kKeys[] = {"GROUP", "CATNR",   "INTDES",
                                               "NAME",  "SPECIAL", "FORMAT"};
  std::string out;
  std::vector<std::string> seen;
  std::size_t at = 0;
  const std::string why = "the query " + Quoted(text, 200) + " cannot be asked: ";
  while (at <= text.size()) {
    std::size_t end = text.find('&', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view pair = text.substr(at, end - at);
    const std::size_t eq = pair.find('=');
    if (eq == std::string_view::npos || eq == 0 || eq + 1 == pair.size())
      return GpQueryCheck{{}, why + "each part is KEY=VALUE, joined by &"};
    std::string key;
    for (char c : pair.substr(0, eq)) key += Upper(c);
    bool known = false;
    for (std::string_view k : kKeys) known = known || k == key;
    if (!known) return GpQueryCheck{{}, why + "the GP service takes no key " + Quoted(key)};
    for (const std::string& k : seen)
      if (k == key) return GpQueryCheck{{}, why + key + " is given twice"};
    seen.push_back(key);
    const std::string_view value = pair.substr(eq + 1);
    for (char c : value)
      if (!ValueChar(c))
        return GpQueryCheck{{},
                            why + "the value of " + key + " holds " +
                                Quoted(std::string_view(&c, 1)) +
                                " (only letters, digits, '-', '_' and '.' are taken)"};
    if (!out.empty()) out += '&';
    out += key + "=" + std::string(value);
    at = end + 1;
  }
  return GpQueryCheck{out, {}};
}

std::string GpGroupQuery(std::string_view group, std::string_view format) {
  return "GROUP=" + std::string(group) + "&FORMAT=" + std::string(format);
}

std::string GpCatalogueNumberQuery(int catalogueNumber, std::string_view format) {
  return "CATNR=" + std::to_string(catalogueNumber) + "&FORMAT=" + std::string(format);
}

std::string GpQueryUrl(std::string_view serviceUrl, std::string_view query) {
  return std::string(serviceUrl) + (serviceUrl.find('?') == std::string_view::npos ? "?" : "&") +
         std::string(query);
}

std::string GpCacheFileName(std::string_view serviceUrl, std::string_view query) {
  std::string name = "gp-";
  for (char c : query.substr(0, 64)) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    const char put = plain ? c : '-';
    if (put == '-' && name.back() == '-') continue;
    name += put;
  }
  char hash[24];
  std::snprintf(
      hash, sizeof hash, "%016llx",
      static_cast<unsigned long long>(Fnv1a(std::string(serviceUrl) + "\n" + std::string(query))));
  if (name.back() != '-') name += '-';
  return name + hash + ".cache";
}

std::optional<GpCached> ReadGpCache(const std::string& cacheDir, std::string_view serviceUrl,
                                    std::string_view query) {
  if (cacheDir.empty()) return std::nullopt;
  const std::string path =
      (std::filesystem::path(cacheDir) / GpCacheFileName(serviceUrl, query)).string();
  auto read = ReadPlainFile(path, HttpRequest{}.maxBodyBytes + kCacheHeaderBytes);
  if (!std::holds_alternative<std::string>(read)) return std::nullopt;
  const std::string& text = std::get<std::string>(read);
  // The header: the magic line, "fetched SECONDS", "url URL", an empty line.
  if (!text.starts_with(kCacheMagic)) return std::nullopt;
  const std::size_t headerEnd = text.find("\n\n");
  if (headerEnd == std::string::npos) return std::nullopt;
  GpCached out;
  std::size_t at = kCacheMagic.size();
  while (at < headerEnd) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    if (line.starts_with("fetched ")) {
      char* stop = nullptr;
      out.fetchedUnixS = std::strtoll(line.c_str() + 8, &stop, 10);
      if (stop == nullptr || *stop != '\0') return std::nullopt;
    } else if (line.starts_with("url ")) {
      out.url = line.substr(4);
    }
    at = end + 1;
  }
  if (out.url != GpQueryUrl(serviceUrl, query)) return std::nullopt;  // another service's
  out.body = text.substr(headerEnd + 2);
  return out;
}

std::string WriteGpCache(const std::string& cacheDir, std::string_view serviceUrl,
                         std::string_view query, const GpCached& answer) {
  if (cacheDir.empty()) return "no cache folder is known (neither XDG_CACHE_HOME nor HOME is set)";
  std::error_code ec;
  std::filesystem::create_directories(cacheDir, ec);
  if (ec) return "cannot make the cache folder " + cacheDir + ": " + ec.message();
  const std::string path =
      (std::filesystem::path(cacheDir) / GpCacheFileName(serviceUrl, query)).string();
  std::string text(kCacheMagic);
  text += "fetched " + std::to_string(answer.fetchedUnixS) + "\n";
  text += "url " + answer.url + "\n\n";
  text += answer.body;
  return WriteFileAtomically(path, text, Overwrite::Allow);
}

std::string GpAgeText(std::int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + (seconds == 1 ? " second" : " seconds");
  const std::int64_t minutes = seconds / 60;
  if (minutes < 60) return std::to_string(minutes) + (minutes == 1 ? " minute" : " minutes");
  const std::int64_t hours = minutes / 60, rest = minutes % 60;
  std::string out = std::to_string(hours) + (hours == 1 ? " hour" : " hours");
  if (rest > 0) out += " " + std::to_string(rest) + (rest == 1 ? " minute" : " minutes");
  return out;
}

std::vector<CatalogueFileEntry> GpResult::entries() const {
  std::vector<CatalogueFileEntry> out;
  for (const GpAnswer& a : answers)
    out.insert(out.end(), a.read.entries.begin(), a.read.entries.end());
  return out;
}

std::variant<GpAnswer, GpFailure> AskGp(const GpSettings& settings, const std::string& given,
                                        std::int64_t nowUnixS, const std::atomic<bool>& cancelled,
                                        std::atomic<std::uint64_t>& received,
                                        std::atomic<std::int64_t>& total) {
  GpFailure failure;
  failure.query = given;
  const std::string unchanged = "; it is not asked again by itself, and no file is changed.";
  if (!settings.serviceProblem.empty()) {
    failure.message = "The GP service is not asked: " + settings.serviceProblem + ".";
    return failure;
  }
  const GpQueryCheck checked = CheckedGpQuery(given);
  if (!checked.problem.empty()) {
    failure.message = "The GP service is not asked: " + checked.problem + ".";
    return failure;
  }
  const std::string& query = checked.query;
  failure.query = query;
  failure.url = GpQueryUrl(settings.serviceUrl, query);
  const std::string asked = "The GP service " + settings.serviceUrl + ", asked for " + query;

  GpAnswer answer;
  answer.query = query;
  answer.url = failure.url;
  CatalogueReadOptions options;
  options.maxRecords = settings.maxRecords;
  const std::string shown = failure.url;

  // Asked less than 2 hours ago: the kept answer serves.
  if (const std::optional<GpCached> cached =
          ReadGpCache(settings.cacheDir, settings.serviceUrl, query)) {
    const std::int64_t age = nowUnixS - cached->fetchedUnixS;
    if (age >= 0 && age < kGpQuietSeconds) {
      answer.read = ReadCatalogueText(cached->body, shown, options);
      if (answer.read.accepted() && !answer.read.lastRecordCut && !answer.read.entries.empty()) {
        answer.fromCache = true;
        answer.fetchedUnixS = cached->fetchedUnixS;
        answer.ageSeconds = age;
        answer.cacheFile =
            (std::filesystem::path(settings.cacheDir) / GpCacheFileName(settings.serviceUrl, query))
                .string();
        return answer;
      }
    }
  }

  HttpRequest request = settings.http;
  request.url = failure.url;
  const HttpResult got = PerformHttpGet(request, cancelled, received, total);
  failure.status = got.status;
  if (got.outcome == HttpResult::Outcome::Cancelled) {
    failure.cancelled = true;
    failure.message = "The fetch of " + query + " from " + settings.serviceUrl +
                      " was cancelled; no file is changed.";
    return failure;
  }
  if (got.outcome == HttpResult::Outcome::Failed) {
    failure.message = asked + ", gave no answer: " + got.failure + unchanged;
    return failure;
  }
  failure.url = got.url;
  failure.firstLine = FirstLine(got.body);
  const std::string line = failure.firstLine.empty() ? "an empty body" : failure.firstLine;
  if (got.status != 200) {
    const std::string phrase = ReasonPhrase(got.status);
    failure.message = asked + ", answered HTTP " + std::to_string(got.status) +
                      (phrase.empty() ? "" : " (" + phrase + ")") + ": " + line + unchanged;
    return failure;
  }
  answer.read = ReadCatalogueText(got.body, shown, options);
  if (!answer.read.accepted() || answer.read.lastRecordCut || answer.read.entries.empty()) {
    // OMM that cannot be parsed says why; other text is its first line.
    const std::string what = answer.read.lastRecordCut ? "element sets cut short"
                             : answer.read.refusal == CatalogueRefusal::OmmUnreadable
                                 ? "no element sets (" + answer.read.reason + ")"
                                 : "no element sets";
    failure.message = asked + ", answered HTTP 200 with " + what + ": " + line + unchanged;
    return failure;
  }
  answer.url = got.url;
  answer.fetchedUnixS = nowUnixS;
  // Kept under the address asked, which the next fetch asks again.
  answer.cacheProblem =
      WriteGpCache(settings.cacheDir, settings.serviceUrl, query,
                   GpCached{GpQueryUrl(settings.serviceUrl, query), nowUnixS, got.body});
  if (answer.cacheProblem.empty())
    answer.cacheFile =
        (std::filesystem::path(settings.cacheDir) / GpCacheFileName(settings.serviceUrl, query))
            .string();
  return answer;
}

GpFetch::GpFetch(GpSettings settings, std::int64_t nowUnixS)
    : settings_(std::move(settings)), now_(nowUnixS) {
  worker_ = std::thread([this] { run(); });
}

GpFetch::~GpFetch() {
  cancel();
  if (worker_.joinable()) worker_.join();
}

GpProgress GpFetch::progress() const {
  GpProgress p;
  p.query = query_.load();
  p.queries = settings_.queries.size();
  p.bytes.receivedBytes = received_.load();
  if (const std::int64_t t = total_.load(); t >= 0)
    p.bytes.totalBytes = static_cast<std::uint64_t>(t);
  return p;
}

std::optional<GpResult> GpFetch::result() const {
  if (!done_.load()) return std::nullopt;
  const std::lock_guard lock(mutex_);
  return result_;
}

GpResult GpFetch::wait() {
  if (worker_.joinable()) worker_.join();
  const std::lock_guard lock(mutex_);
  return result_;
}

void GpFetch::run() {
  GpResult out;
  for (std::size_t i = 0; i < settings_.queries.size(); ++i) {
    query_.store(i);
    received_.store(0);
    total_.store(-1);
    auto asked = AskGp(settings_, settings_.queries[i], now_, cancelled_, received_, total_);
    if (auto* failure = std::get_if<GpFailure>(&asked)) {
      out.failure = std::move(*failure);
      break;
    }
    out.answers.push_back(std::move(std::get<GpAnswer>(asked)));
  }
  {
    const std::lock_guard lock(mutex_);
    result_ = std::move(out);
  }
  done_.store(true);
}

}  // namespace skarvel
