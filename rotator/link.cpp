// SPDX-License-Identifier: GPL-3.0-or-later
#include "rotator/link.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <utility>

#include "rotator/c_locale.h"

namespace skarvel::rotator {

double SteadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

namespace {

std::chrono::steady_clock::time_point SteadyAt(double seconds) {
  return std::chrono::steady_clock::time_point(
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(seconds)));
}

}  // namespace

namespace detail {

struct Command {
  enum class Kind : std::uint8_t { kConnect, kAim, kPark, kStop, kDisconnect } kind;
  OpenRequest open;
  RotatorAim aim;
  // A disconnect drops the connects queued before it: their number.
  std::uint64_t connectsBefore = 0;
};

struct LinkShared {
  mutable std::mutex mutex;
  mutable std::condition_variable changed;  // the snapshot changed
  std::condition_variable work;             // a command came, or the end
  std::deque<Command> queue;
  bool quit = false;
  bool finished = false;
  LinkSnapshot snapshot;
  LinkOptions options;

  void publish() {
    ++snapshot.sequence;
    changed.notify_all();
  }
};

}  // namespace detail

namespace {

using detail::Command;
using Lock = std::unique_lock<std::mutex>;

// The worker's loop; it holds the lock but while it calls the rotator.
class Worker {
 public:
  explicit Worker(std::shared_ptr<detail::LinkShared> shared) : s_(std::move(shared)) {}
  void run();

 private:
  void handle(Lock& lock, const Command& command);
  void poll(Lock& lock);
  // The rotator is closed after a failure that leaves it unreachable.
  void lose(Lock& lock, const Outcome& outcome);
  // Marks a call in flight, runs it without the lock, and clears the mark.
  template <typename Call>
  Outcome call(Lock& lock, const char* what, Call&& c);

  std::shared_ptr<detail::LinkShared> s_;
  HamlibRotator rotator_;
  double nextPollSeconds_ = std::numeric_limits<double>::infinity();
};

template <typename Call>
Outcome Worker::call(Lock& lock, const char* what, Call&& c) {
  s_->snapshot.busyWith = what;
  s_->snapshot.busySinceSeconds = SteadySeconds();
  s_->publish();
  lock.unlock();
  Outcome outcome = c();
  lock.lock();
  s_->snapshot.busyWith.clear();
  return outcome;
}

void Worker::lose(Lock& lock, const Outcome& outcome) {
  lock.unlock();
  rotator_.close();
  lock.lock();
  LinkSnapshot& snap = s_->snapshot;
  snap.phase = LinkPhase::kFailed;
  snap.fault = outcome.fault;
  snap.faultMessage = outcome.message;
  snap.parking = false;
  nextPollSeconds_ = std::numeric_limits<double>::infinity();
  // What was asked of the rotator cannot be done now; a new connection is.
  std::erase_if(s_->queue, [](const Command& c) {
    return c.kind != Command::Kind::kConnect && c.kind != Command::Kind::kDisconnect;
  });
}

void Worker::handle(Lock& lock, const Command& command) {
  LinkSnapshot& snap = s_->snapshot;
  using Kind = Command::Kind;
  switch (command.kind) {
    case Kind::kConnect: {
      if (rotator_.isOpen()) {
        lock.unlock();
        rotator_.close();
        lock.lock();
      }
      ++snap.attempt;
      snap.phase = LinkPhase::kConnecting;
      snap.rotator = "Hamlib model " + std::to_string(command.open.model) +
                     (command.open.address.empty() ? std::string() : " at " + command.open.address);
      snap.commanded.reset();
      snap.reported.reset();
      snap.reportedBefore.reset();
      snap.fault = Fault::kNone;
      snap.faultMessage.clear();
      snap.parking = false;
      const Outcome o = call(lock, "connecting", [&] { return rotator_.open(command.open); });
      if (o.ok()) {
        snap.phase = LinkPhase::kConnected;
        snap.limits = rotator_.limits();
        snap.rotator = rotator_.name() +
                       (rotator_.where().empty() ? std::string() : " at " + rotator_.where());
        nextPollSeconds_ = SteadySeconds();
      } else {
        snap.phase = LinkPhase::kFailed;
        snap.fault = o.fault;
        snap.faultMessage = o.message;
      }
      break;
    }
    case Kind::kDisconnect:
      snap.attempt = std::max(snap.attempt, command.connectsBefore);
      if (rotator_.isOpen()) {
        lock.unlock();
        rotator_.close();
        lock.lock();
      }
      snap.phase = LinkPhase::kIdle;
      snap.commanded.reset();
      snap.parking = false;
      nextPollSeconds_ = std::numeric_limits<double>::infinity();
      break;
    case Kind::kAim:
    case Kind::kPark:
    case Kind::kStop: {
      if (!rotator_.isOpen()) break;
      const char* what = command.kind == Kind::kAim    ? "aiming"
                         : command.kind == Kind::kPark ? "parking"
                                                       : "stopping";
      const Outcome o = call(lock, what, [&] {
        if (command.kind == Kind::kAim) return rotator_.setPosition(command.aim);
        if (command.kind == Kind::kPark) return rotator_.park();
        return rotator_.stop();
      });
      if (o.lost()) {
        lose(lock, o);
        break;
      }
      snap.fault = o.fault;
      snap.faultMessage = o.message;
      if (o.ok()) {
        snap.parking = command.kind == Kind::kPark;
        snap.reportsSinceCommand = 0;
        if (command.kind == Kind::kAim) {
          snap.commanded = command.aim;
        } else {
          snap.commanded.reset();
        }
      }
      nextPollSeconds_ = SteadySeconds();  // where it goes, at once
      break;
    }
  }
  s_->publish();
}

void Worker::poll(Lock& lock) {
  RotatorAim position;
  const Outcome o =
      call(lock, "reading the position", [&] { return rotator_.getPosition(position); });
  LinkSnapshot& snap = s_->snapshot;
  if (o.lost()) {
    lose(lock, o);
  } else if (o.ok()) {
    snap.reportedBefore = snap.reported;
    snap.reported = position;
    snap.reportedAtSeconds = SteadySeconds();
    ++snap.reportsSinceCommand;
  } else {
    snap.fault = o.fault;
    snap.faultMessage = o.message;
  }
  nextPollSeconds_ = SteadySeconds() + s_->options.pollSeconds;
  s_->publish();
}

void Worker::run() {
  const ScopedCLocale cLocale;
  Lock lock(s_->mutex);
  for (;;) {
    auto ready = [&] { return s_->quit || !s_->queue.empty(); };
    if (rotator_.isOpen() && std::isfinite(nextPollSeconds_)) {
      s_->work.wait_until(lock, SteadyAt(nextPollSeconds_), ready);
    } else {
      s_->work.wait(lock, ready);
    }
    if (s_->quit) break;
    if (!s_->queue.empty()) {
      const Command command = std::move(s_->queue.front());
      s_->queue.pop_front();
      handle(lock, command);
    } else if (rotator_.isOpen() && SteadySeconds() >= nextPollSeconds_) {
      poll(lock);
    }
  }
  // The end: the rotator stops where it is and is closed.
  if (rotator_.isOpen()) {
    call(lock, "stopping", [&] { return rotator_.stop(); });
    lock.unlock();
    rotator_.close();
    lock.lock();
    s_->snapshot.phase = LinkPhase::kIdle;
  }
  s_->finished = true;
  s_->publish();
}

}  // namespace

