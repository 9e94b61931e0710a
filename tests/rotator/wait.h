// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting, bounded, for the rotator's worker: on its snapshot's changes, not
// on fixed sleeps, with limits generous enough for a loaded machine.
#pragma once

#include <clocale>
#include <functional>
#include <string>

#include "rotator/link.h"

namespace skarvel::rotator::test {

// The worker's snapshot once `done` holds of it, or the last one after
// `seconds` of real time.
inline LinkSnapshot WaitFor(const RotatorLink& link,
                            const std::function<bool(const LinkSnapshot&)>& done,
                            double seconds = 30) {
  const double deadline = SteadySeconds() + seconds;
  LinkSnapshot snap = link.snapshot();
  while (!done(snap) && SteadySeconds() < deadline) {
    link.waitForChange(snap.sequence, deadline - SteadySeconds());
    snap = link.snapshot();
  }
  return snap;
}

// The process's locale set for one test (every thread that has not chosen
// its own follows it), and the one before restored after.
class ScopedGlobalLocale {
 public:
  explicit ScopedGlobalLocale(const char* name) {
    previous_ = std::setlocale(LC_ALL, nullptr);
    active_ = std::setlocale(LC_ALL, name) != nullptr;
  }
  ~ScopedGlobalLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  ScopedGlobalLocale(const ScopedGlobalLocale&) = delete;
  ScopedGlobalLocale& operator=(const ScopedGlobalLocale&) = delete;
  bool active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

}  // namespace skarvel::rotator::test
