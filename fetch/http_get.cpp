// SPDX-License-Identifier: GPL-3.0-or-later
#include "fetch/http_get.h"

#include <arpa/inet.h>  // inet_pton
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "generated/version.h"

namespace skarvel {

namespace {

using Clock = std::chrono::steady_clock;

// curl_global_init is to run once, before any other call and before other
// threads use libcurl.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsLoopbackHost(std::string host) {
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  unsigned char address[16];
  if (inet_pton(AF_INET, host.c_str(), address) == 1) return address[0] == 127;
  if (inet_pton(AF_INET6, host.c_str(), address) == 1) {
    static const unsigned char kLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return std::memcmp(address, kLoopback6, 16) == 0;
  }
  return false;  // a name, even "localhost", may be made to mean another computer
}

struct UrlParts {
  std::string scheme, host;
};

std::optional<UrlParts> PartsOf(const std::string& url) {
  CURLU* u = curl_url();
  if (u == nullptr) return std::nullopt;
  std::optional<UrlParts> out;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* scheme = nullptr;
    char* host = nullptr;
    if (curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK)
      out = UrlParts{scheme, host};
    curl_free(scheme);
    curl_free(host);
  }
  curl_url_cleanup(u);
  return out;
}

struct Transfer {
  std::string* body = nullptr;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled = nullptr;
  std::atomic<std::uint64_t>* received = nullptr;
  std::atomic<std::int64_t>* total = nullptr;
};

std::size_t Write(char* data, std::size_t size, std::size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  if (t->body->size() + n > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // stops the transfer with CURLE_WRITE_ERROR
  }
  t->body->append(data, n);
  return n;
}

int Progress(void* user, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  t->received->store(static_cast<std::uint64_t>(downloaded));
  if (downloadTotal > 0) t->total->store(downloadTotal);
  return t->cancelled->load() ? 1 : 0;  // non-zero stops the transfer
}

std::string Seconds(long ms) {
  const long s = (ms + 999) / 1000;
  return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

std::string SizeText(std::size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

bool IsRedirect(long status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::optional<std::string> UrlRefusal(const std::string& url) {
  InitCurlOnce();
  const std::optional<UrlParts> parts = PartsOf(url);
  if (!parts || parts->host.empty()) return "it is not a web address";
  if (parts->scheme == "https") return std::nullopt;
  if (parts->scheme == "http") {
    if (IsLoopbackHost(parts->host)) return std::nullopt;
    return "it is a plain http address, and only https addresses are asked";
  }
  return "its scheme is " + parts->scheme + ", and only https addresses are asked";
}

HttpGet::HttpGet(HttpRequest request, std::function<void(const HttpResult&)> onDone)
    : request_(std::move(request)), onDone_(std::move(onDone)) {
  InitCurlOnce();
  worker_ = std::thread([this] { run(); });
}

HttpGet::~HttpGet() {
  cancel();
  if (worker_.joinable()) worker_.join();
}

HttpProgress HttpGet::progress() const {
  HttpProgress p;
  p.receivedBytes = received_.load();
  const std::int64_t total = total_.load();
  if (total >= 0) p.totalBytes = static_cast<std::uint64_t>(total);
  return p;
}

std::optional<HttpResult> HttpGet::result() const {
  if (!done_.load()) return std::nullopt;
  const std::lock_guard lock(mutex_);
  return result_;
}

HttpResult HttpGet::wait() {
  if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
  const std::lock_guard lock(mutex_);
  return result_;
}

void HttpGet::run() {
  HttpResult out = PerformHttpGet(request_, cancelled_, received_, total_);
  {
    const std::lock_guard lock(mutex_);
    result_ = out;
  }
  done_.store(true);
  if (onDone_) onDone_(out);
}

HttpResult PerformHttpGet(const HttpRequest& request, const std::atomic<bool>& cancelled,
                          std::atomic<std::uint64_t>& received, std::atomic<std::int64_t>& total) {
  InitCurlOnce();
  HttpResult out;
  CURL* curl = curl_easy_init();
  const Clock::time_point deadline =
      Clock::now() + std::chrono::milliseconds(request.totalTimeoutMs);
  std::string url = request.url;
  char errors[CURL_ERROR_SIZE] = {};
  Transfer transfer{&out.body, request.maxBodyBytes, false, &cancelled, &received, &total};
  const std::string agent = "Skarvel/" + std::string(kVersion);

  for (int hop = 0; curl != nullptr; ++hop) {
    if (const std::optional<std::string> refusal = UrlRefusal(url)) {
      out.failure = hop == 0 ? "the address " + url + " is not asked: " + *refusal
                             : "the server sent the request on to " + url +
                                   ", which is not followed: " + *refusal;
      break;
    }
    const long left = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) {
      out.failure = "no answer came within " + Seconds(request.totalTimeoutMs);
      break;
    }
    const bool https = url.starts_with("https:") || url.starts_with("HTTPS:");
    out.body.clear();
    errors[0] = '\0';
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, https ? "https" : "http");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);  // each hop is checked here
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!request.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(request.connectTimeoutMs, left));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, left);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // A proxy of the environment (https_proxy and the rest) is used, but never
    // for the loopback: what plain http is allowed for stays on the computer.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.0/8,::1");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");  // gzip and the rest, to spare the source
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    out.status = status;
    out.url = url;
    if (cancelled.load()) {
      out.outcome = HttpResult::Outcome::Cancelled;
      out.failure = "it was cancelled";
      break;
    }
    if (code != CURLE_OK) {
      const std::string detail = errors[0] != '\0' ? errors : curl_easy_strerror(code);
      switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
          out.failure = status == 0 ? "no answer came within " + Seconds(request.totalTimeoutMs)
                                    : "the answer did not come in whole within " +
                                          Seconds(request.totalTimeoutMs);
          break;
        case CURLE_COULDNT_RESOLVE_HOST:
          out.failure = "the server's name could not be found (" + detail + ")";
          break;
        case CURLE_COULDNT_CONNECT:
          out.failure = "no connection could be made to the server (" + detail + ")";
          break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
          out.failure = "the server's certificate could not be verified (" + detail + ")";
          break;
        case CURLE_PARTIAL_FILE: out.failure = "the answer was cut short (" + detail + ")"; break;
        case CURLE_WRITE_ERROR:
          if (transfer.tooLarge) {
            out.failure = "the answer is larger than " + SizeText(request.maxBodyBytes) +
                          ", more than is taken";
            break;
          }
          [[fallthrough]];
        default: out.failure = "the request failed (" + detail + ")"; break;
      }
      break;
    }
    if (IsRedirect(status)) {
      char* next = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
      if (next != nullptr) {
        if (hop >= request.maxRedirects) {
          out.failure = "the server sent the request on more than " +
                        std::to_string(request.maxRedirects) + " times";
          break;
        }
        url = next;
        ++out.redirects;
        continue;
      }
    }
    out.outcome = HttpResult::Outcome::Answered;
    break;
  }
  if (curl == nullptr) out.failure = "the HTTP client could not be started";
  curl_easy_cleanup(curl);
  if (out.outcome != HttpResult::Outcome::Answered) out.body.clear();
  return out;
}

}  // namespace skarvel
