// SPDX-License-Identifier: GPL-3.0-or-later
// One HTTP GET (libcurl) on a worker thread of its own, so that the window
// thread never waits for the network: the caller polls done() or is called
// back, sees the progress, and may cancel. Certificates are verified, the
// connection and the whole transfer have time limits, and the answer's size
// is bounded.
//
// Redirects are followed here, one hop at a time, at most maxRedirects of
// them, and only to https addresses. Plain http is taken only between
// loopback addresses (127.0.0.0/8, ::1): a request to a loopback http
// address, and a redirect from one to another. Traffic on the loopback
// never leaves the computer, so an attacker on the network has nothing to
// read or change there, and since no answer can send the client from https
// to http, no server elsewhere can reach that rule. The tests' servers run
// there.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace skarvel {

struct HttpRequest {
  std::string url;
  long connectTimeoutMs = 15'000;  // to make the connection, each hop
  long totalTimeoutMs = 60'000;    // for the whole request, every hop together
  int maxRedirects = 3;
  std::size_t maxBodyBytes = 64u << 20;
  // A file of certificate authorities to trust instead of the system's
  // (CURLOPT_CAINFO); empty for the system's own.
  std::string caFile;
};

struct HttpProgress {
  std::uint64_t receivedBytes = 0;
  std::optional<std::uint64_t> totalBytes;  // when the server says how many
};

struct HttpResult {
  enum class Outcome : std::uint8_t { Answered, Failed, Cancelled };
  Outcome outcome = Outcome::Failed;
  long status = 0;  // the last answer's HTTP status; 0 when none came
  std::string body;
  std::string url;  // the address that gave the answer, after any redirects
  int redirects = 0;
  // Why there is no answer, as a clause for a message ("the server did not
  // answer within 60 seconds"); empty when answered.
  std::string failure;
};

// The request made on the calling thread, to its end: the worker's body,
// for a caller that runs its own thread. It stops soon after `cancelled` is
// set; the bytes received so far and the total announced (-1 while none
// is) are stored as they come.
HttpResult PerformHttpGet(const HttpRequest& request, const std::atomic<bool>& cancelled,
                          std::atomic<std::uint64_t>& received, std::atomic<std::int64_t>& total);

// Whether a URL is one the client may ask: https, or http to a loopback
// address; nullopt when it may, else why not.
std::optional<std::string> UrlRefusal(const std::string& url);

class HttpGet {
 public:
  // Starts the request at once on its own thread. onDone, if given, is
  // called on that thread when it ends, however it ends.
  explicit HttpGet(HttpRequest request, std::function<void(const HttpResult&)> onDone = {});
  // Cancels a request still running and waits for its thread.
  ~HttpGet();
  HttpGet(const HttpGet&) = delete;
  HttpGet& operator=(const HttpGet&) = delete;

  bool done() const { return done_.load(); }
  HttpProgress progress() const;
  // Asks the request to stop; it ends soon after as Cancelled.
  void cancel() { cancelled_.store(true); }
  // The result, once done(); nullopt before.
  std::optional<HttpResult> result() const;
  // Waits for the end (for the headless driver and the tests).
  HttpResult wait();

 private:
  void run();

  HttpRequest request_;
  std::function<void(const HttpResult&)> onDone_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> done_{false};
  std::atomic<std::uint64_t> received_{0};
  std::atomic<std::int64_t> total_{-1};
  mutable std::mutex mutex_;
  HttpResult result_;
  std::thread worker_;
};

}  // namespace skarvel
