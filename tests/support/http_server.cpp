// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace skarvel::test {

namespace {

using Clock = std::chrono::steady_clock;

std::string Reason(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

void SendAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::send(fd, data.data(), data.size(), MSG_NOSIGNAL);
    if (n <= 0) return;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

TestHttpServer::TestHttpServer(std::size_t maxConnections, double lifetimeSeconds)
    : maxConnections_(maxConnections), lifetimeSeconds_(lifetimeSeconds) {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;  // the system picks a free port
  socklen_t size = sizeof address;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      ::listen(listener_, 16) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    std::abort();
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { serve(); });
}

TestHttpServer::~TestHttpServer() {
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
  ::close(listener_);
}

void TestHttpServer::answer(const std::string& target, Recorded recorded) {
  const std::lock_guard lock(mutex_);
  answers_[target] = std::move(recorded);
}

std::string TestHttpServer::url(std::string_view target) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

std::vector<std::string> TestHttpServer::asked() const {
  const std::lock_guard lock(mutex_);
  return asked_;
}

void TestHttpServer::serve() {
  const Clock::time_point end =
      Clock::now() + std::chrono::milliseconds(static_cast<long>(lifetimeSeconds_ * 1000));
  std::size_t taken = 0;
  while (!stop_.load() && Clock::now() < end && taken < maxConnections_) {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    ++taken;
    handle(client);
    ::close(client);
  }
}

void TestHttpServer::handle(int client) {
  // The request line and headers, within 5 seconds and 64 KiB.
  std::string request;
  const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536 &&
         Clock::now() < until && !stop_.load()) {
    pollfd p{client, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n <= 0) return;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  std::istringstream line(request.substr(0, request.find("\r\n")));
  std::string method, target;
  line >> method >> target;
  Recorded r;
  {
    const std::lock_guard lock(mutex_);
    asked_.push_back(target);
    auto found = answers_.find(target);
    if (found == answers_.end()) found = answers_.find(target.substr(0, target.find('?')));
    if (found != answers_.end()) {
      r = found->second;
    } else {
      r.status = 404;
      r.body = "<html><body>Not found</body></html>\n";
    }
  }
  if (r.kind == Recorded::Kind::Silent) {
    // Holds the connection, saying nothing, until the client goes or the
    // server stops (at most 10 seconds).
    const Clock::time_point quietUntil = Clock::now() + std::chrono::seconds(10);
    while (!stop_.load() && Clock::now() < quietUntil) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 50) > 0) {
        char buffer[256];
        if (::recv(client, buffer, sizeof buffer, 0) <= 0) return;
      }
    }
    return;
  }
  const std::size_t announced =
      r.kind == Recorded::Kind::CutShort ? r.body.size() * 2 + 100 : r.body.size();
  std::string head = "HTTP/1.1 " + std::to_string(r.status) + " " + Reason(r.status) + "\r\n";
  head += "Content-Length: " + std::to_string(announced) + "\r\nConnection: close\r\n";
  for (const auto& [name, value] : r.headers) head += name + ": " + value + "\r\n";
  head += "\r\n";
  SendAll(client, head);
  if (method != "HEAD") SendAll(client, r.body);
}

namespace {

bool Run(const std::string& command) { return std::system(command.c_str()) == 0; }

std::string Quote(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

}  // namespace

TestHttpsServer::TestHttpsServer(const std::filesystem::path& folder)
    : tls_(folder.parent_path() / "tls") {
  std::filesystem::create_directories(tls_);
  {
    std::ofstream ext(tls_ / "server.ext");
    ext << "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n";
  }
  const std::string q = " 2>/dev/null >/dev/null";
  const std::string t = "timeout 30 openssl ";
  const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes";
  // A certificate authority of the test's own, and the server's
  // certificate for 127.0.0.1 signed by it.
  if (!Run(t + "req -x509" + ec + " -keyout " + Quote(tls_ / "ca.key") + " -out " +
           Quote(tls_ / "ca.pem") + " -days 2 -subj '/CN=Skarvel test authority'" + q) ||
      !Run(t + "req" + ec + " -keyout " + Quote(tls_ / "server.key") + " -out " +
           Quote(tls_ / "server.csr") + " -subj /CN=127.0.0.1" + q) ||
      !Run(t + "x509 -req -in " + Quote(tls_ / "server.csr") + " -CA " + Quote(tls_ / "ca.pem") +
           " -CAkey " + Quote(tls_ / "ca.key") + " -CAcreateserial -days 2 -extfile " +
           Quote(tls_ / "server.ext") + " -out " + Quote(tls_ / "server.pem") + q)) {
    why_ = "openssl could not make the certificates";
    return;
  }
  const std::filesystem::path log = tls_ / "server.log";
  // Made before the fork: the child of a process with threads only execs.
  const std::string cert = (tls_ / "server.pem").string(), key = (tls_ / "server.key").string();
  pid_ = ::fork();
  if (pid_ == 0) {
    // The child: in the served folder, its output to the log; at most 30
    // connections and 60 seconds.
    if (::chdir(folder.c_str()) != 0) ::_exit(127);
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    ::execlp("timeout", "timeout", "60", "openssl", "s_server", "-WWW", "-accept", "127.0.0.1:0",
             "-naccept", "30", "-cert", cert.c_str(), "-key", key.c_str(), nullptr);
    ::_exit(127);
  }
  // The port it took, from its "ACCEPT 127.0.0.1:PORT" line, within 5 s.
  const Clock::time_point until = Clock::now() + std::chrono::seconds(5);
  while (Clock::now() < until && port_ == 0) {
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::size_t at = text.find("ACCEPT 127.0.0.1:");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos)
      port_ = std::atoi(text.c_str() + at + 17);
    if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (port_ == 0) why_ = "openssl s_server did not start";
}

TestHttpsServer::~TestHttpsServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
  }
}

std::string TestHttpsServer::url(std::string_view target) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(target);
}

}  // namespace skarvel::test
