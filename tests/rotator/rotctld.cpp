// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotctld.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <thread>

#include "rotator/numbers.h"

extern char** environ;

namespace skarvel::rotator::test {

namespace {

// Whether something accepts connections at 127.0.0.1:port now.
bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

// Whether the child has ended, reaping it if so.
bool Ended(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == pid;
}

bool ReadNumber(std::string_view text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

int FreeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = 0;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

Rotctld::Rotctld(std::string conf) {
  // A port taken between the look and rotctld's bind makes rotctld end at
  // once: another port is tried, five at most.
  for (int attempt = 0; attempt < 5; ++attempt) {
    port_ = FreeLoopbackPort();
    if (port_ == 0) continue;
    const std::string port = std::to_string(port_);
    std::vector<std::string> words = {"rotctld", "-m", "1", "-T", "127.0.0.1", "-t", port};
    if (!conf.empty()) {
      words.push_back("-C");
      words.push_back(conf);
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, "rotctld", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      error = std::string("rotctld cannot be started (Debian libhamlib-utils): ") +
              std::strerror(spawned);
      return;
    }
    // Started within 20 s, even on a loaded machine; polled every 20 ms.
    for (int wait = 0; wait < 1000; ++wait) {
      if (Ended(pid)) {
        pid = -1;
        break;
      }
      if (Accepts(port_)) {
        pid_ = pid;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  error = "rotctld did not start listening on a loopback port";
}

Rotctld::~Rotctld() { kill(); }

void Rotctld::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  bool ended = false;
  for (int wait = 0; wait < 250 && !ended; ++wait) {
    ended = Ended(pid_);
    if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!ended) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

FakeRotctld::FakeRotctld(std::string host, double minAz, double maxAz)
    : host_(std::move(host)), minAz_(minAz), maxAz_(maxAz) {
  const bool v6 = host_.find(':') != std::string::npos;
  const int fd = ::socket(v6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  const int yes = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_storage storage{};
  socklen_t length = 0;
  if (v6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&storage);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_loopback;
    length = sizeof *a;
  } else {
    auto* a = reinterpret_cast<sockaddr_in*>(&storage);
    a->sin_family = AF_INET;
    a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    length = sizeof *a;
  }
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(fd, 8) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&storage), &length) != 0) {
    ::close(fd);
    return;
  }
  port_ = v6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&storage)->sin6_port)
             : ntohs(reinterpret_cast<sockaddr_in*>(&storage)->sin_port);
  listen_ = fd;
  thread_ = std::thread([this] { serve(); });
}

FakeRotctld::~FakeRotctld() {
  quit_ = true;
  if (thread_.joinable()) thread_.join();
  if (listen_ >= 0) ::close(listen_);
}

std::string FakeRotctld::address() const {
  const bool v6 = host_.find(':') != std::string::npos;
  return (v6 ? "[" + host_ + "]" : host_) + ":" + std::to_string(port_);
}

std::vector<std::string> FakeRotctld::lines() const {
  const std::lock_guard lock(mutex_);
  return lines_;
}

void FakeRotctld::answer(int fd, const std::string& line) {
  // A digit every 0.4 s, for as long as the test lives.
  for (int i = 0; dribble_ && !quit_ && i < 100000; ++i) {
    if (::send(fd, "1", 1, MSG_NOSIGNAL) != 1) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
  }
  if (dribble_) return;
  std::string reply;
  if (line == "\\dump_state" || line == "dump_state") {
    reply = "1\n1\nmin_az=" + Fixed(minAz_, 6) + "\nmax_az=" + Fixed(maxAz_, 6) +
            "\nmin_el=0.000000\nmax_el=90.000000\nsouth_zero=0\nrot_type=AzEl\ndone\n";
  } else if (line.starts_with("P ")) {
    const std::string_view rest = std::string_view(line).substr(2);
    const std::size_t blank = rest.find(' ');
    double az = 0, el = 0;
    if (blank != std::string_view::npos && ReadNumber(rest.substr(0, blank), az) &&
        ReadNumber(rest.substr(blank + 1), el)) {
      const std::lock_guard lock(mutex_);
      position_ = Fixed(az, 2) + "\n" + Fixed(el, 2) + "\n";
      reply = "RPRT 0\n";
    } else {
      reply = "RPRT -1\n";
    }
  } else if (line == "p") {
    const std::lock_guard lock(mutex_);
    reply = position_;
  } else if (line == "K" || line == "S") {
    reply = "RPRT 0\n";
  } else {
    reply = "RPRT -4\n";
  }
  for (std::size_t done = 0; done < reply.size();) {
    const ssize_t n = ::send(fd, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

void FakeRotctld::serve() {
  // One client at a time, as long as the test lives; every wait is a poll of
  // 50 ms that looks at quit_.
  while (!quit_) {
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    std::string buffer;
    bool open = true;
    while (open && !quit_) {
      pollfd c{fd, POLLIN, 0};
      if (::poll(&c, 1, 50) <= 0) continue;
      char chunk[512];
      const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) break;
      buffer.append(chunk, static_cast<std::size_t>(n));
      for (std::size_t end; (end = buffer.find('\n')) != std::string::npos;) {
        std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        {
          const std::lock_guard lock(mutex_);
          lines_.push_back(line);
        }
        if (line == "q") {
          open = false;
          break;
        }
        if (!silent_) answer(fd, line);
      }
    }
    ::close(fd);
  }
}

}  // namespace skarvel::rotator::test
