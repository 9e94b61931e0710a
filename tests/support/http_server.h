// SPDX-License-Identifier: GPL-3.0-or-later
// Servers on the loopback address for the fetch tests, each bounded in time
// and in the connections it takes:
//  - TestHttpServer: a small HTTP/1.1 server on 127.0.0.1 at a port the
//    system picks, serving recorded answers by request target: a status,
//    headers and a body, or a body cut short of its Content-Length, or no
//    answer at all (it holds the connection and says nothing);
//  - TestHttpsServer: `openssl s_server -WWW` on 127.0.0.1, serving the
//    files of a folder over TLS with a certificate made for the test and
//    signed by a certificate authority of its own, which only a client given
//    caFile() trusts.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace skarvel::test {

struct Recorded {
  enum class Kind { Whole, CutShort, Silent };
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  Kind kind = Kind::Whole;
};

class TestHttpServer {
 public:
  // At most maxConnections are taken; the server stops by itself after
  // lifetimeSeconds.
  explicit TestHttpServer(std::size_t maxConnections = 64, double lifetimeSeconds = 60);
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // The answer to a request target ("/gp.php?GROUP=geo&FORMAT=csv"); a
  // target with no answer of its own gets its path's, else 404.
  void answer(const std::string& target, Recorded recorded);
  // "http://127.0.0.1:PORT" followed by target.
  std::string url(std::string_view target = "") const;
  // The request targets asked, in order.
  std::vector<std::string> asked() const;

 private:
  void serve();
  void handle(int client);

  int listener_ = -1;
  int port_ = 0;
  std::size_t maxConnections_;
  double lifetimeSeconds_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, Recorded> answers_;
  std::vector<std::string> asked_;
  std::thread thread_;
};

class TestHttpsServer {
 public:
  // Serves the files of folder; makes the certificates in folder/../tls.
  // ok() is false when openssl is missing or does not start.
  explicit TestHttpsServer(const std::filesystem::path& folder);
  ~TestHttpsServer();
  TestHttpsServer(const TestHttpsServer&) = delete;
  TestHttpsServer& operator=(const TestHttpsServer&) = delete;

  bool ok() const { return port_ != 0; }
  std::string url(std::string_view target = "") const;
  // The certificate authority's certificate, for CURLOPT_CAINFO.
  std::string caFile() const { return (tls_ / "ca.pem").string(); }
  std::string why() const { return why_; }

 private:
  std::filesystem::path tls_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string why_;
};

}  // namespace skarvel::test
