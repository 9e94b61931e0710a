// SPDX-License-Identifier: GPL-3.0-or-later
// The rotators the rotator tests talk to, all on the loopback address: a
// real rotctld (Hamlib's daemon, Debian libhamlib-utils) serving Hamlib's
// dummy rotator, and a stand-in of our own that answers as rotctld does,
// records every line it gets, and can be told to answer nothing.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace skarvel::rotator::test {

// A TCP port on 127.0.0.1 that nothing listens on just now.
int FreeLoopbackPort();

// `rotctld -m 1 -T 127.0.0.1 -t PORT [-C CONF]`, started on a free port and
// waited for (at most 20 s) until it accepts connections; ended with
// SIGTERM (then SIGKILL) when destroyed, or by kill().
class Rotctld {
 public:
  explicit Rotctld(std::string conf = {});
  ~Rotctld();
  Rotctld(const Rotctld&) = delete;
  Rotctld& operator=(const Rotctld&) = delete;
  bool running() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // Ends it (as a crash or a user would), and waits until it has gone.
  void kill();
  std::string error;  // why it could not be started

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// Our own rotctld: protocol 1 of \dump_state with the given limits, "RPRT 0"
// to P, K and S, the last P's numbers to p (as rotctld prints them, "%.2f");
// nothing at all once silence() is set, so that a client's timeout shows;
// and once dribble() is set, answers of one digit every 0.4 s that never
// end, which keep a client that times out each wait for a byte waiting on.
class FakeRotctld {
 public:
  explicit FakeRotctld(std::string family = "127.0.0.1", double minAz = -180, double maxAz = 450);
  ~FakeRotctld();
  FakeRotctld(const FakeRotctld&) = delete;
  FakeRotctld& operator=(const FakeRotctld&) = delete;
  int port() const { return port_; }
  std::string address() const;
  bool listening() const { return listen_ >= 0; }
  // Every line received, in order.
  std::vector<std::string> lines() const;
  void silence() { silent_ = true; }
  void dribble() { dribble_ = true; }

 private:
  void serve();
  void answer(int fd, const std::string& line);

  std::string host_;
  double minAz_, maxAz_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> silent_{false};
  std::atomic<bool> dribble_{false};
  std::atomic<bool> quit_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  std::string position_ = "0.00\n0.00\n";
  std::thread thread_;
};

}  // namespace skarvel::rotator::test
