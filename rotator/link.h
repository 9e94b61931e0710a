// SPDX-License-Identifier: GPL-3.0-or-later
// The rotator's worker: a thread that owns the Hamlib rotator and makes every
// call to it, taking commands from a queue (connect, aim, park, stop,
// disconnect), reading the position every poll, and publishing what it knows
// as a snapshot that the window thread reads without waiting on the rotator.
//
// Nothing waits on the rotator but the worker: each Hamlib call is bounded by
// the port's timeout (Hamlib's own connect only by the system's connect
// time, and a reply dribbled a byte at a time not at all: the snapshot's
// busyWith and busySinceSeconds show such a call, and the control says the
// rotator does not answer); a call that answers nothing leaves the rotator
// closed and the snapshot saying why, and the link connects again only when
// asked. Destroying the link stops the
// rotator and closes it, waiting for that at most a bounded time; a worker
// still inside a call then is left to finish on its own, with nothing of the
// link's it could touch.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "rotator/aim.h"
#include "rotator/hamlib_rotator.h"

namespace skarvel::rotator {

namespace detail {
struct LinkShared;  // the queue and the snapshot, the worker's and the link's
}  // namespace detail

// The seconds of the steady clock, the time base of the link and the
// steering: it never jumps with the computer's clock.
double SteadySeconds();

struct LinkOptions {
  double timeoutSeconds = 3;  // for each answer of the rotator
  // How often the position is read while connected: gpredict's and most
  // trackers' default, and within what a rotctld over a network answers.
  double pollSeconds = 1;
};

enum class LinkPhase : std::uint8_t {
  kIdle,        // not connected, and never tried (or disconnected on request)
  kConnecting,  // opening
  kConnected,
  kFailed,  // the last connection could not be made, or it was lost: fault says why
};

struct LinkSnapshot {
  std::uint64_t sequence = 0;  // grows with each change
  // The connect requests the worker has taken up (RotatorLink::connect
  // numbers them from 1).
  std::uint64_t attempt = 0;
  LinkPhase phase = LinkPhase::kIdle;
  // The rotator asked for: "Hamlib NET rotctl at 127.0.0.1:4533".
  std::string rotator;
  Limits limits;  // known while connected
  // The last aim the rotator took, and what it last reported (with the
  // report before it, to tell whether it moves), in its own azimuth.
  std::optional<RotatorAim> commanded, reported, reportedBefore;
  double reportedAtSeconds = 0;  // SteadySeconds
  int reportsSinceCommand = 0;   // positions read since the last aim it took
  // Why the last call failed; also set, with kRejected, while connected.
  Fault fault = Fault::kNone;
  std::string faultMessage;
  // A call in flight ("connecting", "aiming", "parking", "stopping",
  // "reading the position"), since when (SteadySeconds).
  std::string busyWith;
  double busySinceSeconds = 0;
  bool parking = false;  // the last command was PARK
};

class RotatorLink {
 public:
  explicit RotatorLink(LinkOptions options = {});
  // Stops and closes the rotator; waits at most shutdownBoundSeconds().
  ~RotatorLink();
  RotatorLink(const RotatorLink&) = delete;
  RotatorLink& operator=(const RotatorLink&) = delete;

  // Each returns at once; the worker does it in order. An aim replaces one
  // not yet sent. connect closes a rotator already open first, and returns
  // the request's number, which the snapshot's attempt reaches when the
  // worker takes it up.
  std::uint64_t connect(const OpenRequest& request);
  void aim(RotatorAim aim);
  void park();
  void stop();
  void disconnect();

  LinkSnapshot snapshot() const;
  // Waits until the snapshot's sequence passes `seen`, at most `seconds`;
  // whether it did.
  bool waitForChange(std::uint64_t seen, double seconds) const;

  const LinkOptions& options() const { return options_; }
  // The longest the destructor waits: a call in flight, then stop and close.
  double shutdownBoundSeconds() const;

 private:
  LinkOptions options_;
  std::shared_ptr<detail::LinkShared> shared_;
  std::thread worker_;
  std::uint64_t connects_ = 0;
};

}  // namespace skarvel::rotator