RotatorLink::RotatorLink(LinkOptions options)
    : options_(options), shared_(std::make_shared<detail::LinkShared>()) {
  if (!std::isfinite(options_.timeoutSeconds) || options_.timeoutSeconds < 0.1)
    options_.timeoutSeconds = 0.1;
  if (!std::isfinite(options_.pollSeconds) || options_.pollSeconds < 0.05)
    options_.pollSeconds = 0.05;
  shared_->options = options_;
  worker_ = std::thread([shared = shared_] { Worker(shared).run(); });
}

RotatorLink::~RotatorLink() {
  Lock lock(shared_->mutex);
  shared_->quit = true;
  shared_->work.notify_all();
  const bool finished =
      shared_->changed.wait_for(lock, std::chrono::duration<double>(shutdownBoundSeconds()),
                                [&] { return shared_->finished; });
  lock.unlock();
  if (finished) {
    worker_.join();
  } else {
    worker_.detach();  // it holds its own share of what it touches
  }
}

double RotatorLink::shutdownBoundSeconds() const { return 3 * options_.timeoutSeconds + 1; }

std::uint64_t RotatorLink::connect(const OpenRequest& request) {
  const std::lock_guard lock(shared_->mutex);
  OpenRequest r = request;
  r.timeoutSeconds = options_.timeoutSeconds;
  shared_->queue.push_back({Command::Kind::kConnect, std::move(r), {}});
  shared_->work.notify_all();
  return ++connects_;
}

void RotatorLink::aim(RotatorAim aim) {
  const std::lock_guard lock(shared_->mutex);
  if (!shared_->queue.empty() && shared_->queue.back().kind == Command::Kind::kAim) {
    shared_->queue.back().aim = aim;
    return;
  }
  shared_->queue.push_back({Command::Kind::kAim, {}, aim});
  shared_->work.notify_all();
}

void RotatorLink::park() {
  const std::lock_guard lock(shared_->mutex);
  std::erase_if(shared_->queue, [](const Command& c) { return c.kind == Command::Kind::kAim; });
  shared_->queue.push_back({Command::Kind::kPark, {}, {}});
  shared_->work.notify_all();
}

void RotatorLink::stop() {
  const std::lock_guard lock(shared_->mutex);
  std::erase_if(shared_->queue, [](const Command& c) { return c.kind == Command::Kind::kAim; });
  shared_->queue.push_back({Command::Kind::kStop, {}, {}});
  shared_->work.notify_all();
}

void RotatorLink::disconnect() {
  const std::lock_guard lock(shared_->mutex);
  shared_->queue.clear();
  shared_->queue.push_back({Command::Kind::kDisconnect, {}, {}, connects_});
  shared_->work.notify_all();
}

LinkSnapshot RotatorLink::snapshot() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->snapshot;
}

bool RotatorLink::waitForChange(std::uint64_t seen, double seconds) const {
  Lock lock(shared_->mutex);
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  return shared_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return shared_->snapshot.sequence > seen; });
}

}  // namespace skarvel::rotator
