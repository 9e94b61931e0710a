// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP GET against real servers on the loopback address: answers of
// every status, redirects to https followed and to http refused, a server
// that never answers, a body cut short, a cancel, certificates verified
// against a test authority, and the addresses it refuses to ask.
#include "fetch/http_get.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/http_server.h"
#include "support/scratch_dir.h"

namespace skarvel {
namespace {

HttpRequest Request(const std::string& url, long totalMs = 5000) {
  HttpRequest r;
  r.url = url;
  r.connectTimeoutMs = 2000;
  r.totalTimeoutMs = totalMs;
  return r;
}

TEST(HttpGet, AnswersOfEveryStatusComeWithTheirBodies) {
  test::TestHttpServer server;
  server.answer("/ok", {200, {{"Content-Type", "text/plain"}}, "element sets\r\n"});
  server.answer("/forbidden", {403, {}, "Forbidden: too many requests from 192.0.2.1\n"});
  server.answer("/missing", {404, {}, "No such page\n"});
  server.answer("/broken", {500, {}, "Internal error\n"});
  const struct {
    const char* target;
    long status;
    const char* body;
  } cases[] = {{"/ok", 200, "element sets\r\n"},
               {"/forbidden", 403, "Forbidden: too many requests from 192.0.2.1\n"},
               {"/missing", 404, "No such page\n"},
               {"/broken", 500, "Internal error\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    HttpGet get(Request(server.url(c.target)));
    const HttpResult r = get.wait();
    EXPECT_EQ(r.outcome, HttpResult::Outcome::Answered) << r.failure;
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.url, server.url(c.target));
    EXPECT_TRUE(get.done());
    EXPECT_EQ(get.progress().receivedBytes, std::string_view(c.body).size());
  }
  EXPECT_EQ(server.asked().size(), 4u);
}

TEST(HttpGet, ThePollingCallerAndTheCallbackSeeTheSameEnd) {
  test::TestHttpServer server;
  const std::string body(300'000, 'x');
  server.answer("/big", {200, {}, body});
  std::atomic<int> calls{0};
  std::atomic<std::size_t> seen{0};
  HttpGet get(Request(server.url("/big")), [&](const HttpResult& r) {
    seen = r.body.size();
    ++calls;
  });
  // Polled as the window thread would, a frame at a time, for at most 5 s.
  for (int i = 0; i < 300 && !get.done(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(16));
  ASSERT_TRUE(get.done());
  ASSERT_TRUE(get.result());
  EXPECT_EQ(get.result()->body, body);
  get.wait();
  EXPECT_EQ(calls.load(), 1);
  EXPECT_EQ(seen.load(), body.size());
  EXPECT_EQ(get.progress().receivedBytes, body.size());
  ASSERT_TRUE(get.progress().totalBytes);
  EXPECT_EQ(*get.progress().totalBytes, body.size());
}

TEST(HttpGet, ARedirectIsFollowedToHttpsOnly) {
  test::ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "www");
  dir.write("www/geo.csv", "NORAD_CAT_ID\r\n");
  test::TestHttpsServer tls(dir.path() / "www");
  ASSERT_TRUE(tls.ok()) << tls.why();

  test::TestHttpServer server;
  server.answer("/to-https", {301, {{"Location", tls.url("/geo.csv")}}, ""});
  server.answer("/to-http", {301, {{"Location", "http://celestrak.example.invalid/gp.php"}}, ""});
  server.answer("/to-ftp", {302, {{"Location", "ftp://127.0.0.1/gp.php"}}, ""});
  server.answer("/a", {301, {{"Location", "/b"}}, ""});
  server.answer("/b", {301, {{"Location", "/c"}}, ""});
  server.answer("/c", {301, {{"Location", "/d"}}, ""});
  server.answer("/d", {301, {{"Location", "/e"}}, ""});
  server.answer("/e", {200, {}, "at last"});

  {
    HttpRequest r = Request(server.url("/to-https"));
    r.caFile = tls.caFile();
    const HttpResult got = HttpGet(r).wait();
    EXPECT_EQ(got.outcome, HttpResult::Outcome::Answered) << got.failure;
    EXPECT_EQ(got.status, 200);
    EXPECT_EQ(got.body, "NORAD_CAT_ID\r\n");
    EXPECT_EQ(got.url, tls.url("/geo.csv"));
    EXPECT_EQ(got.redirects, 1);
  }
  {
    const HttpResult got = HttpGet(Request(server.url("/to-http"))).wait();
    EXPECT_EQ(got.outcome, HttpResult::Outcome::Failed);
    EXPECT_EQ(got.failure,
              "the server sent the request on to http://celestrak.example.invalid/gp.php, which "
              "is not followed: it is a plain http address, and only https addresses are asked");
    EXPECT_EQ(got.body, "");
  }
  {
    const HttpResult got = HttpGet(Request(server.url("/to-ftp"))).wait();
    EXPECT_EQ(got.failure,
              "the server sent the request on to ftp://127.0.0.1/gp.php, which is not followed: "
              "its scheme is ftp, and only https addresses are asked");
  }
  {
    // Three hops are followed, the fourth is not.
    HttpRequest r = Request(server.url("/b"));
    EXPECT_EQ(HttpGet(r).wait().body, "at last");
    r.url = server.url("/a");
    const HttpResult got = HttpGet(r).wait();
    EXPECT_EQ(got.outcome, HttpResult::Outcome::Failed);
    EXPECT_EQ(got.failure, "the server sent the request on more than 3 times");
  }
}

TEST(HttpGet, CertificatesAreVerified) {
  test::ScratchDir dir;
  std::filesystem::create_directory(dir.path() / "www");
  dir.write("www/f.txt", "secret elements\n");
  test::TestHttpsServer tls(dir.path() / "www");
  ASSERT_TRUE(tls.ok()) << tls.why();
  // The test's authority is no authority of the system's.
  const HttpResult untrusted = HttpGet(Request(tls.url("/f.txt"))).wait();
  EXPECT_EQ(untrusted.outcome, HttpResult::Outcome::Failed);
  EXPECT_TRUE(untrusted.failure.starts_with("the server's certificate could not be verified"))
      << untrusted.failure;
  HttpRequest trusted = Request(tls.url("/f.txt"));
  trusted.caFile = tls.caFile();
  const HttpResult got = HttpGet(trusted).wait();
  EXPECT_EQ(got.status, 200) << got.failure;
  EXPECT_EQ(got.body, "secret elements\n");
}

TEST(HttpGet, NoAnswerACutBodyAndTooLargeAnAnswerFail) {
  test::TestHttpServer server;
  server.answer("/silent", {200, {}, "", test::Recorded::Kind::Silent});
  server.answer("/cut", {200, {}, std::string(5000, 'y'), test::Recorded::Kind::CutShort});
  server.answer("/large", {200, {}, std::string(4096, 'z')});
  {
    const HttpResult got = HttpGet(Request(server.url("/silent"), 700)).wait();
    EXPECT_EQ(got.outcome, HttpResult::Outcome::Failed);
    EXPECT_EQ(got.failure, "no answer came within 1 second");
  }
  {
    const HttpResult got = HttpGet(Request(server.url("/cut"))).wait();
    EXPECT_EQ(got.outcome, HttpResult::Outcome::Failed);
    EXPECT_TRUE(got.failure.starts_with("the answer was cut short")) << got.failure;
    EXPECT_EQ(got.body, "");
  }
  {
    HttpRequest r = Request(server.url("/large"));
    r.maxBodyBytes = 1000;
    const HttpResult got = HttpGet(r).wait();
    EXPECT_EQ(got.outcome, HttpResult::Outcome::Failed);
    EXPECT_EQ(got.failure, "the answer is larger than 1000 bytes, more than is taken");
  }
  {
    // Nothing listens there once the server has gone.
    std::string gone;
    {
      test::TestHttpServer brief(1, 0.01);
      gone = brief.url("/x");
    }
    const HttpResult got = HttpGet(Request(gone)).wait();
    EXPECT_EQ(got.outcome, HttpResult::Outcome::Failed);
    EXPECT_TRUE(got.failure.starts_with("no connection could be made to the server"))
        << got.failure;
  }
}

TEST(HttpGet, ACancelEndsARequestThatWaits) {
  test::TestHttpServer server;
  server.answer("/silent", {200, {}, "", test::Recorded::Kind::Silent});
  HttpGet get(Request(server.url("/silent"), 30'000));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(get.done());
  get.cancel();
  const HttpResult got = get.wait();
  EXPECT_EQ(got.outcome, HttpResult::Outcome::Cancelled);
  EXPECT_EQ(got.failure, "it was cancelled");
}

TEST(HttpGet, OnlyHttpsAndTheLoopbackAreAsked) {
  const struct {
    const char* url;
    const char* refusal;  // nullptr: asked
  } cases[] = {
      {"https://celestrak.org/NORAD/elements/gp.php", nullptr},
      {"http://127.0.0.1:8080/gp.php", nullptr},
      {"http://127.1.2.3/gp.php", nullptr},
      {"http://[::1]:8080/gp.php", nullptr},
      {"http://celestrak.org/NORAD/elements/gp.php",
       "it is a plain http address, and only https addresses are asked"},
      // A name may be made to mean another computer.
      {"http://localhost:8080/gp.php",
       "it is a plain http address, and only https addresses are asked"},
      {"http://128.0.0.1/", "it is a plain http address, and only https addresses are asked"},
      {"ftp://127.0.0.1/gp.php", "its scheme is ftp, and only https addresses are asked"},
      {"file:///etc/passwd", "it is not a web address"},
      {"celestrak", "it is not a web address"},
      {"", "it is not a web address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(UrlRefusal(c.url), c.refusal ? std::optional<std::string>(c.refusal) : std::nullopt);
  }
  // A refused address is not asked at all.
  const HttpResult got = HttpGet(Request("http://celestrak.example.invalid/gp.php")).wait();
  EXPECT_EQ(got.failure,
            "the address http://celestrak.example.invalid/gp.php is not asked: it is a plain http "
            "address, and only https addresses are asked");
  EXPECT_EQ(got.status, 0);
}

}  // namespace
}  // namespace skarvel

namespace skarvel {
namespace {

// The environment's proxy is never asked for the loopback, where plain http
// is allowed because it stays on the computer.
TEST(HttpGet, TheLoopbackIsNeverAskedThroughAProxy) {
  test::TestHttpServer server;
  server.answer("/ok", {200, {}, "local\n"});
  // Every proxy variable at the discard port, where nothing answers, and no
  // exceptions; all as they were afterwards.
  const char* names[] = {"http_proxy", "https_proxy", "HTTPS_PROXY", "all_proxy",
                         "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
  std::vector<std::optional<std::string>> saved;
  for (const char* n : names) {
    const char* v = std::getenv(n);
    saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
    if (std::string_view(n).ends_with("_proxy") || std::string_view(n).ends_with("_PROXY")) {
      if (std::string_view(n).starts_with("no") || std::string_view(n).starts_with("NO")) {
        ::unsetenv(n);
      } else {
        ::setenv(n, "http://127.0.0.1:9", 1);
      }
    }
  }
  const HttpResult got = HttpGet(Request(server.url("/ok"))).wait();
  for (std::size_t i = 0; i < std::size(names); ++i) {
    if (saved[i]) {
      ::setenv(names[i], saved[i]->c_str(), 1);
    } else {
      ::unsetenv(names[i]);
    }
  }
  EXPECT_EQ(got.outcome, HttpResult::Outcome::Answered) << got.failure;
  EXPECT_EQ(got.body, "local\n");
}

}  // namespace
}  // namespace skarvel
